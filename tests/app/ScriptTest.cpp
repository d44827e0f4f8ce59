// The script language: parsing, object references, and the frames each command plans.
#include <gtest/gtest.h>

#include "app/ObjectRef.h"
#include "app/Script.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Services.h"

namespace town {
namespace {

using Kind = ScriptCommand::Kind;

// Checks the script language from text to frames. ParseScript turns text into commands that keep
// their line numbers, ObjectRef::Resolve finds the object a reference means in the current world,
// and ScriptRunner carries the commands out through a ScriptHost, one BeginFrame call at a time.
// ScriptWorldTest supplies a small hierarchy with Pointer components to look up, and FakeHost
// records what the runner asks of it. Errors from parsing and from running both start with
// "script:" and the line number, which the tests rely on.
TEST(ScriptParse, EveryCommandWithCommentsAndQuotes) {
    auto s = ParseScript(
        "# a tour\n"
        "\n"
        "wait 0.5\n"
        "frames 3   # trailing comment\n"
        "tap Door\n"
        "press 1.5 -2\n"
        "move \"Canvas/Big Button\"\n"
        "release\n"
        "drag A B\n"
        "drag A B 2\n"
        "key back\n"
        "load 2.Selection\n"
        "click SoundManager.PlayObjectsSounds 16\n"
        "call tag:Player Door.Open\n"
        "dump @Camera\n"
        "screenshot out/a.png\n"
        "setting LovinID \"a b\"  # kept as JSON text\n"
        "network off\n"
        "ping 120\n"
        "adfill AdMob interstitial off\n"
        "adfill applovin * on late 2.5 thread\n"
        "adclose\n");
    ASSERT_TRUE(s) << s.error().message;
    const auto& c = s->commands;
    ASSERT_EQ(c.size(), 20u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[2].target.ref, "Door");
    // Two numbers make a point in the world; a single word is kept as a reference and looked up
    // when the script runs.
    EXPECT_TRUE(c[3].target.isPoint);
    EXPECT_FLOAT_EQ(c[3].target.point.y, -2);
    // Quotes let a reference hold a space and are dropped here, unlike in the setting command
    // below.
    EXPECT_EQ(c[4].target.ref, "Canvas/Big Button");
    EXPECT_EQ(c[5].kind, Kind::Release);
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.5) << "drag defaults to half a second";
    EXPECT_DOUBLE_EQ(c[7].seconds, 2);
    EXPECT_EQ(c[8].kind, Kind::KeyBack);
    EXPECT_EQ(c[9].text, "2.Selection");
    EXPECT_EQ(c[10].type, "SoundManager");
    // The word is split at the dot into type and operation. The optional word after it stays text:
    // "16" is not turned into a number by the parser.
    EXPECT_EQ(c[10].op, "PlayObjectsSounds");
    EXPECT_TRUE(c[10].hasArg);
    EXPECT_EQ(c[10].arg, "16");
    EXPECT_EQ(c[11].target.ref, "tag:Player");
    EXPECT_FALSE(c[11].hasArg);
    EXPECT_EQ(c[12].target.ref, "@Camera");
    EXPECT_EQ(c[13].text, "out/a.png");
    EXPECT_EQ(c[14].text, "LovinID");
    // The quotes stay because the value is JSON text: without them it would not be a JSON string.
    EXPECT_EQ(c[14].text2, "\"a b\"");
    EXPECT_FALSE(c[15].on);
    EXPECT_EQ(c[16].count, 120);
    EXPECT_EQ(c[17].text, "AdMob");
    EXPECT_EQ(c[17].text2, "interstitial");
    EXPECT_DOUBLE_EQ(c[17].seconds, 0.5) << "answers come half a second late unless told";
    EXPECT_FALSE(c[17].thread);
    EXPECT_TRUE(c[18].on);
    EXPECT_DOUBLE_EQ(c[18].seconds, 2.5);
    EXPECT_TRUE(c[18].thread);
    EXPECT_EQ(c[19].kind, Kind::AdClose);
}

TEST(ScriptParse, BadLinesNameTheirLine) {
    // Each bad line comes with a piece of the message it must give. Missing, surplus, negative and
    // non-numeric operands are all covered.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown command"},
        {"wait", "usage: wait"},
        {"wait -1", "usage: wait"},
        {"wait soon", "usage: wait"},
        {"frames 1.5", "usage: frames"},
        {"tap", "usage: tap"},
        {"press 1 2 3", "usage: press"},
        {"release now", "usage: release"},
        {"cancel now", "usage: cancel"},
        {"drag A", "usage: drag"},
        {"drag A B x", "usage: drag"},
        {"key home", "usage: key back"},
        {"click Button", "usage: click"},
        {"click .Op", "usage: click"},
        {"call Obj", "usage: call"},
        {"network maybe", "usage: network"},
        {"adfill AdMob banner", "usage: adfill"},
        {"adfill AdMob banner on late", "usage: adfill"},
        {"adfill AdMob banner on late -1", "usage: adfill"},
        {"adfill AdMob banner on soon", "usage: adfill"},
        {"adclose now", "usage: adclose"},
        {"tap \"open", "quote"},
    };
    for (auto [line, what] : cases) {
        auto s = ParseScript(std::string("wait 1\n# fine\n") + line + "\n");
        ASSERT_FALSE(s) << line;
        // rfind from position 0 can match at the very start only, so this is a "starts with"
        // check.
        EXPECT_EQ(s.error().message.rfind("script:3: ", 0), 0u) << s.error().message;
        EXPECT_NE(s.error().message.find(what), std::string::npos) << s.error().message;
    }
}

// A component with object references, for @TYPE.field lookups.
class Pointer : public Component {
    TOWN_COMPONENT(Pointer, Component)
  public:
    // The names given here are what a reference may write after the dot. The plain int n is there
    // to be refused, since it holds no object.
    static void Describe(ClassBuilder<Pointer>& c) {
        c.Field("target", &Pointer::target).Field("items", &Pointer::items).Field("n", &Pointer::n);
    }
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> items;
    int n = 0;
};
// Makes the type known by its name, which "@Pointer" and "call Shown Pointer.Nope" look up.
TOWN_REGISTER(Pointer)

class ScriptWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root);
        b = GameObject::Create("B", a);
        hidden = GameObject::Create("Hidden");
        // Hidden and Shown share a tag, and Hidden is created first, so finding Shown by tag
        // proves that inactive objects are passed over.
        hidden->tag = "Special";
        hidden->SetActive(false);
        shown = GameObject::Create("Shown");
        shown->tag = "Special";
        // The inactive object's component comes first in hierarchy order, yet the active
        // one is found first.
        hidden->AddComponent<Pointer>();
        auto* p = shown->AddComponent<Pointer>();
        p->target = b;
        // The empty second entry separates two errors: items[1] exists but is not set, while
        // items[5] is past the end of 2 entries.
        p->items = {a, nullptr};
        // Through FakeHost this becomes (10, -20), the point the frame checks expect. B is not
        // moved and stays at the origin.
        shown->transform.SetPosition({1, 2, 0});
    }
    // Built before SetUp runs, as GameObject::Create is not told which world to use and needs one
    // to exist.
    World world;
    GameObject *root, *a, *b, *hidden, *shown;
};

TEST_F(ScriptWorldTest, ObjectReferencesOfEveryForm) {
    // An object can be found by name while inactive, as Hidden shows; lookups by tag and by
    // component type give the active Shown instead.
    const std::pair<const char*, GameObject*> good[] = {
        {"B", b},
        {"Root/A/B", b},
        {"@Pointer", shown},
        {"@Pointer.target", b},
        {"@Pointer.items[0]", a},
        {"tag:Special", shown},
        {"Hidden", hidden},
    };
    for (auto [ref, want] : good) {
        auto o = ObjectRef::Resolve(ref);
        ASSERT_TRUE(o) << ref << ": " << o.error().message;
        EXPECT_EQ(*o, want) << ref;
    }
    const std::pair<const char*, const char*> bad[] = {
        {"Nobody", "no object named Nobody"},
        {"Root/X", "no object at path Root/X"},
        {"@NoSuchType", "no component type NoSuchType"},
        {"@Camera", "no object has a Camera"},
        {"@Pointer.nothing", "has no field nothing"},
        {"@Pointer.n", "does not refer to objects"},
        {"@Pointer.items[1]", "is not set"},
        {"@Pointer.items[5]", "has 2 entries"},
        {"@Pointer.items[x]", "bad index"},
        {"tag:Nope", "no active object with tag Nope"},
    };
    for (auto [ref, what] : bad) {
        auto o = ObjectRef::Resolve(ref);
        ASSERT_FALSE(o) << ref;
        EXPECT_NE(o.error().message.find(what), std::string::npos) << o.error().message;
    }
}

// Maps world to pixels by a fixed scale so that planned frames can be checked.
class FakeHost : public ScriptHost {
  public:
    // Screen y grows downwards, hence the minus sign: world (2, 1) becomes (20, -10).
    Result<Vec2> WorldToScreen(Vec2 w) override { return Vec2{w.x * 10, -w.y * 10}; }
    Status Screenshot(const std::filesystem::path& f) override {
        shots.push_back(f.string());
        return {};
    }
    Status LoadPlace(const std::string& p) override {
        // One name is set aside to fail, so that a host error can be followed into the runner's
        // message.
        if (p == "missing") return Error{"no place missing"};
        loads.push_back(p);
        return {};
    }
    // At 60 frames a second, "wait 0.05" takes 3 frames and a drag of 0.1 seconds takes 6 frames
    // of movement.
    double FrameSeconds() const override { return 1.0 / 60; }
    std::vector<std::string> shots, loads;
};

struct FrameLog {
    bool down;
    Vec2 at;
    bool back;
};

// Logs the input planned for each frame until the run finishes or fails, and hands that last state
// back through end. Commands that need no frame, such as load, are carried out inside BeginFrame
// and leave no entry.
std::vector<FrameLog> RunAll(ScriptRunner& r, ScriptRunner::State& end) {
    std::vector<FrameLog> frames;
    while ((end = r.BeginFrame()) == ScriptRunner::State::Frame)
        frames.push_back({r.pointerDown(), r.pointer(), r.backPressed()});
    return frames;
}

TEST_F(ScriptWorldTest, CommandsPlanTheirFrames) {
    auto s = ParseScript(
        "tap Shown\n"         // 2 frames: down, up
        "press 1 1\n"         // 1
        "wait 0.05\n"         // 3 frames held
        "move 2 1\n"          // 1, still down
        "release\n"           // 1
        "drag Shown B 0.1\n"  // 1 + 6 + 1
        "key back\n"          // 1
        "frames 0\n"
        "screenshot x.png\n"
        "load Two\n");
    ASSERT_TRUE(s) << s.error().message;
    FakeHost host;
    ScriptRunner r(std::move(*s), host);
    ScriptRunner::State end;
    auto f = RunAll(r, end);
    EXPECT_EQ(end, ScriptRunner::State::Finished);
    // By index: tap 0-1, press 2, wait 3-5, move 6, release 7, drag 8-15, key 16. The last three
    // commands add no frame.
    ASSERT_EQ(f.size(), 2u + 1 + 3 + 1 + 1 + 8 + 1);
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].at, (Vec2{10, -20}));
    EXPECT_FALSE(f[1].down);
    EXPECT_EQ(f[1].at, (Vec2{10, -20}));
    // A press holds through the wait and the move until release, so frames 2 to 6 are all down.
    for (int i = 2; i <= 6; ++i) EXPECT_TRUE(f[i].down) << i;
    EXPECT_EQ(f[6].at, (Vec2{20, -10}));
    EXPECT_FALSE(f[7].down);
    EXPECT_EQ(f[7].at, (Vec2{20, -10})) << "release lifts where the finger is";
    // The drag presses on Shown at 8, moves through 9-14 and lifts at 15.
    EXPECT_TRUE(f[8].down);
    EXPECT_EQ(f[8].at, (Vec2{10, -20}));
    EXPECT_EQ(f[14].at, (Vec2{0, 0})) << "the drag ends on B, at the origin";
    EXPECT_FALSE(f[15].down);
    EXPECT_TRUE(f[16].back);
    EXPECT_EQ(host.shots, std::vector<std::string>{"x.png"});
    EXPECT_EQ(host.loads, std::vector<std::string>{"Two"});
}

TEST_F(ScriptWorldTest, AFailingCommandStopsTheRunWithItsLine) {
    FakeHost host;
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\ntap Nobody\nframes 5\n", "script:2: no object named Nobody"},
        {"call Shown Pointer.Nope\n", "script:1: Pointer has no operation Nope"},
        {"call Shown NoType.Op\n", "script:1: no component type NoType"},
        {"call Root Pointer.Nope\n", "script:1: Root has no Pointer"},
        {"click Pointer.Nope\n", "script:1: "},
        {"\n\nload missing\n", "script:3: no place missing"},
    };
    for (auto [text, want] : cases) {
        auto s = ParseScript(text);
        ASSERT_TRUE(s) << text;
        ScriptRunner r(std::move(*s), host);
        ScriptRunner::State end;
        RunAll(r, end);
        EXPECT_EQ(end, ScriptRunner::State::Failed) << text;
        // The wanted text is a prefix, so the click case checks the line number and leaves the
        // rest of the message open.
        EXPECT_EQ(r.error().rfind(want, 0), 0u) << r.error();
    }
}

TEST_F(ScriptWorldTest, SettingsAndNetworkChangeTheServices) {
    // The network and ping commands need a simulated network to act on; Current() below reads the
    // same one back.
    Network::Set(std::make_unique<SimulatedNetwork>());
    auto s =
        ParseScript("setting showAds false\nsetting name \"two words\"\nnetwork off\nping 77\n");
    ASSERT_TRUE(s);
    FakeHost host;
    ScriptRunner r(std::move(*s), host);
    ScriptRunner::State end;
    RunAll(r, end);
    EXPECT_EQ(end, ScriptRunner::State::Finished);
    // The fallback is true, so false can have come from the script alone.
    EXPECT_FALSE(RemoteSettings::Get().GetBool("showAds", true));
    // The JSON text is decoded on the way in: the quotes kept by the parser are gone from the
    // value.
    EXPECT_EQ(RemoteSettings::Get().GetString("name", ""), "two words");
    EXPECT_FALSE(Network::Get().IsReachable());
    EXPECT_EQ(SimulatedNetwork::Current()->PingTime(), 77);
    // The services outlast the fixture, which has no TearDown of its own, so the test puts them
    // back itself.
    Services::Reset();
}

}  // namespace
}  // namespace town
