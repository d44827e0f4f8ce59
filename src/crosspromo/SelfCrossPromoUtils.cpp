/*
 * Checks the promotion feed's text and picture bytes before they become records and sprites, and
 * names and tidies the cache files behind them. Parse stops at the first rule an entry breaks and
 * returns an error in place of a partial descriptor. Pictures go through DecodePicture whether
 * they come from a download or from the cache. An item's position in Items is also the number in
 * its picture's file name, so a change to the order or filtering of Items changes which picture
 * belongs to which app. The only state kept here is the counter that names sprites.
 */
#include "crosspromo/SelfCrossPromoUtils.h"

#include <cctype>
#include <charconv>

#include "platform/DataFile.h"
#include "platform/Json.h"
#include "platform/Limits.h"
#include "platform/Log.h"
#include "platform/services/Files.h"

namespace town {
namespace fs = std::filesystem;

namespace {

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold for
// bytes of 0x80 and up. An empty prefix matches everything.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// A text field of an app entry: a string of at most `cap` bytes without control characters.
Result<std::string> TextField(const Json& app, const char* key, size_t cap, size_t index) {
    std::string where = "app " + std::to_string(index) + " \"" + key + "\"";
    auto it = app.find(key);
    // A missing key and a value of another type fail alike, so get_ref below is reached only with
    // a string.
    if (it == app.end() || !it->is_string()) return Error{where + " is not a string"};
    const std::string& text = it->get_ref<const std::string&>();
    if (text.size() > cap)
        return Error{where + " is longer than " + std::to_string(cap) + " bytes"};
    // The cast puts bytes of 0x80 and up above the space, so UTF-8 titles pass while tabs, line
    // breaks and DEL are refused.
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f)
            return Error{where + " holds a control character"};
    return text;
}

int sprites = 0;  // names the sprites made from pictures, each new

}  // namespace

void AppItem::Print() const {
    Log::Info("Title: " + AppTitle + ", icon url: " + IconUrl + ", id: " + Id);
}

void CrossPromoDescriptor::Print() const {
    Log::Info("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}

fs::path SelfCrossPromoUtils::GetSettingsFilePath() {
    return Files::Get().DataDir() / kDescriptorFile;
}

bool SelfCrossPromoUtils::ConfigFileExists() {
    return Files::Exists(GetSettingsFilePath());
}

fs::path SelfCrossPromoUtils::GetImagePath(int index) {
    return Files::Get().DataDir() / (kPicturePrefix + std::to_string(index) + ".png");
}

fs::path SelfCrossPromoUtils::GetStagedImagePath(int index) {
    fs::path p = GetImagePath(index);
    // Appended to the file name itself, giving "SelfCrossPromo_3.png.new". As that no longer ends
    // in ".png", PictureIndex does not take a staged file for a cached picture.
    p += ".new";
    return p;
}

Result<Image32> SelfCrossPromoUtils::DecodePicture(std::span<const uint8_t> bytes) {
    // The byte cap comes before decoding, so an oversized body costs no decoding work. The side
    // cap needs the decoded size; exactly 2048 pixels still passes.
    if (bytes.size() > kMaxPictureBytes)
        return Error{"picture larger than " + std::to_string(kMaxPictureBytes) + " bytes"};
    auto image = Png::Decode(bytes);
    if (!image) return image.error();
    if (image->width > kMaxPictureSide || image->height > kMaxPictureSide)
        return Error{"picture of " + std::to_string(image->width) + "x" +
                     std::to_string(image->height) + " pixels, more than " +
                     std::to_string(kMaxPictureSide) + " a side"};
    return image;
}

std::optional<Image32> SelfCrossPromoUtils::LoadPNG(const fs::path& path) {
    // A picture not cached yet is an ordinary case and returns without a log line; read and decode
    // failures below are logged.
    if (!Files::Exists(path)) return std::nullopt;
    auto bytes = Files::ReadBytes(path, kMaxPictureBytes);
    if (!bytes) {
        Log::Warning("SelfCrossPromo: " + bytes.error().message);
        return std::nullopt;
    }
    auto image = DecodePicture(*bytes);
    if (!image) {
        Log::Warning("SelfCrossPromo: " + path.filename().string() + ": " + image.error().message);
        return std::nullopt;
    }
    return std::move(*image);
}

Sprite SelfCrossPromoUtils::SpriteFromTex2d(const Image32& texture) {
    // The counter rises before use, so names run "SelfCrossPromo#1", "#2" and so on. Loading the
    // same picture twice gives two names, which keeps a replaced picture from sharing the name of
    // the old one.
    return Assets::AddSprite("SelfCrossPromo#" + std::to_string(++sprites), texture, {0.5f, 0.5f});
}

Sprite SelfCrossPromoUtils::GetSprite(int index) {
    std::optional<Image32> picture = LoadPNG(GetImagePath(index));
    return picture ? SpriteFromTex2d(*picture) : Sprite();
}

Result<CrossPromoDescriptor> SelfCrossPromoUtils::Parse(std::string_view json,
                                                        std::string_view ownId,
                                                        std::string_view testHost) {
    // Checked before parsing, so the parser does not work through a text past the cap; the nesting
    // limit then bounds its depth.
    if (json.size() > kMaxDescriptorBytes)
        return Error{"descriptor larger than " + std::to_string(kMaxDescriptorBytes) + " bytes"};
    auto parsed = ParseJsonText<Json>(json, "descriptor", limits::kMaxNesting);
    if (!parsed) return parsed.error();
    const Json& root = *parsed;
    if (!root.is_object()) return Error{"descriptor is not a JSON object"};
    CrossPromoDescriptor desc;
    auto version = root.find(KEY_VERSION);
    if (version == root.end() || !version->is_number_integer())
        return Error{std::string("\"") + KEY_VERSION + "\" is not a whole number"};
    // Read as 64 bits first: 2147483648 is then refused here instead of changing its value when
    // narrowed to int.
    auto v = version->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX)
        return Error{std::string("\"") + KEY_VERSION + "\" does not fit 32 bits"};
    desc.Version = static_cast<int>(v);
    std::string listKey = std::string(KEY_APPLIST) + KEY_ANDROID;
    auto list = root.find(listKey);
    if (list == root.end() || !list->is_array()) return Error{"\"" + listKey + "\" is not a list"};
    if (list->size() > kMaxItems)
        return Error{"\"" + listKey + "\" has more than " + std::to_string(kMaxItems) + " apps"};
    // Taken from the raw list, before this app's own entry is skipped, so AppsCount can be one or
    // more above Items.size().
    desc.AppsCount = static_cast<int>(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& app = (*list)[i];
        if (!app.is_object()) return Error{"app " + std::to_string(i) + " is not an object"};
        auto title = TextField(app, "AppTitle", kMaxTitleLength, i);
        if (!title) return title.error();
        auto icon = TextField(app, "IconUrl", kMaxUrlLength, i);
        if (!icon) return icon.error();
        auto id = TextField(app, "Id", kMaxIdLength, i);
        if (!id) return id.error();
        std::string where = "app " + std::to_string(i);
        if (!IsPackageName(*id)) return Error{where + " \"Id\" is not a package name"};
        if (!IsAllowedAddress(*icon, testHost))
            return Error{where + " \"IconUrl\" is not an https: address"};
        // Skipped only after its fields are checked, so a bad entry for this app still rejects the
        // descriptor. Skipping closes the gap: a list of A, this app, B gives Items A, B, and B's
        // picture is number 1, not 2.
        if (*id == ownId) continue;
        desc.Items.push_back({std::move(*title), std::move(*icon), std::move(*id)});
    }
    return desc;
}

bool SelfCrossPromoUtils::IsPackageName(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    int parts = 0;
    size_t start = 0;
    // The bound includes id.size() so that a trailing dot is seen: "com.app." leaves start at the
    // end, the part is empty and the id is refused. After a last part without a dot, start is one
    // past the size and the loop ends.
    while (start <= id.size()) {
        size_t end = id.find('.', start);
        if (end == std::string_view::npos) end = id.size();
        std::string_view part = id.substr(start, end - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
        for (char c : part)
            if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                  (c >= 'A' && c <= 'Z')))
                return false;
        ++parts;
        start = end + 1;
    }
    // "com.studio.app" counts 3 and passes; "app" counts 1 and fails.
    return parts >= 2;
}

std::string SelfCrossPromoUtils::UrlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // The unsigned value keeps the table index from going negative: the byte 0xC3 gives
        // hex[12] and hex[3], "%C3". Text is encoded byte by byte, so a two-byte UTF-8 character
        // becomes two such groups.
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool SelfCrossPromoUtils::IsLoopbackHost(std::string_view testHost) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!StartsWithNoCase(testHost, scheme)) continue;
        std::string_view host = testHost.substr(scheme.size());
        for (std::string_view loop : {"127.0.0.1", "localhost", "[::1]"}) {
            if (!StartsWithNoCase(host, loop)) continue;
            std::string_view rest = host.substr(loop.size());
            if (rest.empty()) return true;
            if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) return false;
            int port = 0;
            auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), port);
            // The number must use up the whole rest: ":8123" passes, while ":8123/x", ":0" and
            // ":65536" fail. A test host therefore carries no path, not even a closing slash.
            return ec == std::errc() && end == rest.data() + rest.size() && port > 0 &&
                   port < 65536;
        }
    }
    return false;
}

bool SelfCrossPromoUtils::IsAllowedAddress(std::string_view url, std::string_view testHost) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    // Spaces, control characters, quotes and backslashes are refused before either host rule is
    // tried, so the test host does not relax them.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '"' || c == '\\')
            return false;
    if (!testHost.empty() && IsLoopbackHost(testHost) && StartsWithNoCase(url, testHost)) {
        // Exactly that host: the address goes on with a path, or ends there.
        std::string_view rest = url.substr(testHost.size());
        if (rest.empty() || rest.front() == '/') return true;
    }
    if (!StartsWithNoCase(url, "https://")) return false;
    std::string_view rest = url.substr(8);
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

int SelfCrossPromoUtils::PictureIndex(std::string_view fileName) {
    std::string_view prefix = kPicturePrefix;
    if (!fileName.starts_with(prefix) || !fileName.ends_with(".png")) return -1;
    // The 4 is the length of ".png". The prefix ends in an underscore and the ending begins with a
    // dot, so they cannot overlap and the length cannot go below zero.
    std::string_view digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - 4);
    // Six digits at most keep the value within 999999, far inside an int.
    if (digits.empty() || digits.size() > 6) return -1;
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
    return index;
}

void SelfCrossPromoUtils::RemovePicturesFrom(int count) {
    auto names = Files::List(Files::Get().DataDir());
    if (!names) {
        Log::Warning("SelfCrossPromo: " + names.error().message);
        return;
    }
    for (const std::string& name : *names) {
        std::string_view n = name;
        // Besides staged pictures this matches ".tmp" names next to a picture or a staged one.
        // They go whatever `count` is, so this must not run while staged pictures are still
        // waiting to be renamed.
        bool staged =
            n.starts_with(kPicturePrefix) &&
            (n.ends_with(".png.new") || n.ends_with(".png.new.tmp") || n.ends_with(".png.tmp"));
        int index = PictureIndex(n);
        // With count 2, "SelfCrossPromo_1.png" stays and "SelfCrossPromo_2.png" goes. Names that
        // are not pictures give -1 and stay, the descriptor among them. With the largest int as
        // count no picture index reaches it, so only leftovers go.
        if (!staged && (index < 0 || index < count)) continue;
        // A file that cannot be removed is logged and the rest are still tried.
        if (Status removed = Files::Remove(Files::Get().DataDir() / name); !removed)
            Log::Warning("SelfCrossPromo: " + removed.error().message);
    }
}

}  // namespace town
