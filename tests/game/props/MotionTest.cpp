// The self-moving props on objects built by code: the toy train's run and restart, the
// swing that always comes home, the cloud's drift and jump back, the flicker, the wall
// clock's hands and ticking, and the butterfly's flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "props/BlinkEffect.h"
#include "props/ButterfullyFlyRouteController.h"
#include "props/CloudEffect.h"
#include "props/ToAndFro.h"
#include "props/Train.h"
#include "props/WallClock.h"

namespace town {
namespace {

using gametest::kFrame;

// Steps a bare world frame by frame and reads positions, angles and flags straight off the
// components. SetUp loads the catalogues and makes the sound service before the first step, since
// the tests look up their clips by name. A test then builds its objects, sets their fields and
// only afterwards runs frames, so a prop begins with the values it was given. Sixty frames make
// one second, and the expected numbers follow from that.
class MotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gametest::LoadCatalogues();
        gametest::MakeSoundService();
        world.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Counts over the whole trace of the test, so plays from earlier steps are included; to check
    // one action, take the count before it and compare afterwards.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& e : trace.Of("audio"))
            if (e["op"] == "play" && e["clip"] == clip) ++n;
        return n;
    }
    // The route runs from 8 down to -8, so the train heads left. The new wheel replaces the one in
    // the shared member, so a caller must destroy the old wheel before calling again. With
    // playOnAwake off, a source found playing was started by the train itself.
    Train* MakeTrain(float x, float speed) {
        GameObject* o = GameObject::Create("Train");
        o->transform.SetLocalPosition({x, 2, 0});
        auto* running = o->AddComponent<AudioSource>();
        running->playOnAwake = false;
        running->clip = Assets::FindClip("trainHorn");
        wheel = GameObject::Create("Wheel");
        auto* t = o->AddComponent<Train>();
        t->StartPosition = 8;
        t->EndingPosition = -8;
        t->Speed = speed;
        t->Tyres = {wheel};
        return t;
    }

    World world;
    TraceRecorder trace;
    GameObject* wheel = nullptr;
};

TEST_F(MotionTest, TrainDrivesLeftRestartsPastItsEndAndStopsOnSecondStart) {
    struct Case {
        float x, speed;
        int frames;
        float expectX;
    } cases[] = {
        {0, 6, 60, -6},  // one second at 6 units a second (the first frame starts it)
        {-8, 6, 1, 8},   // at the end already: back to the start on its first frame
        {-20, 6, 1, 8},  // past the end
        {3, 0, 30, 3},   // no speed: it stands still
    };
    // The wheels turn 5 degrees a frame at any speed: 300 after 60 frames, and 150 after 30 for
    // the train that stands still.
    for (const Case& c : cases) {
        Train* t = MakeTrain(c.x, c.speed);
        Frames(c.frames);
        EXPECT_TRUE(t->IsStart);
        // At 6 units a second one frame is 0.1 units, so a tolerance of 0.05 catches a single
        // frame too many or too few.
        EXPECT_NEAR(t->transform()->GetLocalPosition().x, c.expectX, 0.05f)
            << c.x << " " << c.speed;
        EXPECT_FLOAT_EQ(t->transform()->GetLocalPosition().y, 2);
        // The wheels turn whether or not it moves.
        EXPECT_NEAR(wheel->transform.GetLocalEulerAngles().z, 5.0f * c.frames, 0.01f);
        EXPECT_TRUE(t->GetComponent<AudioSource>()->isPlaying());
        Destroy(t->gameObject());
        Destroy(wheel);
        Frames(1);
    }

    Train* t = MakeTrain(0, 6);
    Frames(10);
    // The trains above are in the same trace, so only the difference counts: StartTrain on a
    // running train stops it and still sounds the horn once more.
    int horns = Played(SoundManager::ClipFieldName(Train::kHornSound));
    t->StartTrain();
    float stoppedAt = t->transform()->GetLocalPosition().x;
    Frames(30);
    EXPECT_FALSE(t->IsStart);
    EXPECT_FLOAT_EQ(t->transform()->GetLocalPosition().x, stoppedAt);
    EXPECT_FALSE(t->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(Played(SoundManager::ClipFieldName(Train::kHornSound)), horns + 1);
}

TEST_F(MotionTest, ToAndFroBobsBetweenHomeAndTheOffsetAndAlwaysComesHome) {
    GameObject* o = GameObject::Create("Bob");
    o->transform.SetPosition({1, 2, 0});
    auto* swing = o->AddComponent<ToAndFro>();
    swing->xAxis = 0;
    swing->yAxis = 10;
    swing->time = 0.25f;
    // Five frames are about 0.08 seconds, which is still inside the pause before the first swing.
    Frames(5);  // the first wait: it has not moved yet
    EXPECT_FLOAT_EQ(o->transform.GetPosition().y, 2);

    float low = 2, high = 2;
    bool reachedTop = false;
    for (int i = 0; i < 60 * 20; ++i) {  // twenty seconds: forty swings
        Frames(1);
        Vec3 p = o->transform.GetPosition();
        EXPECT_FLOAT_EQ(p.x, 1);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        // Exact equality is meant: 12 is home at 2 plus the offset of 10, and the swing must land
        // on it without rounding drift.
        reachedTop = reachedTop || p.y == 12;
    }
    EXPECT_FLOAT_EQ(low, 2);
    EXPECT_FLOAT_EQ(high, 12);
    EXPECT_TRUE(reachedTop);
    // Still home-bound: it comes back to exactly where it started.
    bool home = false;
    // There and back takes twice 0.25 seconds, about 30 frames, so a window of 40 is sure to
    // contain one arrival at home.
    for (int i = 0; i < 40 && !home; ++i) {
        Frames(1);
        home = o->transform.GetPosition().y == 2;
    }
    EXPECT_TRUE(home);
}

TEST_F(MotionTest, CloudDriftsToItsEndThenJumpsBackAndDriftsAgain) {
    GameObject* o = GameObject::Create("Cloud");
    o->transform.SetPosition({0, 3, 0});
    auto* cloud = o->AddComponent<CloudEffect>();
    cloud->finalx = -10;
    cloud->finaly = 3;
    cloud->initialx = 10;
    cloud->initialy = 3;
    cloud->time = 1;
    Frames(30);
    // The first leg starts where the cloud was placed, so it covers only the 10 units from 0 to
    // -10 in its second.
    EXPECT_NEAR(o->transform.GetPosition().x, -5, 0.5f);  // halfway, at 10 units a second
    Frames(32);                                           // just past the jump back
    // After the jump a pass covers 20 units, from 10 to -10, in the same one second: 30 frames
    // bring it from 10 to 0 and another 30 to the next jump. The tolerance of 1.5 is between four
    // and five frames of drift, which leaves room for the restart.
    for (int round = 0; round < 3; ++round) {
        EXPECT_NEAR(o->transform.GetPosition().x, 10, 1.5f) << round;
        Frames(30);
        EXPECT_NEAR(o->transform.GetPosition().x, 0, 1.5f) << round;  // drifting again
        Frames(30);
    }
}

TEST_F(MotionTest, BlinkShowsAndHidesAtRandomUnderASecond) {
    GameObject* o = GameObject::Create("Blink");
    auto* image = o->AddComponent<Image>();
    auto* blink = o->AddComponent<BlinkEffect>();
    int shown = 0, hidden = 0, switches = 0;
    // A negative value means no reading yet, so the first frame is not counted as a switch.
    float last = -1;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        float a = image->color.a;
        ASSERT_TRUE(a == 0 || a == 1) << a;
        (a == 1 ? shown : hidden)++;
        if (last >= 0 && a != last) ++switches;
        last = a;
        // Checked on every frame, so a newly drawn time is caught too; the lower bound on switches
        // below relies on it staying under one second.
        EXPECT_GE(blink->time, 0);
        EXPECT_LT(blink->time, 1);
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    EXPECT_GE(switches, 6);  // at most a second each way: at least six turns in six seconds
}

// StartClock is a toggle: the first call sets the hands and the ticking going, the second stops
// both and leaves the hands where they are.
TEST_F(MotionTest, WallClockTurnsItsHandsOnlyWhileRunning) {
    GameObject* o = GameObject::Create("Clock");
    auto* ticking = o->AddComponent<AudioSource>();
    ticking->playOnAwake = false;
    ticking->clip = Assets::FindClip("Button");
    auto* clock = o->AddComponent<WallClock>();
    clock->Mint = GameObject::Create("Minute");
    clock->Hour = GameObject::Create("Hour");
    Frames(10);
    EXPECT_FLOAT_EQ(clock->Mint->transform.GetLocalEulerAngles().z, 0);

    clock->StartClock();
    EXPECT_TRUE(ticking->isPlaying());
    // Twelve frames give -60 and -24, which is 5 degrees a frame for the minute hand and 2 for the
    // hour hand. The ten idle frames before must add nothing, or these sums would not come out.
    Frames(12);
    EXPECT_FLOAT_EQ(clock->Mint->transform.GetLocalEulerAngles().z, -60);
    EXPECT_FLOAT_EQ(clock->Hour->transform.GetLocalEulerAngles().z, -24);

    clock->StartClock();
    EXPECT_FALSE(clock->isStart);
    EXPECT_FALSE(ticking->isPlaying());
    // A clock still running would bring the minute hand to -120 here.
    Frames(12);
    EXPECT_FLOAT_EQ(clock->Mint->transform.GetLocalEulerAngles().z, -60);
    EXPECT_FLOAT_EQ(clock->Hour->transform.GetLocalEulerAngles().z, -24);
}

TEST_F(MotionTest, TheButterflyFliesOnceAndItsControlsRestUntilTheRouteEnds) {
    GameObject* o = GameObject::Create("Butterfly");
    auto* sound = o->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->clip = Assets::FindClip("Toy");
    auto* anim = o->AddComponent<Animator>();
    // The animator starts disabled, so finding it enabled later proves that the click did it.
    anim->SetEnabled(false);
    auto* fly = o->AddComponent<ButterfullyFlyRouteController>();
    fly->myAnim = anim;
    fly->myBtn = GameObject::Create("Flower")->AddComponent<Button>();
    // One button sits on another object and one on the butterfly itself; both must be blocked
    // during the flight and given back together.
    fly->myBtn2 = o->AddComponent<Button>();
    Frames(1);
    fly->ButterFlyClicked();
    EXPECT_TRUE(anim->enabled());
    EXPECT_FALSE(fly->myBtn->enabled());
    EXPECT_FALSE(fly->myBtn2->enabled());
    EXPECT_TRUE(sound->isPlaying());
    // Called by hand, so the test does not have to wait for a route to play out.
    fly->DisableAnimator();  // the route's end
    EXPECT_FALSE(anim->enabled());
    EXPECT_TRUE(fly->myBtn->enabled());
    EXPECT_TRUE(fly->myBtn2->enabled());
    EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
}  // namespace town
