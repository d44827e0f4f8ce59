// Device, memory, network, files, pictures, remote settings and analytics services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Trace.h"
#include "platform/services/AdFill.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Memory.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Services.h"

namespace town {
namespace {
namespace fs = std::filesystem;

// A fresh data folder per test, with every service back at its default around it.
class ServicesFixture : public ::testing::Test {
  protected:
    // Starts from default services, then points Files at a folder of its own, so what a test reads
    // back through Files or finds on disk was written by that test. The log counts are cleared
    // because some tests compare them with absolute numbers.
    void SetUp() override {
        Services::Reset();
        char pattern[] = "/tmp/town-services-XXXXXX";
        // mkdtemp fills in the X's in place, so pattern has to be a writable array and not a
        // pointer to a literal. If it fails, the assertion leaves SetUp before Files is set, and
        // googletest skips the test body.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Files::Set(std::make_unique<Files>(dir));
        Log::ResetCounts();
    }
    // The services go back to their defaults before the folder is deleted, so the Files object
    // made for it is no longer the current one. The error_code overload reports a failed removal
    // without throwing, so leftovers do not fail the test.
    void TearDown() override {
        Services::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    // googletest builds a new fixture object for each test, so the recorder starts empty and tests
    // can expect exact event counts.
    TraceRecorder trace;
};

// The one reset (run after every test) puts back the ad fill with the other services.
TEST(ServicesReset, PutsBackASwitchedOffAdNetworkAndAFakeDevice) {
    AdFill::Set("admob", "banner", false);
    Device::Set(std::make_unique<FakeDevice>());
    Services::Reset();
    EXPECT_TRUE(AdFill::Fills("admob", "banner"));
    // Checking the type of the current device needs no pointer to the fake, whose ownership went
    // to Device in the Set call.
    EXPECT_EQ(dynamic_cast<FakeDevice*>(&Device::Get()), nullptr);
}

// Device ----------------------------------------------------------------------------------

using DeviceTest = ServicesFixture;

TEST_F(DeviceTest, OpensOnlyHttpsAndStoreAddresses) {
    auto fake = std::make_unique<FakeDevice>();
    // The reference is taken before the move. Moving the unique_ptr hands over ownership but
    // leaves the object where it is, so the test can still inspect the fake until another device
    // is set.
    FakeDevice& device = *fake;
    Device::Set(std::move(fake));

    const char* refused[] = {
        "http://example.com/",             // not encrypted
        "file:///etc/passwd",              // local file
        "javascript:alert(1)",             // script
        "; rm -rf ~ #",                    // shell-looking text
        "https://example.com/$(id) `id`",  // shell marks with spaces and backticks
        "https://exa mple.com/",           // space
        "https://example.com/\n",          // control character
        "https://example.com/%zz",         // broken escape
        "https://",                        // no host
        "https:///path",                   // no host
        "market:details?id=x",             // store scheme without //
        "",
    };
    for (const char* url : refused) {
        // The count is read again for each address, so every refusal has to add exactly one
        // warning, and a missing one cannot be hidden by a double one elsewhere.
        int warnings = Log::Count(LogLevel::Warning);
        EXPECT_FALSE(Device::Get().OpenURL(url)) << url;
        EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1) << url;
    }
    // A refused address must stop before both the device and the trace, so neither holds any of
    // the entries above.
    EXPECT_TRUE(device.openedURLs.empty());
    EXPECT_TRUE(trace.Of("url").empty());

    // These mark the other side of the rules: the scheme matches in any letter case, a well-formed
    // escape such as %20 passes where %zz did not, and a fragment is allowed.
    const char* accepted[] = {
        "https://play.google.com/store/apps/details?id=com.town.other",
        "market://details?id=com.town.other",
        "HTTPS://example.com/a%20b#top",
    };
    for (const char* url : accepted) EXPECT_TRUE(Device::Get().OpenURL(url)) << url;
    ASSERT_EQ(device.openedURLs.size(), 3u);
    EXPECT_EQ(device.openedURLs[1], "market://details?id=com.town.other");
    auto urls = trace.Of("url");
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0]["url"], accepted[0]);
}

// Toast time advances only by the seconds passed to Tick, so the test needs no waiting. A toast is
// gone once the sum reaches its duration: 1.9 still shows it, 1.9 + 0.1 = 2.0 ends it.
TEST_F(DeviceTest, ToastRunsOnRealTimeAndIsReplacedByTheNextOne) {
    Device& device = Device::Get();
    device.ShowToast("MAX SDK Initialized");
    ASSERT_TRUE(device.CurrentToast());
    device.Tick(1.9);
    ASSERT_TRUE(device.CurrentToast());
    EXPECT_EQ(device.CurrentToast()->text, "MAX SDK Initialized");
    device.Tick(0.1);
    EXPECT_FALSE(device.CurrentToast());

    device.ShowToast("first");
    device.ShowToast("Sorry,No Video Available", true);
    // 3.4 seconds is past the 2 seconds of a normal toast, so the text still being there shows
    // that the second toast runs on its own 3.5 seconds. When it ends nothing is showing, so the
    // replaced toast was dropped and not queued.
    device.Tick(3.4);
    ASSERT_TRUE(device.CurrentToast());
    EXPECT_EQ(device.CurrentToast()->text, "Sorry,No Video Available");
    device.Tick(0.1);
    EXPECT_FALSE(device.CurrentToast());

    auto toasts = trace.Of("toast");
    // Each ShowToast call is traced, including the one that was replaced at once, which is why the
    // long toast sits at index 2.
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts[0]["duration"], 2.0);
    EXPECT_EQ(toasts[2]["text"], "Sorry,No Video Available");
    EXPECT_EQ(toasts[2]["duration"], 3.5);
}

TEST_F(DeviceTest, QuitAndVibrateAreTraced) {
    EXPECT_FALSE(Device::Get().QuitRequested());
    Device::Get().Vibrate();
    // Quit returns to its caller and leaves a request that QuitRequested reports, so the checks
    // after it still run.
    Device::Get().Quit();
    EXPECT_TRUE(Device::Get().QuitRequested());
    // events() holds every kind of event in call order. Exactly two entries also means that
    // reading QuitRequested traces nothing.
    ASSERT_EQ(trace.events().size(), 2u);
    EXPECT_EQ(trace.events()[0]["ev"], "vibrate");
    EXPECT_EQ(trace.events()[1]["ev"], "quit");
}

TEST_F(DeviceTest, ShareCopiesThePictureWithItsTextIntoTheShareFolder) {
    Device::Set(std::make_unique<DesktopDevice>(false));
    fs::path picture = dir / "Fennwick" / "TempImages2024_935.png";
    ASSERT_TRUE(Files::WriteText(picture, "png bytes"));

    ASSERT_TRUE(Device::Get().Share(picture, "Play with me!"));
    // The copy keeps only the file name, without the picture's parent folder. The text goes into a
    // second file named by adding .txt to the whole name, so the picture's own extension stays in
    // it.
    EXPECT_EQ(*Files::ReadText(dir / "share" / "TempImages2024_935.png"), "png bytes");
    EXPECT_EQ(*Files::ReadText(dir / "share" / "TempImages2024_935.png.txt"), "Play with me!");
    auto shares = trace.Of("share");
    ASSERT_EQ(shares.size(), 1u);
    // The traced path is relative to the data folder, so it does not change with the random name
    // of the temporary folder.
    EXPECT_EQ(shares[0]["file"], "Fennwick/TempImages2024_935.png");
    EXPECT_EQ(shares[0]["text"], "Play with me!");
    // With no share sheet on the desktop, a toast says where the picture went.
    ASSERT_TRUE(Device::Get().CurrentToast());
    EXPECT_NE(Device::Get().CurrentToast()->text.find((dir / "share").string()), std::string::npos);

    // Sharing again replaces the copy; sharing a missing file fails and shares nothing.
    ASSERT_TRUE(Files::WriteText(picture, "newer"));
    // An empty text is accepted, and the existing copy in the share folder does not make the call
    // fail.
    ASSERT_TRUE(Device::Get().Share(picture, ""));
    EXPECT_EQ(*Files::ReadText(dir / "share" / "TempImages2024_935.png"), "newer");
    Status missing = Device::Get().Share(dir / "nothing.png", "x");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("nothing.png"), std::string::npos);
    // Two successful shares were traced. The failed one adds no event, so a trace entry means that
    // the share went through.
    EXPECT_EQ(trace.Of("share").size(), 2u);
}

// Memory ----------------------------------------------------------------------------------

constexpr const char* kMeminfo =
    "MemTotal:        3921452 kB\n"
    "MemFree:          112340 kB\n"
    "MemAvailable:     999000 kB\n"
    "Buffers:           52340 kB\n";

using MemoryTest = ServicesFixture;

TEST_F(MemoryTest, ParsesMeminfo) {
    // Lines are picked by their label: MemFree and Buffers are in the text too, and neither may
    // end up in the result.
    auto info = Memory::ParseMeminfo(kMeminfo);
    ASSERT_TRUE(info) << info.error().message;
    EXPECT_EQ(info->totalKb, 3921452);
    EXPECT_EQ(info->availableKb, 999000);

    // Each entry breaks one rule and names the word its error must contain: a missing label, a
    // unit other than kB, a value that is no number. Empty text lacks both labels, and MemTotal is
    // the one expected in the message.
    struct Bad {
        const char* text;
        const char* mentions;
    } bad[] = {
        {"MemTotal: 100 kB\nMemFree: 50 kB\n", "MemAvailable"},
        {"MemTotal: 100 kB\nMemAvailable: 50 MB\n", "kB"},
        {"MemTotal: 100 kB\nMemAvailable: lots kB\n", "MemAvailable"},
        {"MemAvailable: 50 kB\n", "MemTotal"},
        {"", "MemTotal"},
    };
    for (const auto& b : bad) {
        auto r = Memory::ParseMeminfo(b.text);
        ASSERT_FALSE(r) << b.text;
        EXPECT_NE(r.error().message.find(b.mentions), std::string::npos) << r.error().message;
    }
}

TEST_F(MemoryTest, ProcMemoryReadsItsFile) {
    ASSERT_TRUE(Files::WriteText(dir / "meminfo", kMeminfo));
    ProcMemory memory(dir / "meminfo");
    EXPECT_EQ(*memory.AvailableKb(), 999000);
    EXPECT_EQ(*memory.TotalMb(), 3829);  // 3921452 / 1024, rounded down

    // Constructing with a path that does not exist is no error by itself. The failure comes from
    // the read and names the file.
    ProcMemory missing(dir / "absent");
    auto r = missing.AvailableKb();
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.find("absent"), std::string::npos);

    // The real file reports size 0 yet has content.
    auto real = ProcMemory().AvailableKb();
    ASSERT_TRUE(real) << real.error().message;
    // The amount depends on the machine running the test, so only its sign can be checked.
    EXPECT_GT(*real, 0);
}

// Network ---------------------------------------------------------------------------------

TEST(NetworkTest, SimulatedPingIsAnsweredAtTheNextTick) {
    // StartPing returns a handle that the caller keeps and polls: isDone stays false until a Tick
    // fills in the result. The 119 is reported as the time but not waited for, since a single Tick
    // completes the ping.
    SimulatedNetwork net;
    net.SetPingTime(119);
    auto ping = net.StartPing("8.8.8.8");
    EXPECT_FALSE(ping->isDone);
    net.Tick();
    EXPECT_TRUE(ping->isDone);
    EXPECT_EQ(ping->time, 119);

    net.SetOnline(false);
    EXPECT_FALSE(net.IsReachable());
    // Offline pings still finish, with -1 as their time, so code polling isDone gets an answer and
    // is not left waiting.
    auto offline = net.StartPing("8.8.8.8");
    net.Tick();
    EXPECT_TRUE(offline->isDone);
    EXPECT_EQ(offline->time, -1);

    // A negative round-trip time loses pings: they never finish.
    net.SetOnline(true);
    net.SetPingTime(-1);
    auto lost = net.StartPing("8.8.8.8");
    net.Tick();
    // Restoring a normal time must not revive the ping. It was lost at the earlier Tick, and later
    // settings apply to later pings.
    net.SetPingTime(20);
    net.Tick();
    EXPECT_FALSE(lost->isDone);
}

// Files -----------------------------------------------------------------------------------

using FilesTest = ServicesFixture;

TEST_F(FilesTest, ChildPathRefusesNamesThatLeaveTheFolder) {
    // Some of these would stay inside the folder, such as "./a", "a/" and "a//b", but they are
    // refused as well: only plain names joined by single slashes pass. A backslash is refused even
    // where the platform allows it in file names.
    const char* refused[] = {"",    "..", "../x", "a/../../x", "/etc/passwd",
                             "./a", "a/", "a//b", "a\\..\\b"};
    for (const char* name : refused) EXPECT_FALSE(Files::ChildPath("/data", name)) << name;
    // The length is given explicitly because a string_view made from the literal alone would stop
    // at the zero byte and see just "a".
    EXPECT_FALSE(Files::ChildPath("/data", std::string_view("a\0b", 3)));

    EXPECT_EQ(*Files::ChildPath("/data", "SelfCrossPromo_0.png"), "/data/SelfCrossPromo_0.png");
    EXPECT_EQ(*Files::ChildPath("/data", "icons/a.png"), "/data/icons/a.png");
    // Only a whole path part equal to ".." is refused. A name that merely begins with two dots is
    // an ordinary file name.
    EXPECT_TRUE(Files::ChildPath("/data", "..hidden"));
}

TEST_F(FilesTest, WriteReadListAndRemove) {
    EXPECT_EQ(Files::Get().CacheDir(), dir / "cache");
    fs::path file = dir / "a" / "b" / "c.json";
    // The folders a and a/b do not exist yet, so the write has to create them. The second write
    // replaces the content and does not append to it.
    ASSERT_TRUE(Files::WriteText(file, "one"));
    ASSERT_TRUE(Files::WriteText(file, "two"));
    EXPECT_EQ(*Files::ReadText(file), "two");
    // No temporary file may stay beside the target after a write. It would also turn up in the
    // listing below, which expects exactly two names.
    EXPECT_FALSE(Files::Exists(dir / "a" / "b" / "c.json.tmp"));

    ASSERT_TRUE(Files::WriteText(dir / "a" / "b" / "a.txt", ""));
    auto names = Files::List(dir / "a" / "b");
    ASSERT_TRUE(names);
    // a.txt was written last but comes first, so the list is ordered by name. Entries are bare
    // names without the folder, and a file with empty content still counts.
    EXPECT_EQ(*names, (std::vector<std::string>{"a.txt", "c.json"}));

    ASSERT_TRUE(Files::Remove(file));
    // Removing a file that is absent succeeds, so callers need no check beforehand. Reading it, in
    // contrast, is an error that names the file.
    ASSERT_TRUE(Files::Remove(file));  // already gone
    auto gone = Files::ReadBytes(file);
    ASSERT_FALSE(gone);
    EXPECT_NE(gone.error().message.find("c.json"), std::string::npos);
    EXPECT_FALSE(Files::List(dir / "nowhere"));
    EXPECT_FALSE(Files::ReadBytes(dir / "a"));  // a folder
}

// Pictures --------------------------------------------------------------------------------

TEST(PngTest, RoundTripKeepsEveryPixel) {
    Image32 image{3, 2, {}};
    // Pixels run row by row from the top left, three to a row here. The fourth has alpha 0 but
    // keeps its colour 10, 20, 30, so the round trip may neither clear nor premultiply transparent
    // pixels.
    image.rgba = {Image32::Pack(255, 0, 0),    Image32::Pack(0, 255, 0),
                  Image32::Pack(0, 0, 255),    Image32::Pack(10, 20, 30, 0),
                  Image32::Pack(1, 2, 3, 128), Image32::Pack(255, 255, 255)};
    auto png = Png::Encode(image);
    ASSERT_TRUE(png) << png.error().message;
    auto back = Png::Decode(*png);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, image.rgba);
    // Column 2 of row 0 is the third pixel, pure blue. Red is in the highest byte and alpha in the
    // lowest, and Pack fills in 255 when no alpha is given, hence 0x0000FFFF.
    EXPECT_EQ(back->At(2, 0), 0x0000FFFFu);
}

TEST(PngTest, DecodeRefusesWhatIsNotASanePng) {
    std::string text = "<html>not found</html>";
    EXPECT_FALSE(
        Png::Decode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));

    // A valid picture cut short, and a header claiming 100000 x 100000 pixels.
    auto png = Png::Encode(Image32{2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)});
    ASSERT_TRUE(png);
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes hold a complete header plus
    // 7 bytes of the next chunk. The size can be read, but no pixel data follows.
    std::vector<uint8_t> cut(png->begin(), png->begin() + 40);
    EXPECT_FALSE(Png::Decode(cut));
    // Width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte
    // type, and height follows at 20. The header checksum is left as it was, yet the error must
    // name the size, so the size has to be reported regardless of the checksum.
    std::vector<uint8_t> huge = *png;
    const uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};  // 100000, big-endian
    std::copy(side, side + 4, huge.begin() + 16);      // width
    std::copy(side, side + 4, huge.begin() + 20);      // height
    auto r = Png::Decode(huge);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.find("100000x100000"), std::string::npos);
}

TEST(ScreenTest, CaptureNeedsARenderer) {
    EXPECT_FALSE(Screen::Capture());
    Screen::SetCaptureFunction([] { return Image32{1, 1, {0x11223344u}}; });
    auto shot = Screen::Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->rgba[0], 0x11223344u);
    // Screen keeps the function between calls and this test has no fixture to clear it, so null
    // restores the state that the first check expects.
    Screen::SetCaptureFunction(nullptr);
}

// Remote settings -------------------------------------------------------------------------

using RemoteSettingsTest = ServicesFixture;

TEST_F(RemoteSettingsTest, TypedReadsWithDefaultsAndOneWarningForAWrongType) {
    RemoteSettings settings;
    ASSERT_TRUE(settings.LoadText(
        R"({"updateCounter": 3, "showAds": true, "RamAvailability": "false",
            "ratio": 0.25, "big": 3000000000, "list": [1]})",
        "test"));
    EXPECT_EQ(settings.GetInt("updateCounter", 0), 3);
    EXPECT_TRUE(settings.GetBool("showAds", false));
    EXPECT_EQ(settings.GetString("RamAvailability", "true"), "false");
    EXPECT_FLOAT_EQ(settings.GetFloat("ratio", 1), 0.25f);
    // Reading a whole number as a float or as text counts as a conversion, not as a wrong type, so
    // neither read may warn.
    EXPECT_FLOAT_EQ(settings.GetFloat("updateCounter", 0), 3.0f);
    EXPECT_EQ(settings.GetString("updateCounter", ""), "3");

    EXPECT_FALSE(settings.Has("LovinID"));
    EXPECT_EQ(settings.GetString("LovinID", "key-default"), "key-default");
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    // Missing keys give their default silently. This has to be checked before the wrong-type reads
    // below, which add warnings.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);

    // Wrong types give the default, with one warning per key however often it is read.
    EXPECT_FALSE(settings.GetBool("RamAvailability", false));
    EXPECT_TRUE(settings.GetBool("RamAvailability", true));
    // A fraction is not cut down to a whole number: 0.25 gives the default 9, not 0.
    EXPECT_EQ(settings.GetInt("ratio", 9), 9);
    EXPECT_EQ(settings.GetInt("big", -1), -1);  // does not fit 32 bits
    EXPECT_EQ(settings.GetString("list", "d"), "d");
    // Five reads went wrong but on four keys: RamAvailability twice, then ratio, big and list once
    // each.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 4);
    auto logs = trace.Of("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs[0]["text"].get<std::string>().find("RamAvailability"), std::string::npos);
}

TEST_F(RemoteSettingsTest, ScriptValuesParseAsJsonOrStayText) {
    RemoteSettings settings;
    settings.SetValue("updateCounter", "12");
    settings.SetValue("showAds", "true");
    settings.SetValue("LovinID", "abc-DEF_123");
    // The inner quotes make this a JSON string, so it reads as the text 12 and not as a number.
    // That is why GetInt falls back to -1 below, while the unquoted "12" above gives 12.
    settings.SetValue("quoted", "\"12\"");
    settings.SetValue("Internet", "false");
    settings.SetValue("ratio", "1.50");
    EXPECT_EQ(settings.GetInt("updateCounter", 0), 12);
    EXPECT_TRUE(settings.GetBool("showAds", false));
    // This text is not valid JSON, so it is kept unchanged as a string and is no error.
    EXPECT_EQ(settings.GetString("LovinID", ""), "abc-DEF_123");
    EXPECT_EQ(settings.GetString("quoted", ""), "12");
    EXPECT_EQ(settings.GetInt("quoted", -1), -1);
    EXPECT_EQ(settings.GetString("Internet", "true"), "false");
    EXPECT_EQ(settings.GetString("ratio", ""), "1.50");  // as written
    EXPECT_FLOAT_EQ(settings.GetFloat("ratio", 0), 1.5f);
}

TEST_F(RemoteSettingsTest, BadFileIsAnErrorNamingItAndKeepsTheOldValues) {
    RemoteSettings settings;
    // Serves as a marker: the same settings object goes through all the failing loads, and this
    // value has to survive each of them.
    settings.SetValue("showAds", "true");
    // The cases fail at different stages: a syntax error on the third line, valid JSON whose top
    // level is an array, an empty file and no file. Each message must contain both the full path
    // and the detail given here.
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* mentions;
    } cases[] = {
        {"broken.json", "{\n  \"showAds\": true,\n  oops\n}", "line 3"},
        {"list.json", "[1, 2]", "object"},
        {"empty.json", "", "end of input"},
        {"absent.json", nullptr, "absent.json"},
    };
    for (const auto& c : cases) {
        fs::path file = dir / c.name;
        if (c.text) {
            ASSERT_TRUE(Files::WriteText(file, c.text));
        }
        Status s = settings.LoadFile(file);
        ASSERT_FALSE(s) << c.name;
        EXPECT_NE(s.error().message.find(file.string()), std::string::npos) << s.error().message;
        EXPECT_NE(s.error().message.find(c.mentions), std::string::npos) << s.error().message;
        EXPECT_TRUE(settings.GetBool("showAds", false)) << c.name;
    }
    // With false as the second argument a missing file is accepted, whereas the same path was an
    // error in the loop.
    EXPECT_TRUE(settings.LoadFile(dir / "absent.json", false));

    ASSERT_TRUE(Files::WriteText(dir / "good.json", R"({"OpenAppads": true})"));
    ASSERT_TRUE(settings.LoadFile(dir / "good.json"));
    EXPECT_TRUE(settings.GetBool("OpenAppads", false));
    EXPECT_FALSE(settings.Has("showAds"));  // a load replaces the whole set
}

// Analytics -------------------------------------------------------------------------------

using AnalyticsTest = ServicesFixture;

TEST_F(AnalyticsTest, EventsOfEachServiceGoToTraceAndFile) {
    // The event file is looked for in the fixture's folder, which SetUp has already given to
    // Files.
    Analytics::Set(std::make_unique<FileAnalytics>());
    Analytics& a = Analytics::Get();
    a.CustomEvent("Self Retention", {{"AssignAdIds", "1.5"}});
    a.LogEvent("ad_impression", {{"ad_platform", "admob"},
                                 {"ad_source", "admob"},
                                 {"ad_unit_name", ""},
                                 {"ad_format", "banner"},
                                 {"value", 0.002},
                                 {"currency", "USD"}});
    // The enum values are turned into their names in the event, "Show" and "Interstitial", while
    // the SDK name and the placement are passed on as written.
    a.AdEvent(Analytics::AdAction::Show, Analytics::AdType::Interstitial, "Applovin", "AL");
    a.AdImpression("AppLovin", {{"revenue", 0.01}});

    auto events = trace.Of("analytics");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["service"], "engine");
    EXPECT_EQ(events[0]["params"]["AssignAdIds"], "1.5");
    EXPECT_EQ(events[1]["service"], "mobile");
    // The keys are collected one by one to check their order, which must be the order of the call.
    // Sorting by name would put ad_format first and value last.
    std::vector<std::string> order;
    for (auto it = events[1]["params"].begin(); it != events[1]["params"].end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "value", "currency"}));
    EXPECT_EQ(events[2]["service"], "game");
    EXPECT_EQ(events[2]["name"], "ad_event");
    EXPECT_EQ(events[2]["params"], TraceJson({{"action", "Show"},
                                              {"adType", "Interstitial"},
                                              {"sdkName", "Applovin"},
                                              {"placement", "AL"}}));
    // The network name given as a separate argument is merged into the same params object as the
    // caller's own entries.
    EXPECT_EQ(events[3]["params"]["network"], "AppLovin");
    EXPECT_EQ(events[3]["params"]["revenue"], 0.01);

    // The file is read while the analytics service is still in place, so each event must have
    // reached the file by the time its call returned, without waiting for the service to be
    // destroyed.
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    std::vector<TraceJson> lines;
    while (std::getline(in, line)) lines.push_back(TraceJson::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    // The time differs from run to run, so only its presence is checked. Name and params must
    // equal the traced event at the same index, which also fixes the order of the lines.
    EXPECT_TRUE(lines[0].contains("time"));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]["name"], events[i]["name"]);
        EXPECT_EQ(lines[i]["params"], events[i]["params"]);
    }
}

}  // namespace
}  // namespace town
