// The shared prop patterns on small props built by code: which side of a pair shows, when
// a sound plays and when a tap is ignored, the state cycle's table, the spawner's cap, the
// fade's steps and overlaps, the press-and-release timing and the effect toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameKit.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ParticleSystem.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {
namespace {

using gametest::kFrame;
namespace p = patterns;

// Each test gets its own world and its own trace, because gtest builds the fixture anew for each
// one. The recorder is a member, so it is already constructed when SetUp runs. Tests check sounds
// and logs by reading that trace, and move time on only through world.Step, directly or through
// Seconds.
class PropPatternsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The catalogues are loaded first because the tests look up sprites and clips by name. The
        // closing step gives the newly made sound service one frame before a test body begins.
        gametest::LoadCatalogues();
        gametest::MakeSoundService();
        world.Step(kFrame);
    }
    // Counts 60 steps to the second. The added 0.5 rounds to the nearest whole step where the cast
    // alone would cut off: 0.41 s is 24.6, so 25 steps are run.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world.Step(kFrame);
    }
    // The clips the sound service played since the recorder started.
    std::vector<std::string> Played() const {
        // Keeps the order of playing and keeps repeats, so a test can count sounds as well as name
        // them. Plays by other objects, such as a prop with its own AudioSource, are left out by
        // the object test.
        std::vector<std::string> out;
        for (const auto& e : trace.Of("audio"))
            if (e["op"] == "play" && e["object"] == "SoundManager")
                out.push_back(e["clip"].get<std::string>());
        return out;
    }
    // The enabled argument sets the side of a pair the image starts on, since for images the pair
    // patterns read enabled and not the object's active state.
    Image* MakeImage(const char* name, bool enabled = true) {
        GameObject* o = GameObject::Create(name);
        o->transform.isRect = true;
        auto* image = o->AddComponent<Image>();
        image->SetEnabled(enabled);
        return image;
    }
    // A clip player with a looping 1 s clip that turns its object.
    Animation* MakeAnimation(const char* name, bool loop) {
        // One track turns the object from 0 to 30 over the clip's second. The loop flag decides
        // how playing ends: a looping clip runs until it is stopped, while the other one stops by
        // itself after 1 s.
        auto clip = AnimationClip::Parse(
            Json{{"length", 1.0},
                 {"loop", loop},
                 {"tracks", Json::array({Json{{"property", "rotation"},
                                              {"keys", Json::array({{0, 0}, {1, 30}})}}})}},
            name, "test");
        // A fatal ASSERT_TRUE would not compile here, because it returns without a value and this
        // helper has to return a pointer.
        EXPECT_TRUE(clip.ok());
        auto* a = GameObject::Create(name)->AddComponent<Animation>();
        // Automatic playing is off so that the first start comes from the pattern under test.
        a->playAutomatically = false;
        a->clip = *clip;
        return a;
    }

    World world;
    TraceRecorder trace;
};

// The test member is the first entry of the first list. If it is shown, that list is hidden, the
// second is shown and the call returns true; otherwise the sides go the other way and it returns
// false.
TEST_F(PropPatternsTest, PairSwapIsJudgedByTheTestMemberOfObjectsAndImages) {
    // Scene objects: shown means active in the hierarchy.
    GameObject* closed = GameObject::Create("Closed");
    GameObject* open = GameObject::Create("Open");
    open->SetActive(false);
    EXPECT_TRUE(p::PairSwap({closed}, {open}));
    EXPECT_FALSE(closed->activeSelf());
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(p::PairSwap({closed}, {open}));
    EXPECT_TRUE(closed->activeSelf());
    EXPECT_FALSE(open->activeSelf());

    // A test member under an inactive parent counts as hidden: its side is shown.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    GameObject* other = GameObject::Create("Other");
    parent->SetActive(false);
    // The child's own active flag is still on, but its parent hides it. Judging by that flag alone
    // would return true and leave the other object showing.
    EXPECT_FALSE(p::PairSwap({child}, {other}));
    EXPECT_FALSE(other->activeSelf());

    // Images: shown means enabled. Only the test member decides, whatever the rest shows.
    Image* rOpen = MakeImage("ROpen");
    Image* lOpen = MakeImage("LOpen", false);
    Image* rClose = MakeImage("RClose");
    Image* lClose = MakeImage("LClose", false);
    // Both sides start mixed, with one image on and one off. The call must therefore set each
    // member outright; flipping each one would leave lOpen on and rClose off.
    EXPECT_TRUE(p::PairSwap({rOpen, lOpen}, {rClose, lClose}));
    EXPECT_FALSE(rOpen->enabled());
    EXPECT_FALSE(lOpen->enabled());
    EXPECT_TRUE(rClose->enabled());
    EXPECT_TRUE(lClose->enabled());
    EXPECT_FALSE(p::PairSwap({rOpen, lOpen}, {rClose, lClose}));
    EXPECT_TRUE(rOpen->enabled() && lOpen->enabled());
    EXPECT_FALSE(rClose->enabled() || lClose->enabled());

    // The return value is the new state: the image was on, so the first call switches it off and
    // returns false.
    EXPECT_FALSE(p::EnableToggle(*rOpen));
    EXPECT_TRUE(p::EnableToggle(*rOpen));
}

// A pair is checked as a whole before any member is changed. Without that order a fault on the
// second side would leave the first already hidden, and the prop would show neither.
TEST_F(PropPatternsTest, APairWithAnAbsentMemberChangesNothing) {
    Image* shown = MakeImage("Shown");
    Ref<Image> gone = MakeImage("Gone");
    // The label is kept by the reference itself, so the fault can still name the member after its
    // object has gone.
    gone.SetLabel("doorLClose");
    Destroy(gone->gameObject());
    // The step lets the destruction take effect before the pair is used.
    world.Step(kFrame);
    // Caught by hand, not with EXPECT_THROW, because the message has to be looked into for the
    // label.
    try {
        p::PairSwap({shown}, {gone});
        FAIL() << "an absent member must be reported";
    } catch (const MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("doorLClose"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(shown->enabled()) << "nothing moved before the fault";
}

// The clip loops, so after 0.5 s it is still playing and the second call has something to stop.
// Two calls leave one sound in the trace, the one from the start.
TEST_F(PropPatternsTest, PlayOrStopSoundsOnlyWhenItStarts) {
    Animation* horse = MakeAnimation("Horse", true);
    EXPECT_TRUE(p::PlayOrStop(*horse, 26));
    EXPECT_TRUE(horse->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(p::PlayOrStop(*horse, 26));
    EXPECT_FALSE(horse->isPlaying());
    EXPECT_EQ(Played(), std::vector<std::string>{"Horse"});
}

// The clip lasts 1 s and does not loop. The second tap comes at 0.5 s and is ignored; by 1.1 s the
// clip has run out, so the third is taken. Three taps thus give two sounds.
TEST_F(PropPatternsTest, PlayIfIdleIgnoresTapsWhilePlayingAndTakesThemAfter) {
    Animation* jug = MakeAnimation("Jug", false);
    EXPECT_TRUE(p::PlayIfIdle(*jug, 5));
    Seconds(0.5);
    EXPECT_FALSE(p::PlayIfIdle(*jug, 5));
    // The tolerance of 0.02 s is a little more than one frame at 60 a second. A rewound clip would
    // read near 0.
    EXPECT_NEAR(jug->time(), 0.5, 0.02) << "the ignored tap did not rewind it";
    Seconds(0.6);
    EXPECT_FALSE(jug->isPlaying());
    EXPECT_TRUE(p::PlayIfIdle(*jug, 5));
    EXPECT_EQ(Played(), (std::vector<std::string>{"CoffeePour", "CoffeePour"}));
}

// State 0 is only a starting point: the cycle goes 0, 1, 2, 1, 2 and does not come back to it. A
// value outside 0 to 2 has no successor, so the parameter is left as some other owner set it.
TEST_F(PropPatternsTest, StateCycleAlternatesAndKeepsForeignValues) {
    struct Case {
        int current;
        std::optional<int> next;
    } cases[] = {{0, 1}, {1, 2}, {2, 1}, {3, std::nullopt}, {-1, std::nullopt}, {7, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(p::NextCycleState(c.current), c.next) << c.current;

    // One int parameter and one state are enough, because the cycle is judged by the parameter
    // alone and no transition has to happen.
    auto controller = AnimatorController::Parse(
        Json::parse(R"({"parameters": [{"name": "SwitchStateTo", "type": "int"}],
                        "states": [{"name": "Idle"}]})"),
        "Lift", "test");
    ASSERT_TRUE(controller.ok());
    auto* lift = GameObject::Create("Lift")->AddComponent<Animator>();
    lift->SetController(*controller);
    std::vector<int> seen;
    // value() throws on an empty optional, so a tap that found no next state would also fail the
    // test here.
    for (int i = 0; i < 4; ++i) seen.push_back(p::StateCycle(*lift, "SwitchStateTo").value());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2}));
    lift->SetInteger("SwitchStateTo", 3);
    EXPECT_FALSE(p::StateCycle(*lift, "SwitchStateTo"));
    EXPECT_EQ(lift->GetInteger("SwitchStateTo"), 3);
}

// The first five of seven taps return a copy and the last two return null, so callers must be
// ready for a null result.
TEST_F(PropPatternsTest, CappedSpawnerMakesFiveCopiesAtTheAnchorAndThenNothing) {
    GameObject* original = GameObject::Create("Tissue");
    // The original and the anchor stand at different places, so a copy that kept the original's
    // position would not read zero relative to the anchor.
    original->transform.SetLocalPosition({4, 4, 0});
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform.SetPosition({1, 2, 0});
    // The tally belongs to the caller and is changed through the call. It counts copies made, not
    // copies still alive, which is why it stays at 5 when one is destroyed.
    int count = 0;
    std::vector<GameObject*> copies;
    for (int tap = 1; tap <= 7; ++tap)
        copies.push_back(p::CappedSpawn(count, *original, anchor->transform, 24));
    EXPECT_EQ(count, 5);
    for (int i = 0; i < 5; ++i) {
        // Fatal, because the lines below read through the pointer.
        ASSERT_NE(copies[i], nullptr);
        EXPECT_EQ(copies[i]->transform.GetParent(), &anchor->transform);
        EXPECT_EQ(copies[i]->transform.GetLocalPosition(), (Vec3{0, 0, 0}));
        EXPECT_EQ(copies[i]->name, "Tissue");
    }
    EXPECT_EQ(copies[5], nullptr);
    EXPECT_EQ(copies[6], nullptr);
    EXPECT_EQ(Played().size(), 5u) << "taps past the cap are silent";

    // Taking a copy away does not free a slot.
    Destroy(copies[0]);
    world.Step(kFrame);
    EXPECT_EQ(p::CappedSpawn(count, *original, anchor->transform, 24), nullptr);
}

// Steps come 0.1 s apart, the first at once. After 0.45 s there have been five, at 0, 0.1, 0.2,
// 0.3 and 0.4 s, which gives an alpha of 0.5.
TEST_F(PropPatternsTest, AlphaFadeStepsByATenthAndOverlappingFadesAddUp) {
    Image* water = MakeImage("Water");
    water->color = Color{0.2f, 0.4f, 0.6f, 0};
    // The routines run on a component of another object, so the faded image need not be the one
    // that starts them.
    auto* host = GameObject::Create("Host")->AddComponent<Image>();

    host->StartRoutine(p::AlphaFadeIn(water));
    EXPECT_FLOAT_EQ(water->color.a, 0.1f) << "the first step comes at once";
    EXPECT_EQ(water->color.r, 1) << "each step writes white";
    Seconds(0.45);
    EXPECT_NEAR(water->color.a, 0.5f, 1e-4);
    Seconds(0.6);
    EXPECT_GE(water->color.a, 1.0f) << "ten steps reach the top";
    // The alpha is a sum of float steps and is not clamped, so it may end slightly above 1. The
    // margin allows for that but not for an eleventh step.
    EXPECT_LT(water->color.a, 1.01f);

    // Fade-out from the top; a second one started 0.25 s later doubles the speed.
    host->StartRoutine(p::AlphaFadeOut(water));
    Seconds(0.25);
    // Read before the second routine starts, so that routine's immediate step counts in the
    // difference. It makes three steps in the next 0.25 s and the first routine two or three,
    // depending on where the frames fall; the tolerance covers one step more.
    float afterOne = water->color.a;
    host->StartRoutine(p::AlphaFadeOut(water));
    Seconds(0.25);
    EXPECT_NEAR(afterOne - water->color.a, 0.5f, 0.11f) << "two routines step together";
    Seconds(1.0);
    EXPECT_LE(water->color.a, 0.0f);
    EXPECT_GT(water->color.a, -0.25f) << "not clamped, but the test ends each routine";

    // A fade-out of water already gone ends at once without touching it.
    float settled = water->color.a;
    host->StartRoutine(p::AlphaFadeOut(water));
    // Compared exactly: the routine tests the alpha before its first step, so no arithmetic is
    // done on it.
    EXPECT_EQ(water->color.a, settled);
}

// The release comes 1 s after its own press. With taps at 0 and 0.5 s the releases fall at 1.0 and
// 1.5 s, so the first one cuts the second press short. The second then writes the resting sprite
// again, which changes nothing to be seen.
TEST_F(PropPatternsTest, PressAndReleaseSchedulesEachReleaseFromItsOwnTap) {
    Image* toy = MakeImage("Duck");
    Sprite rest = Assets::FindSprite("toy_duck");
    Sprite pressed = Assets::FindSprite("toy_duck_pressed");
    // Fatal, because the sprites' data is read below to work out the expected widths.
    ASSERT_TRUE(rest && pressed);
    toy->sprite = rest;
    toy->SetNativeSize();

    toy->StartRoutine(p::PressAndRelease(toy, pressed, rest, 29));
    EXPECT_EQ(toy->sprite.name(), "toy_duck_pressed");
    // Changing the sprite also resizes the rect, to the picture's width in pixels divided by the
    // pixels per unit. Pressed and resting pictures of different sizes would otherwise be
    // stretched.
    EXPECT_NEAR(toy->transform()->sizeDelta.x, pressed.data()->width / Image::kPixelsPerUnit, 1e-5);
    Seconds(0.5);
    toy->StartRoutine(p::PressAndRelease(toy, pressed, rest, 29));
    Seconds(0.55);  // 1.05 s after the first tap
    EXPECT_EQ(toy->sprite.name(), "toy_duck") << "the first tap's release";
    EXPECT_NEAR(toy->transform()->sizeDelta.x, rest.data()->width / Image::kPixelsPerUnit, 1e-5);
    Seconds(0.5);
    EXPECT_EQ(toy->sprite.name(), "toy_duck");
    // One sound for each press; the releases are silent.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Toy", "Toy"}));
}

TEST_F(PropPatternsTest, EffectToggleRunsTheParticlesAndTheirSoundTogether) {
    GameObject* shower = GameObject::Create("Shower");
    auto* audio = shower->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    // A looping sound cannot run out by itself, so its silence after the second toggle is the
    // toggle's doing.
    audio->loop = true;
    audio->clip = Assets::FindClip("Shower");
    auto* effect = shower->AddComponent<ParticleSystem>();
    effect->Stop();  // it played on waking, as particle systems do by default
    world.Step(kFrame);

    EXPECT_TRUE(p::EffectToggle(*effect));
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(audio->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(p::EffectToggle(*effect));
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(audio->isPlaying());

    // Without a sound on the effect's object the toggle is refused before anything starts.
    auto* mute = GameObject::Create("Mute")->AddComponent<ParticleSystem>();
    // Stopped first, so that the last check shows the refused toggle started nothing.
    mute->Stop();
    EXPECT_THROW(p::EffectToggle(*mute), MissingReference);
    EXPECT_FALSE(mute->isPlaying());
}

// A place controller stand-in whose delayed call ends a button's rest.
class RestingProp : public Component {
    TOWN_COMPONENT(RestingProp, Component)
  public:
    // Makes Wake callable by its name. RestButton is given only the text "Wake" for its delayed
    // call, so the two spellings must match.
    static void Describe(ClassBuilder<RestingProp>& c) { c.Op("Wake", &RestingProp::Wake); }
    Ref<GameObject> prop;
    // Takes the prop and not the button, so the button is looked up again when the rest ends. The
    // prop must be set before the rest is started.
    void Wake() { p::WakeButton(*prop); }
};
TOWN_REGISTER(RestingProp)

TEST_F(PropPatternsTest, ButtonRestTakesTheFirstButtonBelowThePropAndWakesItByName) {
    GameObject* vacuum = GameObject::Create("Vacuum");
    // The button sits on a child, so a search of the prop alone would not find it.
    GameObject* handle = GameObject::Create("Handle", vacuum);
    auto* button = handle->AddComponent<Button>();
    auto* controller = GameObject::Create("Controller")->AddComponent<RestingProp>();
    controller->prop = vacuum;
    world.Step(kFrame);

    p::RestButton(*controller, *vacuum, "Wake", 2);
    EXPECT_FALSE(button->IsClickable());
    // The checks at 1.9 s and 2.1 s close in on the 2 s rest from both sides.
    Seconds(1.9);
    EXPECT_FALSE(button->IsClickable());
    Seconds(0.2);
    EXPECT_TRUE(button->IsClickable());

    // A prop without a button is a fault before anything is scheduled.
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_THROW(p::RestButton(*controller, *bare, "Wake", 2), MissingReference);
}

// The checks fall at 0.25, 0.45 and 0.9 s: first hidden, then second hidden, then both.
TEST_F(PropPatternsTest, TwoFrameFlickerAlternatesWhileItsFlagHoldsAndHidesBothAtTheEnd) {
    Image* first = MakeImage("First");
    Image* second = MakeImage("Second");
    bool running = true;
    auto* host = GameObject::Create("Host")->AddComponent<Image>();
    // The flag goes in by reference, so clearing it below reaches the routine already running. A
    // copy would stay true and the flicker would not end.
    host->StartRoutine(p::TwoFrameFlicker(running, first, second));
    EXPECT_TRUE(first->enabled() && second->enabled()) << "nothing changes before the first wait";
    Seconds(0.25);
    EXPECT_TRUE(!first->enabled() && second->enabled());
    Seconds(0.2);
    EXPECT_TRUE(first->enabled() && !second->enabled());
    running = false;
    Seconds(0.45);
    EXPECT_TRUE(!first->enabled() && !second->enabled()) << "the flag is tested after each pair";

    // A flag already false hides both frames at once.
    first->SetEnabled(true);
    second->SetEnabled(true);
    host->StartRoutine(p::TwoFrameFlicker(running, first, second));
    EXPECT_TRUE(!first->enabled() && !second->enabled());
}

TEST_F(PropPatternsTest, FlagDrivenFadeStepsAFieldUnclampedAndRoutinesOnOneFieldAddUp) {
    Image* water = MakeImage("Water");
    water->color = Color{1, 1, 1, 0};
    // The field and both flags are handed over by address, so all routines started on them share
    // one value, and changing a flag steers those already running.
    float alpha = 0;
    bool on = true, off = false;
    auto* host = GameObject::Create("Host")->AddComponent<Image>();

    host->StartRoutine(p::FlagDrivenFade({&alpha, &on, &off, {water}, 0.2f}));
    EXPECT_FLOAT_EQ(alpha, 0.1f) << "the field steps at once";
    EXPECT_FLOAT_EQ(water->color.a, 0) << "the image follows after the wait";
    // With 0.2 s waits the ten steps fall at 0 to 1.8 s, and the image takes the last one at 2.0
    // s.
    Seconds(2.1);
    EXPECT_GT(alpha, 1.0f) << "ten float steps end just above 1";
    EXPECT_FLOAT_EQ(water->color.a, alpha);

    on = false;
    off = true;
    host->StartRoutine(p::FlagDrivenFade({&alpha, &on, &off, {water}, 0.2f}));
    Seconds(2.3);
    // Ten steps down from just above 1 leave a tiny positive rest, so the end test lets one more
    // step through, to -0.1.
    EXPECT_NEAR(alpha, -0.1f, 1e-5) << "eleven steps down";

    // On for 1 s, then off: the first routine runs on into its fade-out beside the second.
    alpha = 0;
    on = true;
    off = false;
    host->StartRoutine(p::FlagDrivenFade({&alpha, &on, &off, {water}, 0.2f}));
    Seconds(1.0);
    on = false;
    off = true;
    host->StartRoutine(p::FlagDrivenFade({&alpha, &on, &off, {water}, 0.2f}));
    // Read after the second routine's immediate step, so that step is not counted. The 0.41 s that
    // follow hold two waits of 0.2 s for each routine: 2 x 2 x 0.1 = 0.4.
    float before = alpha;
    Seconds(0.41);
    EXPECT_NEAR(before - alpha, 0.4f, 1e-4) << "two routines, two steps each";
}

TEST_F(PropPatternsTest, FlagDrivenFadeCanTestTheFirstLayerAndColourEveryLayer) {
    Image* water = MakeImage("Water");
    Image* bubbles = MakeImage("Bubbles");
    water->color = bubbles->color = Color{1, 1, 1, 0};
    float alpha = 0;
    bool on = true, off = false;
    auto* host = GameObject::Create("Host")->AddComponent<Image>();
    host->StartRoutine(p::FlagDrivenFade({&alpha, &on, &off, {water, bubbles}, 0.1f, true}));
    Seconds(0.55);
    // The image lags the field by one wait. The field has stepped at 0, 0.1 and so on to 0.5 s and
    // stands at 0.6, while the layers have been written five times and show 0.5.
    EXPECT_NEAR(bubbles->color.a, 0.5f, 1e-5);
    EXPECT_EQ(bubbles->color, water->color);

    // The end test reads the image: over an image already opaque the field is not stepped.
    Image* full = MakeImage("Full");
    float field = 0;
    host->StartRoutine(p::FlagDrivenFade({&field, &on, &off, {full}, 0.1f, true}));
    // The field is still 0, so a test on the field would have stepped it at once to 0.1.
    EXPECT_EQ(field, 0);
}

// Each call shows the entry at the index and then moves the index on, back to 0 after the last.
// Five taps show entries 0, 1, 2, 0, 1 and leave the index at 2, so it names the next sprite and
// not the one showing.
TEST_F(PropPatternsTest, SpriteCycleShowsEachEntryInTurnAndWraps) {
    Image* carpet = MakeImage("Carpet");
    std::vector<Sprite> list = {Assets::FindSprite("carpet_1"), Assets::FindSprite("carpet_2"),
                                Assets::FindSprite("carpet_3")};
    int index = 0;
    std::vector<std::string> shown;
    for (int tap = 0; tap < 5; ++tap) {
        p::SpriteCycle(*carpet, list, index, true);
        shown.push_back(carpet->sprite.name());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"carpet_1", "carpet_2", "carpet_3", "carpet_1",
                                               "carpet_2"}));
    EXPECT_EQ(index, 2);
    EXPECT_NEAR(carpet->transform()->sizeDelta.x, list[1].data()->width / Image::kPixelsPerUnit,
                1e-5);

    // Without resizing the rect stays; an empty list changes nothing.
    carpet->transform()->sizeDelta = {1, 1};
    p::SpriteCycle(*carpet, list, index, false);
    EXPECT_EQ(carpet->sprite.name(), "carpet_3");
    EXPECT_EQ(carpet->transform()->sizeDelta.x, 1);
    EXPECT_EQ(p::SpriteCycle(*carpet, {}, index, true), -1);
    EXPECT_EQ(carpet->sprite.name(), "carpet_3");
}

// A counter of 0 gives step A and becomes 1, and 1 gives B and becomes 0. Any other value tried
// here is just raised by one: 5 becomes 6 and moves away from the cycle, while -1 becomes 0, so
// its next call would be step A.
TEST_F(PropPatternsTest, TwoStepCounterAlternatesFromItsFirstCallAndLetsForeignValuesRunOn) {
    using p::TwoStep;
    int counter = 0;
    std::vector<TwoStep> steps;
    std::vector<int> values;
    for (int call = 0; call < 5; ++call) {
        steps.push_back(p::TwoStepCount(counter));
        values.push_back(counter);
    }
    EXPECT_EQ(steps,
              (std::vector<TwoStep>{TwoStep::A, TwoStep::B, TwoStep::A, TwoStep::B, TwoStep::A}));
    EXPECT_EQ(values, (std::vector<int>{1, 0, 1, 0, 1}));

    // A counter set outside 0 and 1 does neither step; from -1 it comes back into the cycle.
    struct Case {
        int start;
        TwoStep step;
        int after;
    } cases[] = {{5, TwoStep::None, 6}, {-1, TwoStep::None, 0}, {1, TwoStep::B, 0}};
    for (const Case& c : cases) {
        // The count is changed in place, so it works on a copy of the table's start value.
        int n = c.start;
        EXPECT_EQ(p::TwoStepCount(n), c.step) << c.start;
        EXPECT_EQ(n, c.after) << c.start;
    }
}

TEST_F(PropPatternsTest, AGuardedHandlerLogsItsFaultWithTypeAndNameAndSkipsTheRest) {
    auto* host = GameObject::Create("Host")->AddComponent<Image>();
    Ref<Image> unset;
    bool reached = false;
    EXPECT_FALSE(p::Guarded(*host, "DoorClicked", [&] {
        // The reference was never set, so using it throws and the next line is not reached. The
        // guard turns the throw into a false result and one error line in the log.
        unset->SetEnabled(true);
        reached = true;
    }));
    EXPECT_FALSE(reached);
    auto logs = trace.Of("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "error");
    // The first part is the type of the component passed as host, here an Image, and the second is
    // the handler name given to the guard.
    EXPECT_TRUE(logs[0]["text"].get<std::string>().starts_with("Image.DoorClicked: "));
    EXPECT_TRUE(p::Guarded(*host, "DoorClicked", [] {}));
}

}  // namespace
}  // namespace town
