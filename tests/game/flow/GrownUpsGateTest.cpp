// The grown-ups' gate in front of every outside link: passed, answered wrong, closed and
// left to time out, by the calls and by taps on its keys.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "../../Finger.h"
#include "FlowFixture.h"
#include "flow/GrownUpsGate.h"
#include "flow/MainMenuButtons_KZ.h"
#include "flow/PrivacyPanel_KZ.h"
#include "game/GameKit.h"
#include "platform/DesignData.h"
#include "platform/Text.h"

namespace town::flowtest {
namespace {

// Drives the gate that stands between a link and the device, with each link opened through the
// component that owns it. StartPlace builds one place holding the menu buttons, the consent panel
// and, if asked, the gate; it must run before the accessors, which look objects up in the active
// place. Tests then open a link, read the drawn answer from the gate and end the question by keys,
// taps, closing or waiting. What reached the outside is read from the fake device's list of opened
// addresses.
class GrownUpsGateTest : public FlowFixture {
  public:  // the cases' tables call them
    // The menu's buttons and the consent panel's link in one place, with the gate (or not).
    void StartPlace(bool withGate = true) {
        Json objects = Json::array();
        objects.push_back({{"name", "Main Camera"},
                           {"tag", "MainCamera"},
                           {"position", {0, 0, -10}},
                           {"components", {Comp("Camera", {{"orthographicSize", 5}})}}});
        objects.push_back(Obj("AdIds", {Comp("AssignAdIds_KZ")}));
        if (withGate) objects.push_back({{"template", "GrownUpsGate"}});
        objects.push_back(
            Obj("Menu", {Comp("MainMenuButtons_KZ", {{"ExistPanel", "Panels/Exit"},
                                                     {"RateUs", "Panels/Rate"},
                                                     {"GDPRPanel", "Panels/GDPR"}})}));
        objects.push_back(
            Obj("Panels", {},
                {Inactive(Rect("Exit")), Inactive(Rect("Rate")), Inactive(Rect("GDPR"))}));
        objects.push_back(Obj("Consent",
                              {Comp("PrivacyPanel_KZ", {{"yes", "switch_yes"},
                                                        {"no", "switch_no"},
                                                        {"AdsButton", "Consent/Switch"},
                                                        {"PPPanel", "Consent/Panel"}})},
                              {Rect("Panel"), Rect("Switch", {Comp("Image")})}));
        // Written before the place loads: with "privacy" at 1 the menu starts without its data
        // notice.
        Prefs::SetInt("privacy", 1);
        Prefs::SetInt("PrivacyPolicy", 1);
        LoadPlace("1.MainMenu", 1, Objects(objects));
        Step();
    }
    // Null until a gate exists, which is the starting state after StartPlace(false).
    GrownUpsGate* Gate() { return GrownUpsGate::instance.Get(); }
    MainMenuButtons_KZ* Buttons() { return Find("Menu")->GetComponent<MainMenuButtons_KZ>(); }
    PrivacyPanel_KZ* Consent() { return Find("Consent")->GetComponent<PrivacyPanel_KZ>(); }
    // Wait is protected in the fixture, so a lambda inside a test body could not call it through a
    // GrownUpsGateTest reference. This public wrapper can be called that way.
    void WaitFor(double seconds) { Wait(seconds); }
    bool PanelShown() { return Find("GrownUpsGate/Panel")->activeInHierarchy(); }
    void Answer() {
        // Copied first, because the last key ends the question and the gate may change its own
        // list while the loop still runs over it.
        std::vector<int> answer = Gate()->answer;
        for (int n : answer) Gate()->Key(n);
    }
    // A number that is not the next one asked for.
    int WrongKey() { return (Gate()->answer[Gate()->entered] + 1) % 10; }
    // Drops z from the key's world position, since the finger taps at a two-dimensional point.
    Vec2 KeyAt(int n) {
        Vec3 p = Find("GrownUpsGate/Panel/Window/Key" + std::to_string(n))->transform.GetPosition();
        return {p.x, p.y};
    }

    // One way out of the game: a label for failure messages, the call that asks for it, and the
    // address expected on the device.
    struct Link {
        const char* name;
        // Takes the fixture as an argument, so the table can be static and each call still looks
        // its component up in the place that is active when it runs.
        std::function<void(GrownUpsGateTest&)> open;
        std::string url;
    };
    // Reads the app identifier from the current device, so it must be called after SetUp has
    // installed the fake one. Two entries share an address on purpose: they reach it through
    // different components.
    static std::vector<Link> Links() {
        return {{"more games", [](GrownUpsGateTest& t) { t.Buttons()->MoreGames(); },
                 "https://store.example.com/developer"},
                {"rate us", [](GrownUpsGateTest& t) { t.Buttons()->RateUsLink(); },
                 "market://details?id=" + Device::Get().appIdentifier},
                {"privacy", [](GrownUpsGateTest& t) { t.Buttons()->PrivacyPolicyLink(); },
                 "https://example.com/privacy"},
                {"consent panel's policy", [](GrownUpsGateTest& t) { t.Consent()->VisitWebsite(); },
                 "https://example.com/privacy"}};
    }
};

// Uses no fixture, only the catalogues and a bare world, because loading fails or succeeds before
// any frame is run.
TEST(GrownUpsGateDesignData, AGateThatCannotBeAnsweredIsALoadError) {
    gametest::LoadCatalogues();
    World world;
    // Ten words, one for each key from 0 to 9. The rows below change one field at a time, so a
    // failure can only come from that field.
    Json words = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    struct Case {
        const char* field;
        Json value;
        const char* error;
    };
    // An answer length of 11 asks for more numbers than the ten words can name, while 0 would ask
    // for none. The last row changes nothing and shows that the basic gate loads, so the other
    // rows fail for their own reason.
    for (const Case& c :
         std::vector<Case>{{"prompt", "Tap the numbers", "prompt: needs \"{numbers}\""},
                           {"answerLength", 0, "answerLength: at least 1"},
                           {"answerLength", 11, "numberWords: fewer words"},
                           {"numberWords",
                            [&] {
                                Json w = words;
                                w[1] = "";
                                return w;
                            }(),
                            "numberWords: an empty word"},
                           {"numberWords",
                            [&] {
                                Json w = words;
                                w.push_back("ten");
                                return w;
                            }(),
                            "numberWords: more words than the keypad's ten keys"},
                           {"timeoutSeconds", 0, "timeoutSeconds: must be above 0"},
                           {"", nullptr, nullptr}}) {
        Json gate = {{"type", "GrownUpsGate"},
                     {"panel", "Gate/Panel"},
                     {"question", "Gate/Question"},
                     {"numberWords", words}};
        // Tests the first character: the empty field name of the last row leaves the gate as it
        // is.
        if (*c.field) gate[c.field] = c.value;
        Json place = {{"objects",
                       {{{"name", "Gate"},
                         {"components", {gate}},
                         {"children",
                          {{{"name", "Panel"}},
                           {{"name", "Question"}, {"components", {{{"type", "Text"}}}}}}}}}}};
        Status s = DesignData::LoadPlaceFrom(world, place, "gate.json");
        // A null error marks the row that is expected to load.
        if (!c.error) {
            EXPECT_TRUE(s.ok()) << s.error().message;
            continue;
        }
        ASSERT_FALSE(s.ok()) << c.field;
        // The message must lead to the spot: file, object, component, then field, as in
        // "gate.json: Gate: GrownUpsGate: answerLength: at least 1".
        EXPECT_NE(s.error().message.find(std::string("gate.json: Gate: GrownUpsGate: ") + c.error),
                  std::string::npos)
            << s.error().message;
    }
}

TEST_F(GrownUpsGateTest, EveryLinkOpensOnlyAfterTheGrownUpsAnswer) {
    StartPlace();
    TraceRecorder trace;
    for (const Link& link : Links()) {
        SCOPED_TRACE(link.name);
        // Emptied for each link, so the comparison below sees this link's address alone and also
        // catches a double opening.
        device->openedURLs.clear();
        link.open(*this);
        ASSERT_TRUE(Gate()->IsAsking());
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(device->openedURLs.empty()) << "nothing before the answer";
        Step();
        Answer();
        // No frame runs between the last key and this check: the address opens within the key call
        // itself.
        EXPECT_EQ(device->openedURLs, std::vector<std::string>{link.url});
        EXPECT_FALSE(PanelShown());
    }
    // The trace shows each opening right after a passed gate.
    std::string last;
    for (const TraceJson& e : trace.events()) {
        // `last` holds the newest gate event, so an address that opened while the gate was still
        // asking, or after a refusal, would find another word than "passed" here.
        if (e["ev"] == "url") {
            EXPECT_EQ(last, "passed");
        }
        if (e["ev"] == "gate") last = e["op"].get<std::string>();
    }
}

TEST_F(GrownUpsGateTest, AWrongKeyTheCloseButtonOrTenSecondsOpenNothing) {
    StartPlace();
    // One way for a question to end without being passed.
    struct Way {
        const char* name;
        std::function<void(GrownUpsGateTest&)> end;
    };
    std::vector<Way> ways = {
        {"wrong first key", [](GrownUpsGateTest& t) { t.Gate()->Key(t.WrongKey()); }},
        {"wrong last key",
         [](GrownUpsGateTest& t) {
             // Two right keys bring `entered` to 2, so WrongKey then works from the third number.
             // It adds one modulo ten, so 4 gives 5 and 9 gives 0, never the number asked for.
             t.Gate()->Key(t.Gate()->answer[0]);
             t.Gate()->Key(t.Gate()->answer[1]);
             t.Gate()->Key(t.WrongKey());
         }},
        {"closed", [](GrownUpsGateTest& t) { t.Gate()->Close(); }},
        {"ten seconds", [](GrownUpsGateTest& t) { t.WaitFor(10); }},
    };
    for (const Link& link : Links())
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(link.name) + ", " + way.name);
            link.open(*this);
            ASSERT_TRUE(Gate()->IsAsking());
            // Kept before the question ends, so that the same numbers can be tried again
            // afterwards.
            std::vector<int> asked = Gate()->answer;
            way.end(*this);
            EXPECT_FALSE(Gate()->IsAsking());
            EXPECT_FALSE(PanelShown());
            // The old answer, tapped late, opens nothing either.
            for (int n : asked) Gate()->Key(n);
            // Leaves a second for an opening that is merely delayed to show up.
            Wait(1);
            // The list is not cleared in these loops, so an address opened by one of the sixteen
            // combinations would fail this check from then on.
            EXPECT_TRUE(device->openedURLs.empty());
        }
}

TEST_F(GrownUpsGateTest, TheTimeRunsOnRealTimeAndTheAnswerIsDrawnAfresh) {
    StartPlace();
    World::Current().SetTimeScale(0);  // the consent panel holds play time still
    Buttons()->MoreGames();
    // With the time scale at 0 play time stands still, yet Wait counts real time. The two waits,
    // 9.9 and then 0.2 seconds, bracket the limit of ten.
    Wait(9.9);
    EXPECT_TRUE(Gate()->IsAsking()) << "a grown-up has ten seconds";
    // With 0.1 of ten seconds left, an evenly draining bar stands near 0.01, well under the bound.
    EXPECT_LT(
        Find("GrownUpsGate/Panel/Window/TimeFrame/TimeBar")->GetComponent<Image>()->fillAmount(),
        0.05f);
    Wait(0.2);
    EXPECT_FALSE(Gate()->IsAsking());

    std::set<std::vector<int>> drawn;
    for (int i = 0; i < 6; ++i) {
        Buttons()->MoreGames();
        std::vector<int> a = Gate()->answer;
        ASSERT_EQ(a.size(), 3u);
        // A set drops duplicates, so its size is 3 only when no number repeats.
        EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 3u) << "three different numbers";
        std::string words = Find("GrownUpsGate/Panel/Window/Question")->GetComponent<Text>()->text;
        // The number is the index of its word, so the question's text must contain the word for
        // each drawn number.
        for (int n : a) EXPECT_NE(words.find(Gate()->numberWords[n]), std::string::npos) << words;
        drawn.insert(a);
        // Closed before the next round, because a request made while the gate is asking is ignored
        // and would show the old numbers again.
        Gate()->Close();
    }
    // Two different draws among six are enough, so a chance repeat does not fail the test.
    EXPECT_GT(drawn.size(), 1u);
}

// Mouse and touch both drive the one pointer (WindowInput), which taps the keys.
TEST_F(GrownUpsGateTest, TappedKeysAnswerIt) {
    StartPlace();
    testkit::Finger finger(*world_);
    Buttons()->RateUsLink();
    std::vector<int> answer = Gate()->answer;
    finger.Tap(KeyAt(answer[0]));
    finger.Tap(KeyAt(answer[1]));
    EXPECT_TRUE(device->openedURLs.empty());
    finger.Tap(KeyAt(answer[2]));
    EXPECT_EQ(device->openedURLs.size(), 1u);

    Buttons()->RateUsLink();
    // Adding five modulo ten always lands on another key, for example 7 becomes 2.
    finger.Tap(KeyAt((Gate()->answer[0] + 5) % 10));
    EXPECT_FALSE(Gate()->IsAsking()) << "a wrong tap closes it";
    EXPECT_EQ(device->openedURLs.size(), 1u);
}

TEST_F(GrownUpsGateTest, APlaceWithoutAGateGetsOneAndWhileItAsksNothingMoreOpens) {
    StartPlace(false);
    Buttons()->MoreGames();
    ASSERT_NE(Gate(), nullptr) << "made from the template";
    EXPECT_TRUE(Gate()->IsAsking());
    // Longer than the ten seconds allowed, so the gate has closed itself and the next request
    // draws a new question.
    Wait(11);
    EXPECT_TRUE(device->openedURLs.empty());

    Buttons()->MoreGames();
    std::vector<int> first = Gate()->answer;
    Buttons()->PrivacyPolicyLink();  // a second tap while it asks changes nothing
    EXPECT_EQ(Gate()->answer, first);
    Answer();
    // The answer opens the first link asked for; the privacy request made in between was dropped,
    // not queued.
    EXPECT_EQ(device->openedURLs, std::vector<std::string>{"https://store.example.com/developer"});
}

}  // namespace
}  // namespace town::flowtest
