// The checks the cross-promotion feed puts on what it downloads, and the screenshot names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "crosspromo/SelfCrossPromoUtils.h"
#include "device/GeneralScript.h"
#include "platform/services/Files.h"

namespace town {
namespace {

using Utils = SelfCrossPromoUtils;

TEST(CrossPromoUtilsTest, StoreIdsMustBePackageNamesAndAreEncodedForTheAddress) {
    struct Case {
        const char* id;
        bool ok;
    } cases[] = {
        {"com.studio.app", true}, {"com.Studio_2.app9", true},  {"app", false},
        {"com..app", false},      {".com.app", false},          {"com.app.", false},
        {"com.9app", false},      {"com.evil;rm -rf ~", false}, {"com.evil&x=1", false},
        {"com.evil/../x", false}, {"com.e%41", false},          {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::IsPackageName(c.id), c.ok) << c.id;
    EXPECT_EQ(Utils::UrlEncode("com.studio.app_1"), "com.studio.app_1");
    EXPECT_EQ(Utils::UrlEncode("a&b=c d#"), "a%26b%3Dc%20d%23");
}

TEST(CrossPromoUtilsTest, IconAddressesAreHttpsOrUnderTheLoopbackTestHost) {
    const std::string host = "http://127.0.0.1:8123";
    struct Case {
        const char* url;
        const char* testHost;
        bool ok;
    } cases[] = {
        {"https://cdn.example.com/a.png", "", true},
        {"http://cdn.example.com/a.png", "", false},
        {"ftp://cdn.example.com/a.png", "", false},
        {"https:///a.png", "", false},
        {"https://cdn.example.com/a b.png", "", false},
        {"http://127.0.0.1:8123/files/a.png", host.c_str(), true},
        {"http://127.0.0.1:8123", host.c_str(), true},
        {"http://127.0.0.1:81234/a.png", host.c_str(), false},  // another port
        {"http://127.0.0.1:8123@evil.example.com/", host.c_str(), false},
        {"http://127.0.0.1:8123/a.png", "", false},
        {"http://evil.example.com/a.png", "http://evil.example.com", false},  // not loopback
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::IsAllowedAddress(c.url, c.testHost), c.ok) << c.url;
}

TEST(CrossPromoUtilsTest, ParsingDropsThisAppButCountsItAndRefusesTheWholeOfABadList) {
    auto desc = Utils::Parse(R"({"Version": 7, "AppsList-Android": [
        {"AppTitle": "A", "IconUrl": "https://x.example.com/a.png", "Id": "com.a.app"},
        {"AppTitle": "Us", "IconUrl": "https://x.example.com/u.png", "Id": "com.town.us"}],
        "AppsList-iOS": []})",
                             "com.town.us", "");
    ASSERT_TRUE(desc) << desc.error().message;
    EXPECT_EQ(desc->Version, 7);
    EXPECT_EQ(desc->AppsCount, 2);
    ASSERT_EQ(desc->Items.size(), 1u);
    EXPECT_EQ(desc->Items[0].Id, "com.a.app");

    const char* bad[] = {
        R"({"Version": 1})",
        R"({"Version": "1", "AppsList-Android": []})",
        R"({"Version": 1.5, "AppsList-Android": []})",
        R"({"Version": 99999999999, "AppsList-Android": []})",
        R"({"Version": 1, "AppsList-Android": [{"AppTitle": "A", "Id": "com.a.b"}]})",
        R"({"Version": 1, "AppsList-Android": [7]})",
        R"({"Version": 1, "AppsList-Android": [{"AppTitle": "A\u0007", "IconUrl": "https://x.example.com/a.png", "Id": "com.a.b"}]})",
        R"([1, 2])",
        R"({"Version": 1, "AppsList-Android": [)",
    };
    for (const char* json : bad) EXPECT_FALSE(Utils::Parse(json, "com.town.us", "")) << json;
}

TEST(CrossPromoUtilsTest, OnlyThePicturesPastTheListAndStagedLeftoversAreRemoved) {
    auto dir = std::filesystem::temp_directory_path() /
               ("town-crosspromo-utils-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Files::Set(std::make_unique<Files>(dir));
    for (const char* name : {"SelfCrossPromo_0.png", "SelfCrossPromo_1.png", "SelfCrossPromo_7.png",
                             "SelfCrossPromo_2.png.new", "SelfCrossPromo_x.png", "other.png",
                             "Nimbus42_SelfCrossPromo.json"})
        ASSERT_TRUE(Files::WriteText(dir / name, "x"));
    Utils::RemovePicturesFrom(1);
    auto left = Files::List(dir);
    ASSERT_TRUE(left);
    EXPECT_EQ(*left,
              (std::vector<std::string>{"Nimbus42_SelfCrossPromo.json", "SelfCrossPromo_0.png",
                                        "SelfCrossPromo_x.png", "other.png"}));
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotNameTest, ScreenshotNamesAreZeroPaddedDateTimesThatNeverCollide) {
    std::tm november{};  // 1 November 2026, 01:02:03
    november.tm_year = 126, november.tm_mon = 10, november.tm_mday = 1;
    november.tm_hour = 1, november.tm_min = 2, november.tm_sec = 3;
    std::tm january = november;  // 11 January 2026, 01:02:03
    january.tm_mon = 0, january.tm_mday = 11;
    EXPECT_EQ(GeneralScript::FileNameByDate(november), "20261101_010203");
    EXPECT_EQ(GeneralScript::FileNameByDate(january), "20260111_010203");
    std::tm late = november;  // 23:59:59 sorts after 01:02:03
    late.tm_hour = 23, late.tm_min = 59, late.tm_sec = 59;
    EXPECT_LT(GeneralScript::FileNameByDate(november), GeneralScript::FileNameByDate(late));
}

}  // namespace
}  // namespace town
