// Easing curves, the iTween-style service and the DOTween-style service.
#include <gtest/gtest.h>

#include <functional>

#include "platform/DesignData.h"
#include "platform/Ease.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/Tweener.h"
#include "platform/World.h"
#include "platform/iTweenPath.h"

namespace town {
namespace {

// One frame of simulated time. Sixty of them make a second, so Run(0.5f) takes 30 steps. The
// division has to stay in float, since 1 / 60 in integers would be zero.
constexpr float kFrame = 1 / 60.f;

// Receiving end for callbacks that a tween sends by operation name, such as "onstart" with
// "Started" or "oncomplete" with "Done". It records calls and does nothing else, so a test can
// tell a missing call from a repeated one.
class TweenReceiver : public Component {
    TOWN_COMPONENT(TweenReceiver, Component)
  public:
    // The strings registered here are the ones the tests pass to iTween::Hash, so renaming one
    // means changing the matching tests as well.
    static void Describe(ClassBuilder<TweenReceiver>& c) {
        c.Op("Done", &TweenReceiver::Done).Op("Started", &TweenReceiver::Started);
    }
    // lastParam starts at -1, a value no test sends, so a parameter that arrived can be told from
    // none at all.
    int done = 0, started = 0, lastParam = -1;
    void Done(int param) {
        ++done;
        lastParam = param;
    }
    void Started() { ++started; }
};
TOWN_REGISTER(TweenReceiver)

class TweenTest : public ::testing::Test {
  protected:
    // Advances the world in whole frames. The frame count is rounded, not cut off, because 0.5f /
    // kFrame may come out slightly below 30 and a plain cast would then lose a frame, leaving a
    // tween just short of its end. Use durations that are a whole number of sixtieths: 0.25 s is
    // 15 frames, 1.1 s is 66.
    void Run(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Reads the world position, not the local one; the two agree for the objects passed here
    // because they have no parent.
    float X(GameObject* o) const { return o->transform.GetPosition().x; }

    // GoogleTest builds a new fixture for every test, so each one gets its own world, and time
    // moves in it when the test calls Run or Step.
    World world;
};

// ---- curves -------------------------------------------------------------------------

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndKnownPointsHold) {
    // Covers the enumerators from zero up to InOutElastic, which therefore have to be contiguous.
    // Punch is checked apart below because it ends at 0 instead of 1. A curve added after
    // InOutElastic is not reached by this loop until the bound is moved.
    for (int i = 0; i <= static_cast<int>(EaseType::InOutElastic); ++i) {
        auto type = static_cast<EaseType>(i);
        SCOPED_TRACE(Ease::Name(type));
        EXPECT_NEAR(Ease::Evaluate(type, 0), 0, 1e-6);
        EXPECT_NEAR(Ease::Evaluate(type, 1), 1, 1e-6);
        EXPECT_EQ(Ease::Parse(Ease::Name(type)), type) << "names round-trip";
    }
    // Values that can be worked out by hand. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // OutCubic at 0.5 is 1 - 0.125 = 0.875, OutSine at 1/3 is the sine of 30 degrees, and InExpo
    // at 0.5 is 2 to the power -5, or 1/32. OutBounce first touches its target at 1/2.75, so the
    // value there is 1.
    struct Point {
        EaseType type;
        float t, expected;
    } points[] = {
        {EaseType::Linear, 0.3f, 0.3f},      {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},    {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InCubic, 0.5f, 0.125f},   {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::InQuart, 0.5f, 0.0625f},  {EaseType::InQuint, 0.5f, 0.03125f},
        {EaseType::InOutSine, 0.5f, 0.5f},   {EaseType::OutSine, 1 / 3.f, 0.5f},
        {EaseType::InExpo, 0.5f, 1 / 32.f},  {EaseType::OutExpo, 0.5f, 1 - 1 / 32.f},
        {EaseType::InOutCirc, 0.5f, 0.5f},   {EaseType::OutBounce, 1 / 2.75f, 1},
        {EaseType::InOutBounce, 0.5f, 0.5f}, {EaseType::InOutBack, 0.5f, 0.5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Ease::Evaluate(p.type, p.t), p.expected, 1e-5) << Ease::Name(p.type);

    // Samples the curve at 101 points, both ends included. The search starts from 0, so it shows
    // an overshoot above the target but never a dip below zero; that is why InBack is evaluated
    // directly further down.
    auto peak = [](EaseType type) {
        float best = 0;
        for (int i = 0; i <= 100; ++i) best = std::max(best, Ease::Evaluate(type, i / 100.f));
        return best;
    };
    EXPECT_GT(peak(EaseType::OutBack), 1.05f) << "back overshoots";
    EXPECT_GT(peak(EaseType::OutElastic), 1.1f);
    EXPECT_LT(Ease::Evaluate(EaseType::InBack, 0.2f), 0) << "and starts by pulling back";
    // The punch swings out and comes back to rest.
    EXPECT_EQ(Ease::Evaluate(EaseType::Punch, 0), 0);
    // Compared exactly, without a tolerance: whatever is punched is offset by this value, and any
    // remainder at the end would leave it displaced.
    EXPECT_EQ(Ease::Evaluate(EaseType::Punch, 1), 0);
    EXPECT_GT(peak(EaseType::Punch), 0.5f);
}

// Parse and FromName treat a bad name differently. Parse returns an empty optional and leaves the
// choice to the caller; FromName returns a usable curve, OutExpo unless the caller passes another,
// and logs a warning the first time it meets the name.
TEST(EaseTest, NamesAreCaseFreeInBothFormsAndUnknownOnesWarnOnce) {
    EXPECT_EQ(Ease::Parse("easeOutBack"), EaseType::OutBack);
    EXPECT_EQ(Ease::Parse("EASEOUTBACK"), EaseType::OutBack);
    EXPECT_EQ(Ease::Parse("OutBack"), EaseType::OutBack);
    EXPECT_EQ(Ease::Parse("Linear"), EaseType::Linear);
    EXPECT_EQ(Ease::Parse("punch"), EaseType::Punch);
    EXPECT_EQ(Ease::Parse("easeOutBackk"), std::nullopt);
    // Read after the failed Parse above, so the difference checked at the end belongs to the
    // FromName calls alone.
    int warnings = Log::Count(LogLevel::Warning);
    EXPECT_EQ(Ease::FromName("wobbly"), EaseType::OutExpo);
    EXPECT_EQ(Ease::FromName("wobbly"), EaseType::OutExpo);
    EXPECT_EQ(Ease::FromName("wobbly", EaseType::OutQuad), EaseType::OutQuad);
    // Three calls give one warning, even though the last one asks for another fallback. This holds
    // only if "wobbly" has not been warned about earlier in the run, so a new test of this kind
    // should pick its own misspelling.
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
}

// ---- the iTween-style service -----------------------------------------------------------

TEST_F(TweenTest, MoveReachesItsTargetInItsTimeAndEnds) {
    GameObject* o = GameObject::Create("Car");
    o->transform.SetPosition({0, 2, 0});
    // The hash takes alternating keys and values of mixed types, here an int, a double and a
    // string. Keys are matched without regard to case: other tests write this one "easetype" or
    // "easeType".
    iTween::MoveTo(o, iTween::Hash("x", 10, "time", 1.0, "EaseType", "linear"));
    EXPECT_EQ(iTween::Count(o), 1);
    Run(0.5f);
    EXPECT_NEAR(X(o), 5, 1e-3);
    EXPECT_EQ(o->transform.GetPosition().y, 2) << "axes not named stay";
    Run(0.5f);
    // Exact equality is intended. The last frame has to place the object on the target itself, not
    // on a curve value close to it.
    EXPECT_EQ(o->transform.GetPosition(), Vec3(10, 2, 0));
    EXPECT_EQ(iTween::Count(o), 0);
    // The count drops to zero in the frame that finishes the tween, but the component's removal is
    // only checked one step later.
    world.Step(kFrame);
    EXPECT_EQ(o->GetComponent<iTween>(), nullptr) << "an ended tween leaves the object";
}

TEST_F(TweenTest, LoopStartsOverAndPingPongTurnsRound) {
    // Each tween goes from x 0 to 10 in one second, so the expected value follows from the time
    // within the current pass. At 1.25 s a loop is a quarter into its second pass, at 2.5, while a
    // pingPong is a quarter of the way back, at 7.5. At 2.25 s the pingPong is going forward
    // again, at 2.5.
    struct Case {
        const char* loop;
        float at, expected;
    } cases[] = {
        {"loop", 1.25f, 2.5f},     {"loop", 1.5f, 5},     {"loop", 2.75f, 7.5f},
        {"pingPong", 1.25f, 7.5f}, {"pingPong", 1.5f, 5}, {"pingPong", 2.25f, 2.5f},
        {"none", 1.5f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " at " + std::to_string(c.at));
        GameObject* o = GameObject::Create("Cloud");
        iTween::MoveTo(
            o, iTween::Hash("x", 10.0f, "time", 1, "easetype", "linear", "looptype", c.loop));
        Run(c.at);
        EXPECT_NEAR(X(o), c.expected, 1e-3);
        // A looping tween keeps counting however long it runs; one with loop type "none" is gone
        // after its single pass.
        EXPECT_EQ(iTween::Count(o), std::string(c.loop) == "none" ? 0 : 1);
        // The looping cases do not end by themselves, so the object is removed and the world
        // stepped once before the next case starts.
        Destroy(o);
        world.Step(kFrame);
    }
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
    GameObject* o = GameObject::Create("Gift");
    auto* r = o->AddComponent<TweenReceiver>();
    // The timeline is 0.4 s of waiting, an outside move to x 4, 0.1 s to the end of the delay,
    // then half of the one-second move. From 4 that gives 4 + (10 - 4) * 0.5 = 7; a start value
    // taken at launch would give 5 instead.
    iTween::MoveTo(o, iTween::Hash("x", 10, "time", 1, "delay", 0.5f, "easeType", "linear",
                                   "onstart", "Started"));
    Run(0.4f);
    o->transform.SetPosition({4, 0, 0});  // moved by something else while the tween waits
    // "onstart" belongs to the end of the delay, not to the call that launches the tween.
    EXPECT_EQ(r->started, 0);
    Run(0.1f);
    Run(0.5f);
    EXPECT_EQ(r->started, 1);
    EXPECT_NEAR(X(o), 7, 1e-3) << "halfway from where it was when the delay ended";
}

TEST_F(TweenTest, PauseHoldsThePositionAndResumeGoesOn) {
    GameObject* o = GameObject::Create("Star");
    iTween::MoveTo(o, iTween::Hash("x", 10, "time", 1, "easeType", "linear"));
    Run(0.5f);
    iTween::Pause(o);
    EXPECT_TRUE(o->GetComponent<iTween>()->isPaused());
    // A full second passes, as long as the whole tween, so any progress made while paused would
    // show clearly in the position.
    Run(1);
    EXPECT_NEAR(X(o), 5, 1e-3);
    EXPECT_EQ(iTween::Count(o), 1) << "a paused tween still counts";
    iTween::Resume(o);
    Run(0.25f);
    EXPECT_NEAR(X(o), 7.5f, 1e-3);
    // An inactive object holds its tween the same way.
    o->SetActive(false);
    // The same check for an inactive object. Time spent inactive must not be caught up afterwards,
    // or the tween would finish at once on reactivation.
    Run(1);
    o->SetActive(true);
    Run(0.25f);
    // Active time adds up to 0.5 + 0.25 + 0.25 s, exactly the tween's length, so the two held
    // seconds counted for nothing.
    EXPECT_EQ(X(o), 10);
}

TEST_F(TweenTest, OnCompleteIsSentOnceWithItsParamsToItsTarget) {
    GameObject* o = GameObject::Create("Lid");
    GameObject* listener = GameObject::Create("Box");
    auto* own = o->AddComponent<TweenReceiver>();
    auto* other = listener->AddComponent<TweenReceiver>();
    // Three tweens of different kinds run on the same object at once, so none replaces another.
    // This one names no target, so "Done" goes to the object that is being rotated.
    iTween::RotateTo(o, iTween::Hash("z", 150, "islocal", true, "time", 0.75f, "oncomplete", "Done",
                                     "oncompleteparams", 7));
    iTween::ScaleTo(o, iTween::Hash("x", 3, "time", 0.5f, "onComplete", "Done", "onCompleteTarget",
                                    other, "oncompleteparams", 9));  // a component: its object
    // The third form of callback is a function instead of an operation name. It captures this
    // local by reference, so the variable has to outlive the tween.
    int calls = 0;
    iTween::MoveTo(o, iTween::Hash("y", 1, "time", 0.5f, "oncomplete", [&] { ++calls; }));
    // Much longer than the longest tween, 0.75 s, so that a callback sent again after the end
    // would be counted.
    Run(2);
    EXPECT_EQ(o->transform.GetLocalEulerAngles().z, 150);
    EXPECT_EQ(own->done, 1);
    EXPECT_EQ(own->lastParam, 7);
    EXPECT_EQ(other->done, 1) << "oncompletetarget receives it";
    EXPECT_EQ(other->lastParam, 9);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EachKindReachesItsEndValue) {
    // launch starts the tween on a fresh object at (1, 1, 0) with scale 1 and no rotation, read
    // picks the property it changes, and expected is where that property has to end. MoveBy with
    // (2, -1, 0) therefore ends at (3, 0, 0), and ScaleBy with only x given leaves y and z at 1.
    struct Case {
        const char* name;
        std::function<void(GameObject*)> launch;
        std::function<Vec3(GameObject*)> read;
        Vec3 expected;
    } cases[] = {
        {"ScaleTo scale",
         [](GameObject* o) {
             // The shortest tween in the table at 0.3 s, which still leaves it unfinished at the
             // 0.25 s check.
             iTween::ScaleTo(o, {1.06f, 1.06f, 0}, 0.3f);
         },
         [](GameObject* o) { return o->transform.GetLocalScale(); },
         {1.06f, 1.06f, 0}},
        {"ScaleBy multiplies",
         [](GameObject* o) { iTween::ScaleBy(o, iTween::Hash("x", 2, "time", 0.5f)); },
         [](GameObject* o) { return o->transform.GetLocalScale(); },
         {2, 1, 1}},
        {"ScaleFrom comes back",
         [](GameObject* o) { iTween::ScaleFrom(o, iTween::Hash("x", 3, "time", 0.5f)); },
         [](GameObject* o) { return o->transform.GetLocalScale(); },
         {1, 1, 1}},
        {"RotateTo does not wrap",
         [](GameObject* o) { iTween::RotateTo(o, iTween::Hash("z", 720, "time", 0.5f)); },
         [](GameObject* o) { return o->transform.GetEulerAngles(); },
         {0, 0, 720}},
        {"RotateBy counts whole turns",
         [](GameObject* o) { iTween::RotateBy(o, iTween::Hash("z", -0.5f, "time", 0.5f)); },
         [](GameObject* o) { return o->transform.GetEulerAngles(); },
         {0, 0, -180}},
        {"RotateAdd counts degrees",
         [](GameObject* o) {
             // Degrees here, where RotateBy above takes turns: its -0.5 becomes -180 degrees.
             iTween::RotateAdd(o, {0, 0, 30}, 0.5f);
         },
         [](GameObject* o) { return o->transform.GetEulerAngles(); },
         {0, 0, 30}},
        {"MoveBy adds",
         [](GameObject* o) {
             iTween::MoveBy(o, iTween::Hash("amount", Vec3{2, -1, 0}, "time", 0.5f));
         },
         [](GameObject* o) { return o->transform.GetPosition(); },
         {3, 0, 0}},
        {"MoveFrom comes back",
         [](GameObject* o) {
             // The From kinds run backwards: the object is put at the given value and travels to
             // where it was, so the expected end is its own starting position.
             iTween::MoveFrom(o, {-5, 0, 0}, 0.5f);
         },
         [](GameObject* o) { return o->transform.GetPosition(); },
         {1, 1, 0}},
        {"PunchScale settles back",
         [](GameObject* o) {
             // Punches and shakes end where they began, so the end value alone would also pass if
             // nothing had happened. The check made during the tween is what shows that they move
             // the object.
             iTween::PunchScale(o, iTween::Hash("x", 0.5f, "y", 0.5f, "time", 0.5f));
         },
         [](GameObject* o) { return o->transform.GetLocalScale(); },
         {1, 1, 1}},
        {"PunchPosition settles back",
         [](GameObject* o) {
             iTween::PunchPosition(o, {1, 0, 0}, 0.5f);
         },
         [](GameObject* o) { return o->transform.GetPosition(); },
         {1, 1, 0}},
        {"ShakePosition settles back",
         [](GameObject* o) {
             iTween::ShakePosition(o, {0.3f, 0.3f, 0}, 0.5f);
         },
         [](GameObject* o) { return o->transform.GetPosition(); },
         {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create("Thing");
        o->transform.SetPosition({1, 1, 0});
        c.launch(o);
        // This falls inside every tween in the table, and the next half second brings the total to
        // 0.75 s, past the end of them all. A case added with a duration of 0.25 s or less would
        // fail the check for being on its way.
        Run(0.25f);
        EXPECT_NE(c.read(o), c.expected) << "still on its way";
        Run(0.5f);
        Vec3 got = c.read(o);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3);
        EXPECT_NEAR(got.z, c.expected.z, 1e-3);
        EXPECT_EQ(iTween::Count(o), 0);
        Destroy(o);
    }
}

TEST_F(TweenTest, SpeedSetsTheTimeFromTheDistance) {
    GameObject* o = GameObject::Create("Wheel");
    // No "time" is given: 100 degrees at 200 degrees per second take 0.5 s, so 0.25 s is the
    // halfway point at 50 degrees.
    iTween::RotateTo(o, iTween::Hash("z", 100, "speed", 200, "easeType", "linear"));
    Run(0.25f);
    EXPECT_NEAR(o->transform.GetEulerAngles().z, 50, 1e-3);
    Run(0.25f);
    EXPECT_EQ(o->transform.GetEulerAngles().z, 100);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOneAndStopSelectsByType) {
    GameObject* o = GameObject::Create("Rod");
    iTween::MoveTo(o, iTween::Hash("x", 10, "time", 1, "easeType", "linear"));
    iTween::ScaleTo(o, iTween::Hash("x", 2, "time", 1));
    Run(0.5f);
    // Starts from x 5, where the first move has got to by now, and heads the other way. The scale
    // tween is of another kind and has to carry on.
    iTween::MoveTo(o, iTween::Hash("x", -5, "time", 0.5f, "easeType", "linear"));
    // The counts are read after a step, so the test does not demand that the replacement shows
    // before the next frame.
    world.Step(kFrame);
    EXPECT_EQ(iTween::Count(o, "move"), 1) << "the new move replaced the old one";
    EXPECT_EQ(iTween::Count(o), 2);
    // The very same pairs again: the running one goes on, the new one is dropped.
    iTween::MoveTo(o, iTween::Hash("x", -5, "time", 0.5f, "easeType", "linear"));
    world.Step(kFrame);
    // The filter accepts the full name of the call as well as the kind, in any case: "move" and
    // "MOVETO" both find this tween.
    EXPECT_EQ(iTween::Count(o, "MOVETO"), 1);
    iTween::Stop(o, "scale");
    EXPECT_EQ(iTween::Count(o, "scale"), 0);
    EXPECT_EQ(iTween::Count(o, "move"), 1);
    Run(0.5f);
    EXPECT_NEAR(X(o), -5, 1e-3);
    // Launched and stopped with no step in between, so Stop without arguments also has to clear a
    // tween that has not run a frame yet.
    iTween::MoveTo(o, iTween::Hash("x", 3));
    iTween::Stop();
    EXPECT_EQ(iTween::Count(), 0);
}

TEST_F(TweenTest, PathTweenPassesThroughTheNamedPathsPoints) {
    // The path and the object that flies along it come from design data, with the star placed on
    // the path's first node.
    Json place = Json::parse(R"({"objects": [
        {"name": "Paths", "components": [
            {"type": "iTweenPath", "pathName": "star_path1", "nodes": [[0, 0], [4, 4], [8, 0]]}]},
        {"name": "flying_star", "position": [0, 0]}]})");
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, place, "paths.json"));
    GameObject* star = GameObject::Find("flying_star");
    // Path names are looked up without regard to case, here and in the hash below. The size is
    // asserted because the positions checked later rest on these three nodes.
    ASSERT_EQ(iTweenPath::GetPath("STAR_PATH1").size(), 3u);
    iTween::MoveTo(star, iTween::Hash("path", "Star_Path1", "time", 1, "easetype", "linear"));
    // The nodes are symmetrical about the middle one, so half of a linear tween's time lands on
    // (4, 4).
    Run(0.5f);
    EXPECT_NEAR(star->transform.GetPosition().x, 4, 1e-3) << "a curve through each point";
    EXPECT_NEAR(star->transform.GetPosition().y, 4, 1e-3);
    Run(0.5f);
    EXPECT_EQ(star->transform.GetPosition(), Vec3(8, 0, 0));

    // A list of points; the curve starts from where the object is.
    iTween::MoveTo(star,
                   iTween::Hash("path", iTweenPath::GetPathReversed("star_path1"), "time", 1));
    Run(1);
    EXPECT_EQ(star->transform.GetPosition(), Vec3(0, 0, 0));

    // Taken just before the bad launch, so errors from earlier in the run do not count.
    int errors = Log::Count(LogLevel::Error);
    iTween::MoveTo(star, iTween::Hash("path", "no_such_path", "time", 1));
    Run(0.1f);
    EXPECT_GT(Log::Count(LogLevel::Error), errors);
    EXPECT_EQ(iTween::Count(star), 0) << "a path tween without points is dropped";
}

TEST_F(TweenTest, APathNeedsANameAndTwoPoints) {
    Json place = Json::parse(R"({"objects": [{"name": "Paths", "components": [
        {"type": "iTweenPath", "pathName": "lonely", "nodes": [[1, 2]]}]}]})");
    // The status tests false on failure and then carries a message. That message has to name both
    // the field and the path, so that whoever edits the data can find the entry.
    Status s = DesignData::LoadPlaceFrom(world, place, "bad_path.json");
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().message.find("nodes"), std::string::npos) << s.error().message;
    EXPECT_NE(s.error().message.find("lonely"), std::string::npos) << s.error().message;
}

TEST_F(TweenTest, UnknownKeysAndWrongValuesAreReportedAndDefaultsUsed) {
    GameObject* o = GameObject::Create("Arrow");
    int warnings = Log::Count(LogLevel::Warning), errors = Log::Count(LogLevel::Error);
    // Four faults in one call, each handled by itself: the valid "x" still takes effect. The log
    // counts are read before any step, so the hash is checked at launch.
    iTween::MoveTo(o, iTween::Hash("x", 1, "tiem", 5, "time", "fast", "easetype", "wobbler",
                                   "looptype", "bounce"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 3);  // "tiem", "wobbler", "bounce"
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);      // "time" is no number
    iTween* t = o->GetComponent<iTween>();
    EXPECT_EQ(t->time(), 1) << "the default time";
    // One second is the default time, used because "fast" cannot be converted; the misspelt "tiem"
    // with its 5 must have no influence.
    Run(1);
    EXPECT_EQ(X(o), 1);
    EXPECT_EQ(iTween::Count(o), 0) << "an unknown loop type runs once";
}

// ---- faults and time ----------------------------------------------------------------

TEST_F(TweenTest, ADestroyedTargetMidTweenIsHarmless) {
    GameObject* o = GameObject::Create("Copy");
    auto* g = o->AddComponent<Graphic>();
    bool completed = false;
    // Three tweens from both services hang on the one object, two on its transform and one on its
    // Graphic. They share a flag, so a completion from any of them is caught.
    iTween::MoveTo(o, iTween::Hash("x", 10, "time", 1, "oncomplete", [&] { completed = true; }));
    Tweener::DOMove(&o->transform, {5, 5, 0}, 1).OnComplete([&] { completed = true; });
    Tweener fade = Tweener::DOFade(g, 0, 1).OnComplete([&] { completed = true; });
    Run(0.5f);
    // Read before the object goes, so a complaint from a tween that lost its target would raise
    // the count.
    int errors = Log::Count(LogLevel::Error);
    Destroy(o);
    // Runs past the moment at which all three would have finished.
    Run(1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fade.IsActive());
    fade.SetEase(EaseType::Linear).Kill();  // a handle to a gone tween does nothing
    EXPECT_EQ(iTween::Count(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Error), errors);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
    GameObject* game = GameObject::Create("Game");
    GameObject* real = GameObject::Create("Real");
    GameObject* fadeGame = GameObject::Create("FadeGame");
    GameObject* fadeReal = GameObject::Create("FadeReal");
    auto* g1 = fadeGame->AddComponent<Graphic>();
    auto* g2 = fadeReal->AddComponent<Graphic>();
    // Both services follow game time unless told otherwise: iTween through the "ignoretimescale"
    // key, the other through SetUpdate(true).
    iTween::MoveTo(game, iTween::Hash("x", 10, "time", 1));
    iTween::MoveTo(real, iTween::Hash("x", 10, "time", 1, "ignoretimescale", true));
    Tweener::DOFade(g1, 0, 1);
    Tweener::DOFade(g2, 0, 1).SetUpdate(true);
    world.SetTimeScale(0);
    // Step still receives full frames while the scale is zero, and the real-time tweens run on
    // those. The extra 0.1 s gives them six frames to spare.
    Run(1.1f);
    EXPECT_EQ(X(game), 0);
    EXPECT_EQ(g1->color.a, 1);
    EXPECT_EQ(X(real), 10);
    EXPECT_EQ(g2->color.a, 0);
    world.SetTimeScale(1);
    // The frozen tweens need their whole second from here, since none of the frozen time was
    // credited to them.
    Run(1);
    EXPECT_EQ(X(game), 10);
    EXPECT_EQ(g1->color.a, 0);
}

// ---- the DOTween-style service ------------------------------------------------------

TEST_F(TweenTest, FadeReachesItsAlphaInItsTimeAndCompletesOnce) {
    GameObject* o = GameObject::Create("blkImage");
    auto* g = o->AddComponent<Graphic>();
    // Starts transparent, so the linear fade to 0.8 should stand at 0.4 after half its time.
    g->color = {0, 0, 0, 0};
    int completed = 0;
    // The setters return the tweener, so options are chained onto the call that starts it. SetEase
    // takes a name here and an EaseType elsewhere.
    Tweener t = Tweener::DOFade(g, 0.8f, 0.5f).SetEase("linear").OnComplete([&] { ++completed; });
    EXPECT_TRUE(t.IsActive());
    Run(0.25f);
    EXPECT_NEAR(g->color.a, 0.4f, 1e-4);
    EXPECT_EQ(g->color.r, 0) << "a fade leaves the colour";
    Run(0.25f);
    EXPECT_EQ(g->color.a, 0.8f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Extra time after the end, to catch a completion sent a second time.
    Run(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, MovesScalesDelaysAndKills) {
    GameObject* parent = GameObject::Create("ItemParent");
    // The parent's offset keeps local and world positions 100 apart, so a tween that mixed up the
    // two would end in the wrong place.
    parent->transform.SetPosition({100, 0, 0});
    GameObject* o = GameObject::Create("star", parent);
    o->transform.SetLocalPosition({0, 3, 0});

    // The default curve is OutQuad: three quarters of the way at half time.
    Tweener::DOLocalMoveX(&o->transform, -1624, 1);
    Run(0.5f);
    // Three quarters of -1624 is -1218; a linear curve would give -812.
    EXPECT_NEAR(o->transform.GetLocalPosition().x, -1218, 1e-2);
    EXPECT_EQ(o->transform.GetLocalPosition().y, 3) << "an X move leaves y";
    Run(0.5f);
    EXPECT_EQ(o->transform.GetLocalPosition().x, -1624);

    // DOMove works on the world position, unlike the local move above. While its delay lasts, the
    // world x stays at the parent's 100 plus the local -1624.
    Tweener::DOMove(&o->transform, {0, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(EaseType::Linear);
    Run(0.5f);
    EXPECT_NEAR(o->transform.GetPosition().x, 100 - 1624, 0.01) << "waits out its delay";
    EXPECT_NEAR(o->transform.GetPosition().y, 3, 0.01);
    Run(0.5f);
    EXPECT_EQ(o->transform.GetPosition(), Vec3(0, 0, 0));

    bool completed = false;
    Tweener::DOScale(&o->transform, 2, 1).OnComplete([&] { completed = true; });
    Tweener::DOMove(&o->transform, {9, 9, 0}, 1);
    EXPECT_TRUE(Tweener::IsTweening(o));
    // Returns how many tweens it ended, here the scale and the move. With true as second argument
    // they are set to their end values and their callbacks run, without a step of the world.
    EXPECT_EQ(Tweener::Kill(&o->transform, true), 2);
    EXPECT_TRUE(completed) << "a kill with complete jumps to the end";
    EXPECT_EQ(o->transform.GetLocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(o->transform.GetPosition(), Vec3(9, 9, 0));
    EXPECT_FALSE(Tweener::IsTweening(o));

    Tweener move = Tweener::DOMove(&o->transform, {0, 0, 0}, 1);
    Run(0.5f);
    // Killed without completing: the position stays wherever the last frame left it.
    move.Kill();
    Vec3 at = o->transform.GetPosition();
    Run(1);
    EXPECT_EQ(o->transform.GetPosition(), at) << "a killed tween stops where it is";
}

}  // namespace
}  // namespace town
