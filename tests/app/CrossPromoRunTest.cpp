// The cross-promotion feed end to end: the program against a real HTTP server on a loopback
// port (feed_server.py) serving the descriptors and icons of tests/data/crosspromo. Each
// test keeps one data folder across its runs, as a phone keeps its cache between launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "FeedServer.h"
#include "TownProcess.h"
#include "platform/Image.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;
using testkit::TownRun;

constexpr const char* kDescriptor = "Nimbus42_SelfCrossPromo.json";
constexpr const char* kPromoImage = "Canvas/PromoWindow/PromoImage";

// Closes the data notice so the window can be tapped, lets the feed arrive, looks at the
// window and taps its play button.
constexpr const char* kLookAndTap =
    "frames 1\n"
    "call Menu MainMenuButtons_KZ.CloseGDPRPanel\n"
    "frames 20\n"
    "dump Canvas/PromoWindow/PromoImage\n"
    "dump CrossPromo\n"
    "tap Canvas/PromoWindow/PromoImage/PlayBtn\n"
    "frames 1\n";

class CrossPromoRunTest : public ::testing::Test {
  protected:
    // A menu run whose feed comes from `path` on the test server; `extra` settings go on top
    // of the game's own.
    TownRun Menu(const std::string& path, const std::string& script = kLookAndTap,
                 Json extra = Json::object()) {
        TownRun r = testkit::PlayScript(dir_, MenuOptions(path, extra), script);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    // The command line of a menu run whose feed comes from `path` on the test server.
    std::string MenuOptions(const std::string& path, Json extra = Json::object()) {
        Json settings =
            Json::parse(testkit::ReadAll(fs::path(TOWN_SOURCE_DIR) / "data/settings.json"));
        settings["showAds"] = true;
        settings["crossPromoUrl"] = server_.URL(path);
        settings["crossPromoTestHost"] = server_.Host();
        for (auto& [key, value] : extra.items()) settings[key] = value;
        fs::path file =
            folder_.Write("settings" + std::to_string(++runs_) + ".json", settings.dump());
        return "--place 1.MainMenu --settings " + testkit::Quote(file.string());
    }
    // A fixture as the server sends it.
    std::string Served(const std::string& name) const {
        std::string text = testkit::ReadAll(fs::path(TOWN_TEST_DATA) / "crosspromo" / name);
        for (size_t at; (at = text.find("{HOST}")) != std::string::npos;)
            text.replace(at, 6, server_.Host());
        return text;
    }
    // The feed's files in the data folder, by name.
    std::map<std::string, std::string> Cache() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir_ / "data")) {
            std::string name = e.path().filename().string();
            if (name.starts_with("Nimbus42") || name.starts_with("SelfCrossPromo"))
                files[name] = testkit::ReadAll(e.path());
        }
        return files;
    }
    static std::set<std::string> Names(const std::map<std::string, std::string>& files) {
        std::set<std::string> names;
        for (const auto& [name, bytes] : files) names.insert(name);
        return names;
    }
    static std::set<std::string> Pictures(int count) {
        std::set<std::string> names{kDescriptor};
        for (int i = 0; i < count; ++i)
            names.insert("SelfCrossPromo_" + std::to_string(i) + ".png");
        return names;
    }
    // The window shows an app's picture, and its play button asked the grown-ups' gate for
    // an address; nothing opened without an answer.
    static void ExpectShowing(const TownRun& r, const std::set<std::string>& ids) {
        Json image = r.LastDump(kPromoImage);
        ASSERT_FALSE(image.is_null());
        EXPECT_TRUE(image["activeInHierarchy"].get<bool>());
        Json handler = r.LastDump("CrossPromo")["SelfCrossPromotionHandler"];
        std::string id = handler["id"].get<std::string>();
        EXPECT_TRUE(ids.count(id)) << id;
        EXPECT_TRUE(handler["sprite"].get<std::string>().starts_with("SelfCrossPromo#"));
        std::vector<std::string> asked;
        for (const Json& e : r.Of("gate"))
            if (e["op"] == "open") asked.push_back(e["for"]);
        EXPECT_EQ(asked, std::vector<std::string>{"url"});
        EXPECT_TRUE(r.Urls().empty());
    }

    testkit::TempFolder folder_{"town-crosspromo"};
    fs::path dir_ = folder_.path();
    testkit::FeedServer server_{fs::path(TOWN_TEST_DATA) / "crosspromo", dir_ / "requests.log"};
    int runs_ = 0;
};

const std::set<std::string> kFive = {"com.studio.app0", "com.studio.app1", "com.studio.app2",
                                     "com.studio.app3", "com.studio.app4"};

TEST_F(CrossPromoRunTest, ThePlayButtonOpensTheStorePageOnceAGrownUpHasAnsweredTheGate) {
    // Two first launches alike (same seed, same feed): the first learns the numbers asked
    // for, the second taps them.
    std::string options = MenuOptions("/files/five.json") + " --seed 5";
    fs::create_directories(dir_ / "probe");
    fs::create_directories(dir_ / "answered");
    TownRun probe = testkit::PlayScript(dir_ / "probe", options,
                                        std::string(kLookAndTap) + "dump GrownUpsGate\n");
    ASSERT_EQ(probe.status, 0) << probe.err;
    Json answer = probe.LastDump("GrownUpsGate")["GrownUpsGate"]["answer"];
    ASSERT_EQ(answer.size(), 3u);
    std::string script = kLookAndTap;
    for (const Json& n : answer)
        script += "tap GrownUpsGate/Panel/Window/Key" + std::to_string(n.get<int>()) + "\n";
    TownRun r = testkit::PlayScript(dir_ / "answered", options, script + "frames 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string id = r.LastDump("CrossPromo")["SelfCrossPromotionHandler"]["id"];
    EXPECT_TRUE(kFive.count(id)) << id;
    ASSERT_EQ(r.Urls().size(), 1u);
    EXPECT_EQ(r.Urls()[0], "market://details?id=" + id);
}

TEST_F(CrossPromoRunTest, TheFeedFillsAndAnOfflineRestartShowsItFromTheCache) {
    TownRun first = Menu("/files/five.json");
    EXPECT_EQ(Names(Cache()), Pictures(5));
    EXPECT_EQ(Cache()[kDescriptor], Served("five.json")) << "stored as served, byte for byte";
    ExpectShowing(first, kFive);
    // Pictures are stored only once they decode, and nothing binary reaches the log.
    for (const auto& [name, bytes] : Cache()) {
        if (!name.ends_with(".png")) continue;
        auto span = std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        EXPECT_TRUE(Png::Decode(span)) << name;
    }
    for (const Json& e : first.Of("log"))
        EXPECT_EQ(e["text"].get<std::string>().find("PNG"), std::string::npos) << e["text"];

    auto before = Cache();
    server_.Stop();
    TownRun offline = Menu("/files/five.json");
    ExpectShowing(offline, kFive);
    EXPECT_EQ(Cache(), before);
}

TEST_F(CrossPromoRunTest, GoingFromFiveAppsToThreeRemovesThePicturesPastTheNewList) {
    Menu("/files/five.json");
    // Version 2 lists this app too: counted in the list, but not promoted and not pictured.
    TownRun three = Menu("/files/three.json");
    EXPECT_EQ(Names(Cache()), Pictures(3));
    EXPECT_EQ(Cache()[kDescriptor], Served("three.json"));
    EXPECT_EQ(Cache()["SelfCrossPromo_2.png"],
              testkit::ReadAll(fs::path(TOWN_TEST_DATA) / "crosspromo/icon2.png"));
    ExpectShowing(three, {"com.studio.app0", "com.studio.app1", "com.studio.app2"});
}

TEST_F(CrossPromoRunTest, TheSameVersionWithOtherContentChangesNothing) {
    Menu("/files/five.json");
    auto before = Cache();
    TownRun same = Menu("/files/five_other.json");
    EXPECT_EQ(Cache(), before);
    ExpectShowing(same, kFive);
}

TEST_F(CrossPromoRunTest, BrokenAndHostileAnswersLeaveTheLastGoodCacheAndTheMenuWorking) {
    Menu("/files/five.json");
    const auto good = Cache();
    const char* answers[] = {
        "/files/cut.json",             // JSON cut short (and a higher version)
        "/cut/three.json",             // the transfer cut short
        "/files/huge_field.json",      // a title of 20000 characters
        "/huge",                       // a body larger than any descriptor
        "/files/shell_id.json",        // a store id with shell characters
        "/files/url_id.json",          // a store id with URL characters
        "/files/http_icon.json",       // an icon over plain http from elsewhere
        "/redirect-https/three.json",  // a redirect to another scheme
        "/redirect-ftp/three.json",    // and to one the game never speaks
        "/files/bad_icon.json",        // an icon that is not a picture
        "/files/redirect_icon.json",   // an icon redirected to another scheme
        "/files/missing.json",         // an HTTP error
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        TownRun r = Menu(answer);
        EXPECT_EQ(Cache(), good);
        ExpectShowing(r, kFive);
        int complaints = 0;
        for (const Json& e : r.Of("log"))
            complaints += e["level"] != "info" &&
                          e["text"].get<std::string>().starts_with("SelfCrossPromo: ");
        EXPECT_GE(complaints, 1) << "the log says what was wrong";
    }
}

TEST_F(CrossPromoRunTest, ACachedDescriptorThatNoLongerReadsIsFetchedAfresh) {
    Menu("/files/five.json");
    folder_.Write("data/" + std::string(kDescriptor), "{\"Version\": 9, \"AppsList-Andr");
    TownRun again = Menu("/files/five.json");
    EXPECT_EQ(Cache()[kDescriptor], Served("five.json"));
    ExpectShowing(again, kFive);
}

TEST_F(CrossPromoRunTest, ASlowAnswerIsAwaitedAndARedirectOnTheSameSchemeIsFollowed) {
    TownRun slow = Menu("/slow/1/five.json");
    EXPECT_EQ(Names(Cache()), Pictures(5));
    ExpectShowing(slow, kFive);
    TownRun moved = Menu("/redirect/three.json");
    EXPECT_EQ(Names(Cache()), Pictures(3));
}

TEST_F(CrossPromoRunTest, AnEmptyListHidesThePromotion) {
    Menu("/files/five.json");
    TownRun empty = Menu("/files/empty.json");
    EXPECT_EQ(Names(Cache()), Pictures(0));
    EXPECT_FALSE(empty.LastDump(kPromoImage)["activeInHierarchy"].get<bool>());
    EXPECT_TRUE(empty.Urls().empty());
}

TEST_F(CrossPromoRunTest, WithShowAdsOffNothingShowsAndNothingIsWritten) {
    TownRun off = Menu("/files/five.json", kLookAndTap, {{"showAds", false}});
    EXPECT_TRUE(Cache().empty());
    EXPECT_FALSE(off.LastDump(kPromoImage)["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(fs::exists(dir_ / "requests.log")) << "no request either";
}

TEST_F(CrossPromoRunTest, OfflineAtTheFirstStartNothingIsStoredAndTheNextStartTriesAgain) {
    TownRun offline = Menu("/files/five.json", std::string("network off\n") + kLookAndTap);
    EXPECT_TRUE(Cache().empty());
    EXPECT_FALSE(offline.LastDump(kPromoImage)["activeInHierarchy"].get<bool>());
    ExpectShowing(Menu("/files/five.json"), kFive);
}

TEST_F(CrossPromoRunTest, TheSplashOnlyFillsTheCacheAndTheMenuShowsIt) {
    Json settings = Json::parse(testkit::ReadAll(fs::path(TOWN_SOURCE_DIR) / "data/settings.json"));
    settings["showAds"] = true;
    settings["crossPromoUrl"] = server_.URL("/files/five.json");
    settings["crossPromoTestHost"] = server_.Host();
    fs::path file = folder_.Write("splash.json", settings.dump());
    TownRun splash = testkit::PlayScript(dir_, "--settings " + testkit::Quote(file.string()),
                                         "frames 20\ndump CrossPromoCache\n");
    ASSERT_EQ(splash.status, 0) << splash.err;
    EXPECT_EQ(Names(Cache()), Pictures(5));
    server_.Stop();
    ExpectShowing(Menu("/files/five.json"), kFive);
}

}  // namespace
}  // namespace town
