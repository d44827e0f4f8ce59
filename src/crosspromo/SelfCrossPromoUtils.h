// The cross-promotion feed's records and its cache in the app's data folder:
//
//   Nimbus42_SelfCrossPromo.json   the last accepted descriptor, byte for byte as downloaded
//   SelfCrossPromo_<i>.png         the picture of item i of that descriptor's Items
//
// The descriptor is a JSON object:
//   {"Version": 3, "AppsList-Android": [{"AppTitle": "..", "IconUrl": "https://..",
//                                        "Id": "com.studio.app"}, ...]}
// Everything in it comes from outside, so it is checked whole before any of it is used: a
// store id must be a package name, an icon address https (or under the test host that the
// settings name), and texts and lists have caps. A descriptor is accepted whole or not at all.
#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Image.h"
#include "platform/Result.h"

namespace town {

struct AppItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;  // the app's store package identifier
    void Print() const;
};

struct CrossPromoDescriptor {
    int Version = 0;
    int AppsCount = 0;  // entries in the descriptor's list, this app's own included
    std::vector<AppItem> Items;
    void Print() const;
};

// Holds one button action; kept with the feed's records, not used further.
struct ItemContainer {
    std::string btnAction;
};

class SelfCrossPromoUtils {
  public:
    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_IOS = "-iOS";
    static constexpr const char* KEY_ANDROID = "-Android";

    static constexpr const char* kDescriptorFile = "Nimbus42_SelfCrossPromo.json";
    static constexpr const char* kPicturePrefix = "SelfCrossPromo_";

    // Caps on what a descriptor and its pictures may hold.
    static constexpr size_t kMaxDescriptorBytes = 256u << 10;
    static constexpr size_t kMaxItems = 64;
    static constexpr size_t kMaxTitleLength = 200;
    static constexpr size_t kMaxUrlLength = 2048;
    static constexpr size_t kMaxIdLength = 150;
    static constexpr size_t kMaxPictureBytes = 4u << 20;
    static constexpr int kMaxPictureSide = 2048;

    static std::filesystem::path GetSettingsFilePath();
    static bool ConfigFileExists();
    static std::filesystem::path GetImagePath(int index);
    // Where a picture waits until the whole new version has arrived.
    static std::filesystem::path GetStagedImagePath(int index);

    // Reads the file and decodes it (within the picture caps); absent when the file is
    // missing or does not decode, with a log line saying why.
    static std::optional<Image32> LoadPNG(const std::filesystem::path& path);
    // Checks downloaded picture bytes the way LoadPNG checks a file.
    static Result<Image32> DecodePicture(std::span<const uint8_t> bytes);
    // A sprite of the whole picture, its pivot at the centre, under a name of its own.
    static Sprite SpriteFromTex2d(const Image32& texture);
    // The sprite of cached picture `index`; empty when it cannot be loaded.
    static Sprite GetSprite(int index);

    // The descriptor parsed and checked; `ownId` (this app) is left out of Items but counted
    // in AppsCount. `testHost` is the settings' test host, "" when there is none.
    static Result<CrossPromoDescriptor> Parse(std::string_view json, std::string_view ownId,
                                              std::string_view testHost);

    // A store package name: two or more dot-separated parts, each a letter followed by
    // letters, digits or underscores.
    static bool IsPackageName(std::string_view id);
    // Percent-encodes everything but unreserved characters.
    static std::string UrlEncode(std::string_view text);
    // An https: address, or an http: or https: one under `testHost` (a loopback address
    // such as "http://127.0.0.1:8123" that the test settings name).
    static bool IsAllowedAddress(std::string_view url, std::string_view testHost);
    // A test host is only ever a loopback address: a setting never opens plain http to
    // the world.
    static bool IsLoopbackHost(std::string_view testHost);

    // The index of a cache picture file name ("SelfCrossPromo_3.png" gives 3), else -1.
    static int PictureIndex(std::string_view fileName);
    // Removes the cached pictures at or past `count` and any staged leftovers, found by
    // listing the data folder.
    static void RemovePicturesFrom(int count);
    // Removes only the staged leftovers of an update that did not finish.
    static void RemoveStagedPictures() { RemovePicturesFrom(std::numeric_limits<int>::max()); }
};

}  // namespace town
