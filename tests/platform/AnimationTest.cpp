// Animators, clip players, clip files and particles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/DesignData.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace town {
namespace {

// One step of the world in these tests. Durations turn into frame counts with it: 0.5 s is 30
// steps.
constexpr float kFrame = 1 / 60.f;

// A picture with a sprite, as interface images and sprite renderers have.
class TestPicture : public Graphic {
    TOWN_COMPONENT(TestPicture, Graphic)
  public:
    // Makes the field known by name, so place data in the tests can set "sprite".
    static void Describe(ClassBuilder<TestPicture>& c) { c.Field("sprite", &TestPicture::sprite); }
    Sprite sprite;
};
// Lets place data create the component by its type name.
TOWN_REGISTER(TestPicture)

// Receives animation events and writes down when they came.
class EventLog : public Component {
    TOWN_COMPONENT(EventLog, Component)
  public:
    static void Describe(ClassBuilder<EventLog>& c) {
        // These names are what a clip event gives as its "op". Count takes an int, so an event for
        // it needs an argument that fits, and loading checks this.
        c.Op("Hit", &EventLog::Hit).Op("Count", &EventLog::Count);
    }
    std::vector<std::pair<std::string, int64_t>> calls;  // what, frame
    // The frame number is stored with the call, so a test can check when an event came as well as
    // that it came.
    void Hit() { calls.emplace_back("Hit", Time::frameCount()); }
    void Count(int n) { calls.emplace_back("Count" + std::to_string(n), Time::frameCount()); }
};
TOWN_REGISTER(EventLog)

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data root is shared by the whole program, so it is kept here and put back in
        // TearDown.
        oldRoot_ = DesignData::dataRoot();
        // Process id and counter together give each test a new folder, also when several test
        // programs run at once.
        dir_ = std::filesystem::temp_directory_path() /
               ("town-anim-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_ / "animations");
        DesignData::SetDataRoot(dir_);
        // Tests reuse names such as "LiftDoor" and "DoorClose" with different contents, so nothing
        // cached under those names may remain.
        ClearAnimationCache();
        // Loading a clip checks its sprite names, so the sprites must exist before any clip that
        // uses them is read.
        for (const char* s : {"anim_closed", "anim_half", "anim_open"})
            Assets::AddSprite({s, 10, 10, {0.5f, 0.5f}, {}});
    }
    void TearDown() override {
        DesignData::SetDataRoot(oldRoot_);
        // Clips read from this test's folder must not be handed to a later test, whose files
        // differ.
        ClearAnimationCache();
        std::filesystem::remove_all(dir_);
    }
    void WriteFile(const std::string& name, const Json& j) {
        // The stream closes at the end of the statement, so the file can be read at once. Its name
        // without the ending is the name that controllers and clips are asked for by.
        std::ofstream(dir_ / "animations" / (name + ".json")) << j.dump(1);
    }
    void Steps(int n) {
        // Steps of equal length keep the frame arithmetic exact enough to count: n steps advance
        // the world by n/60 s.
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Builds a place in memory from the objects alone. The status is returned and not asserted, as
    // some tests expect loading to fail.
    Status Load(const Json& objects) {
        return DesignData::LoadPlaceFrom(world, Json{{"objects", objects}}, "test.json");
    }

    World world;
    std::filesystem::path dir_, oldRoot_;
    static inline int counter_ = 0;
};

// The lift door: closed, opening on 1, closing on 2, opening again on 1.
Json LiftDoorController() {
    // "DoorOpen" is given inline but "DoorClose" is not, so a test must write DoorClose.json
    // before it loads this controller. No default state is named, and the animator starts in the
    // first one, "Closed".
    return Json::parse(R"({
      "parameters": [{"name": "SwitchStateTo", "type": "int"}],
      "states": [
        {"name": "Closed", "transitions": [
          {"to": "Opening", "when": [{"param": "SwitchStateTo", "op": "equals", "value": 1}]}]},
        {"name": "Opening", "clip": "DoorOpen", "transitions": [
          {"to": "Closing", "when": [{"param": "SwitchStateTo", "op": "equals", "value": 2}]}]},
        {"name": "Closing", "clip": "DoorClose", "transitions": [
          {"to": "Opening", "when": [{"param": "SwitchStateTo", "op": "equals", "value": 1}]}]}
      ],
      "clips": {
        "DoorOpen": {"tracks": [
          {"property": "sprite", "keys": [[0, "anim_half"], [0.5, "anim_open"]]},
          {"path": "Leaf", "property": "position", "keys": [[0, [0, 0]], [0.5, [-2, 0]]]}]}
      }
    })");
}

TEST_F(AnimationTest, IntegerParameterCyclesTheLiftDoorThroughItsStates) {
    WriteFile("LiftDoor", LiftDoorController());
    // The closing clip starts from the open pose, so the leaf goes from -2 back to 0 without a
    // jump.
    WriteFile("DoorClose", Json::parse(R"({"tracks": [
        {"property": "sprite", "keys": [[0, "anim_half"], [0.5, "anim_closed"]]},
        {"path": "Leaf", "property": "position", "keys": [[0, [-2, 0]], [0.5, [0, 0]]]}]})"));
    ASSERT_TRUE(Load(Json::parse(R"([{"name": "Lift", "components": [
        {"type": "TestPicture", "sprite": "anim_closed"},
        {"type": "Animator", "controller": "LiftDoor"}],
        "children": [{"name": "Leaf"}]}])"))
                    .ok());
    GameObject* lift = GameObject::Find("Lift");
    auto* anim = lift->GetComponent<Animator>();
    auto* pic = lift->GetComponent<TestPicture>();
    Transform* leaf = lift->transform.Find("Leaf");
    // No step has run yet: the start state is in place as soon as the object is loaded.
    EXPECT_EQ(anim->currentStateName(), "Closed");
    EXPECT_EQ(anim->GetInteger("SwitchStateTo"), 0);

    // The state cycle of a tap: 0 or 2 -> 1, 1 -> 2.
    auto tap = [&] {
        // The next value depends on the present one, so repeated taps go 1, 2, 1 and so on. Zero
        // occurs just before the first tap.
        int p = anim->GetInteger("SwitchStateTo");
        if (p == 0 || p == 2)
            anim->SetInteger("SwitchStateTo", 1);
        else if (p == 1)
            anim->SetInteger("SwitchStateTo", 2);
    };
    tap();
    // The parameter alone changes nothing; the animator looks at its transitions during a step.
    // This step enters the state at clip time 0.
    Steps(1);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    EXPECT_EQ(pic->sprite.name(), "anim_half") << "the new state shows its first pose at once";
    // 15 steps are 0.25 s, half of the 0.5 s clip, so the leaf is half way from 0 to -2.
    Steps(15);
    EXPECT_NEAR(leaf->GetLocalPosition().x, -1.0f, 1e-4) << "positions interpolate linearly";
    // Now 45 steps, or 0.75 s, into a 0.5 s clip. "Opening" has no transition by exit time, so the
    // state stays and holds the last key.
    Steps(30);
    EXPECT_EQ(pic->sprite.name(), "anim_open");
    EXPECT_FLOAT_EQ(leaf->GetLocalPosition().x, -2.0f) << "the end pose holds";
    EXPECT_EQ(anim->currentStateName(), "Opening");

    tap();
    // One step to take the transition and 30 to play the 0.5 s clip to its end.
    Steps(31);
    EXPECT_EQ(anim->currentStateName(), "Closing");
    EXPECT_EQ(pic->sprite.name(), "anim_closed");
    EXPECT_FLOAT_EQ(leaf->GetLocalPosition().x, 0.0f);
    tap();
    Steps(1);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    Json dump = anim->DumpState();
    EXPECT_EQ(dump["params"], (Json{{"SwitchStateTo", 1}}));
    EXPECT_EQ(dump["state"], "Opening");
    EXPECT_EQ(dump["controller"], "LiftDoor");

    // A value no transition knows leaves the door where it is; a disabled animator freezes.
    anim->SetInteger("SwitchStateTo", 3);
    Steps(2);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    anim->SetEnabled(false);
    // The value is kept while the animator is disabled, so the one step after enabling it again is
    // enough to take the transition.
    anim->SetInteger("SwitchStateTo", 2);
    Steps(5);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    anim->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(anim->currentStateName(), "Closing");
}

TEST_F(AnimationTest, ControllerFileIsReadOnceAndShared) {
    WriteFile("LiftDoor", LiftDoorController());
    // A clip may have a length and no tracks. It has to be there because the controller names it,
    // though this test never reaches "Closing".
    WriteFile("DoorClose", Json::parse(R"({"length": 0.5})"));
    ASSERT_TRUE(Load(Json::parse(R"([
        {"name": "A", "components": [{"type": "TestPicture"}, {"type": "Animator", "controller": "LiftDoor"}],
         "children": [{"name": "Leaf"}]},
        {"name": "B", "components": [{"type": "TestPicture"}, {"type": "Animator", "controller": "LiftDoor"}],
         "children": [{"name": "Leaf"}]}])"))
                    .ok());
    auto* a = GameObject::Find("A")->GetComponent<Animator>();
    auto* b = GameObject::Find("B")->GetComponent<Animator>();
    // The pointers are compared, not the contents: both animators must hold the one parsed
    // controller.
    EXPECT_EQ(a->controller.get(), b->controller.get());
    // Each animator has its own parameters.
    a->SetInteger("SwitchStateTo", 1);
    // The step runs both animators, so B staying closed shows that A's parameter did not reach it
    // through the shared controller.
    Steps(1);
    EXPECT_EQ(a->currentStateName(), "Opening");
    EXPECT_EQ(b->currentStateName(), "Closed");
}

TEST_F(AnimationTest, TriggerFiresOnceAndBoolsHoldTheirState) {
    Json controller = Json::parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Open", "type": "bool"},
                     {"name": "Hit", "type": "trigger"}],
      "anyState": [{"to": "Hurt", "when": [{"param": "Hit", "op": "trigger"}]}],
      "states": [
        {"name": "Idle", "transitions": [
          {"to": "Jump", "when": [{"param": "Go"}]},
          {"to": "Opened", "when": [{"param": "Open", "op": "true"}]}]},
        {"name": "Jump", "clip": {"length": 0.1}, "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Opened", "transitions": [{"to": "Idle", "when": [{"param": "Open", "op": "false"}]}]},
        {"name": "Hurt", "clip": {"length": 0.05}, "transitions": [{"to": "Idle", "exitTime": 1}]}
      ]})");
    // The animator is built in code here, without a place file, so the controller is parsed by
    // hand with a name for its messages and then set.
    GameObject* o = GameObject::Create("Icon");
    auto* anim = o->AddComponent<Animator>();
    auto parsed = AnimatorController::Parse(controller, "Icon", "inline");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    anim->SetController(*parsed);

    anim->SetTrigger("Go");
    EXPECT_TRUE(anim->DumpState()["params"]["Go"]);
    // Triggers are consumed by the transition that uses them, not by being set, so "Go" is still
    // true until this step.
    Steps(1);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    EXPECT_FALSE(anim->DumpState()["params"]["Go"]) << "taking the transition consumes it";
    Steps(6);  // 0.1 s of clip, then the exit-time transition
    EXPECT_EQ(anim->currentStateName(), "Idle");
    Steps(10);
    EXPECT_EQ(anim->currentStateName(), "Idle") << "a consumed trigger does not fire again";

    // Set and reset before any step, so no transition ever sees the trigger.
    anim->SetTrigger("Go");
    anim->ResetTrigger("Go");
    Steps(2);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    // A bool is not consumed: the value is still true after the transition to "Opened", which
    // stays until it turns false.
    anim->SetBool("Open", true);
    Steps(3);
    EXPECT_EQ(anim->currentStateName(), "Opened");
    EXPECT_TRUE(anim->GetBool("Open"));
    // Transitions from any state come first, and take a trigger once.
    anim->SetTrigger("Hit");
    Steps(1);
    EXPECT_EQ(anim->currentStateName(), "Hurt");
    // Three steps cover the 0.05 s clip of "Hurt", and its exit-time transition then leads to
    // "Idle".
    Steps(3);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // Must come before the next step. "Open" is still true when "Idle" is reached, and one more
    // step would lead to "Opened" again.
    anim->SetBool("Open", false);
    Steps(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    Steps(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    // Play jumps to a state; parameters of the wrong type are ignored with a warning.
    anim->Play("Opened");
    EXPECT_TRUE(anim->IsInState("Opened"));
    // The count runs over the whole program, so the test compares with the number so far. Two
    // warnings are expected: one for the integer set on a bool, one for the unknown state.
    int warnings = Log::Count(LogLevel::Warning);
    anim->SetInteger("Open", 5);
    anim->Play("Nowhere");
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 2);
    // The rejected calls leave both the parameter and the state as they were.
    EXPECT_FALSE(anim->GetBool("Open"));
    EXPECT_TRUE(anim->IsInState("Opened"));
}

TEST_F(AnimationTest, ClipEventsCallOperationsAtTheirTimes) {
    GameObject* o = GameObject::Create("Hammer");
    auto* log = o->AddComponent<EventLog>();
    auto* player = o->AddComponent<Animation>();
    // The events are listed out of time order on purpose of the check below, which expects them by
    // time: 0, 0.25 and 0.5.
    auto clip = AnimationClip::Parse(Json::parse(R"({"length": 0.5, "events": [
        {"time": 0.5, "op": "Hit"}, {"time": 0, "op": "Hit"}, {"time": 0.25, "op": "Count", "arg": 3}]})"),
                                     "Hammering", "test");
    ASSERT_TRUE(clip.ok()) << clip.error().message;
    player->clip = *clip;
    // Moves the frame count to 1 before playing starts, so the first frame of the clip is frame 2.
    Steps(1);  // frame 1
    player->Play();
    // Ten steps more than the clip needs: without loop, no event may come a second time.
    Steps(40);
    using Calls = std::vector<std::pair<std::string, int64_t>>;
    // Started between frames 1 and 2: frame 2 plays its first 1/60 s (the event at 0), frame 16
    // reaches 0.25 s and frame 31 the end.
    EXPECT_EQ(log->calls, (Calls{{"Hit", 2}, {"Count3", 16}, {"Hit", 31}}));

    // A looping clip fires its events every cycle.
    auto loop = AnimationClip::Parse(
        Json::parse(R"({"length": 0.5, "loop": true, "events": [{"time": 0.1, "op": "Hit"}]})"),
        "Loop", "test");
    ASSERT_TRUE(loop.ok());
    // Play with a name looks the clip up in this list.
    player->clips = {*loop};
    log->calls.clear();
    ASSERT_TRUE(player->Play("Loop"));
    Steps(75);  // 1.25 s: events at 0.1, 0.6, 1.1
    EXPECT_EQ(log->calls.size(), 3u);
    EXPECT_TRUE(player->isPlaying());
    player->Stop();
    // Two more cycles' worth of steps: a stopped player must fire nothing.
    Steps(60);
    EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(AnimationTest, ClipPlayerWritesTracksAndPlaysForExactlyItsLength) {
    // One track for each kind of value: interpolated numbers and vectors, and sprites and flags
    // that change at their key. The paths are relative to the object with the player, so "Bell" is
    // its child.
    WriteFile("Rock", Json::parse(R"({"length": 0.5, "tracks": [
        {"property": "position", "keys": [[0, [0, 0, 5]], [0.5, [2, 1, 5]]]},
        {"property": "rotation", "keys": [[0, 0], [0.5, 90]]},
        {"property": "sprite", "keys": [[0, "anim_half"], [0.25, "anim_open"]]},
        {"property": "alpha", "keys": [[0, 1], [0.5, 0]]},
        {"path": "Bell", "property": "active", "keys": [[0, true], [0.3, false]]},
        {"path": "Bell", "property": "scale", "keys": [[0, [1, 1]], [0.5, [2, 3]]]}]})"));
    ASSERT_TRUE(Load(Json::parse(R"([{"name": "Horse", "components": [
        {"type": "TestPicture"},
        {"type": "Animation", "clip": "Rock", "playAutomatically": false}],
        "children": [{"name": "Bell"}]}])"))
                    .ok());
    GameObject* horse = GameObject::Find("Horse");
    auto* player = horse->GetComponent<Animation>();
    auto* pic = horse->GetComponent<TestPicture>();
    GameObject* bell = horse->transform.Find("Bell")->gameObject();
    EXPECT_FALSE(player->isPlaying()) << "playAutomatically is off";

    player->Play();
    int frames = 1;  // playing right after Play
    // The comma steps the world first and then asks whether the clip still plays, so the body runs
    // for frames that are still playing. The limit of 100 ends the loop if the clip never stops.
    for (int i = 0; i < 100 && (world.Step(kFrame), player->isPlaying()); ++i) {
        ++frames;
        // Frame 15 comes after 14 steps, about 0.233 s. That is before the sprite key at 0.25 s
        // and the key at 0.3 s that hides the bell.
        if (frames == 15) {
            EXPECT_EQ(pic->sprite.name(), "anim_half") << "sprites step: 14 frames < 0.25 s";
            // The x position goes from 0 to 2 in 0.5 s, which is 4 units a second: 14/60 * 4 is
            // about 0.933.
            EXPECT_NEAR(horse->transform.GetLocalPosition().x, 14 * kFrame * 4, 1e-4);
            EXPECT_TRUE(bell->activeSelf());
        }
    }
    // The count starts at 1 and rises for 29 steps; the 30th step reaches the end, and there the
    // player stops.
    EXPECT_EQ(frames, 30) << "a 0.5 s clip plays for 30 frames of 1/60 s";
    // The last keys are written in the step that ends the clip, so the pose is the exact end and
    // not one frame short of it.
    EXPECT_EQ(horse->transform.GetLocalPosition(), Vec3(2, 1, 5));
    EXPECT_FLOAT_EQ(horse->transform.GetLocalEulerAngles().z, 90);
    EXPECT_EQ(pic->sprite.name(), "anim_open");
    EXPECT_FLOAT_EQ(pic->color.a, 0);
    EXPECT_FALSE(bell->activeSelf());
    // The scale keys have two numbers, and z keeps the value 1.
    EXPECT_EQ(bell->transform.GetLocalScale(), Vec3(2, 3, 1));
    EXPECT_FALSE(player->DumpState()["playing"]);

    // Play while playing goes on; after the end Play starts again from the beginning.
    player->Play();
    Steps(10);
    player->Play();
    Steps(10);
    // The second Play came after 10 steps. A restart would give 10 frames here; 20 shows that the
    // first run went on.
    EXPECT_NEAR(player->time(), 20 * kFrame, 1e-5);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // An unknown clip name is reported by the result.
    EXPECT_FALSE(player->Play("Missing"));
}

TEST_F(AnimationTest, BadAnimationDataIsALoadErrorNamingFileAndPlace) {
    // A controller with one fault, and the fragments that must all appear in the error message.
    struct Case {
        const char* controller;
        std::vector<const char*> mentions;
    };
    // Beside broken states and transitions the list covers faults inside a clip: sprite, property,
    // key order, event and child. Their messages must still lead back to the state or track that
    // holds them.
    const std::vector<Case> cases = {
        {R"({"states": [{"name": "A", "transitions": [{"to": "Nowhere", "exitTime": 1}]}]})",
         {"Bad.json", "state \"A\"", "transitions[0] to \"Nowhere\"", "no state"}},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"param": "P", "op": "equals", "value": 1}]}]}]})",
         {"Bad.json", "state \"A\"", "when[0]", "no parameter \"P\""}},
        {R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": [{"param": "B", "op": "greater", "value": 1}]}]}]})",
         {"state \"A\"", "does not fit the parameter \"B\""}},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
         {"state \"A\"", "needs conditions"}},
        {R"({"states": [{"name": "A", "clip": "Missing"}]})",
         {"state \"A\"", "clip \"Missing\"", "Missing.json", "cannot be opened"}},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "sprite", "keys": [[0, "nope"]]}]}}]})",
         {"state \"A\"", "tracks[0]", "keys[0]", "no sprite named \"nope\""}},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
         {"tracks[0]", "unknown property \"colour\""}},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[1, [0, 0]], [0.5, [1, 1]]]}]}}]})",
         {"keys[1]", "must not go down"}},
        {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "op": "Nobody"}]}}]})",
         {"Bad.json", "state \"A\"", "event \"Nobody\"", "no component"}},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"path": "Ghost", "property": "active", "keys": [[0, true]]}]}}]})",
         {"state \"A\"", "no child \"Ghost\""}},
        {R"({"states": [], "default": "A"})", {"Bad.json", "states"}},
        {R"({"states": [{"name": "A"}], "extra": 1})", {"Bad.json", "unknown field \"extra\""}},
        {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "op": "Count", "arg": "many"}]}}]})",
         {"event \"Count\"", "does not fit int"}},
    };
    for (const Case& c : cases) {
        // All cases write the same file, "Bad". Without this, a later case could be answered from
        // what an earlier one left in the cache.
        ClearAnimationCache();
        WriteFile("Bad", Json::parse(c.controller));
        // The object has an EventLog so that "Count" is found and its wrong argument is what
        // fails, while "Nobody" fails although there is a component with operations.
        Status s = Load(Json::parse(R"([{"name": "Obj", "components": [
            {"type": "EventLog"}, {"type": "Animator", "controller": "Bad"}]}])"));
        // Stops here on an unexpected success, as the lines below read the error.
        ASSERT_FALSE(s.ok()) << c.controller;
        for (const char* m : c.mentions)
            EXPECT_NE(s.error().message.find(m), std::string::npos)
                << "'" << m << "' missing from: " << s.error().message;
        // The failure comes while the object's components are being set up, so this checks that
        // the object itself does not remain in the world.
        EXPECT_EQ(GameObject::Find("Obj"), nullptr) << "nothing of a failed file stays";
    }
    // Names are file names, never paths.
    Status s = Load(Json::parse(
        R"([{"name": "Obj", "components": [{"type": "Animator", "controller": "../secrets"}]}])"));
    // The name steps out of the animations folder, and the error must be about the name and not
    // about a file that cannot be opened.
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("not a valid animation name"), std::string::npos);
}

TEST_F(AnimationTest, ParticlesSpawnAtTheRateAndDieAfterTheirLifetime) {
    GameObject* o = GameObject::Create("Shower");
    o->transform.SetPosition({1, 2, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake";
    // The system started by itself when it was added. It is stopped so that the settings below
    // apply from the first frame of a new start.
    ps->Stop();
    // 10 a second is one particle every 6 frames, which all the counts below are built on.
    ps->rate = 10;
    ps->lifetime = 1;
    ps->speed = 2;
    ps->direction = 270;  // down
    // Without spread all particles go straight down, so x stays at 1 and y can be worked out from
    // the age alone.
    ps->spread = 0;
    ps->startSize = 0.25f;
    ps->Play();
    // 30 frames are 0.5 s, so particles were born at frames 6, 12, 18, 24 and 30.
    Steps(30);
    EXPECT_EQ(ps->particles().size(), 5u);
    Steps(30);
    ASSERT_EQ(ps->particles().size(), 10u);
    // Read before the next steps, which remove this front particle. It was born at frame 6 and is
    // now 54 frames or 0.9 s old, so y is about 2 - 1.8 = 0.2.
    const Particle& first = ps->particles().front();
    EXPECT_NEAR(first.position.y, 2 - 2 * first.age, 1e-4);
    EXPECT_NEAR(first.position.x, 1, 1e-4);
    EXPECT_FLOAT_EQ(first.size, 0.25f);
    Steps(6);  // the first particle (born at frame 6) reaches its lifetime; a new one is born
    // One died and one was born in the same frame, so the number stays at 10. The check on the
    // front's age below shows that it was the oldest that went.
    EXPECT_EQ(ps->particles().size(), 10u);
    EXPECT_LT(ps->particles().front().age, 1.0f);

    // Stopping ends the emission but does not remove what is already out, so not playing and still
    // alive can both be true.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "particles out live their lifetime";
    // One full lifetime after the stop, when even the youngest particle is gone.
    Steps(60);
    EXPECT_FALSE(ps->IsAlive());

    // Without loop: one cycle of emission, playing until the last particle is gone.
    ps->loop = false;
    ps->duration = 0.5f;
    ps->Play();
    // At frame 60 the emission has been over for 30 frames, yet the oldest particle, born at frame
    // 6, is just 0.9 s old, so all five are still out.
    Steps(60);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particles().size(), 5u) << "born at 0.1 .. 0.5 s, each lives 1 s";
    // The last particle was born at frame 30 and reaches its lifetime at frame 90, which ends the
    // playing too.
    Steps(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->DumpState()["playing"]);
}

TEST_F(AnimationTest, ParticleSpreadRepeatsWithTheSeed) {
    auto run = [&] {
        // Seeded inside the function, so both runs start from the same point of the random
        // sequence.
        Random::Seed(42);
        GameObject* o = GameObject::Create("Spray");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->spread = 60;
        Steps(30);
        std::vector<float> xs;
        for (const Particle& p : ps->particles()) xs.push_back(p.velocity.x);
        // The first spray has to go before the second run, since both would otherwise draw from
        // the one shared random sequence.
        Destroy(o);
        Steps(1);
        return xs;
    };
    std::vector<float> a = run(), b = run();
    // Also makes the two elements read below certain to exist.
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a, b);
    // Two runs without any spread would be equal as well, so this shows that the random directions
    // were really used.
    EXPECT_NE(a[0], a[1]) << "directions spread";
}

}  // namespace
}  // namespace town
