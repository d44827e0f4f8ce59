/*
 * Keeps the catalogues of sprites and sound clips by name, and produces the pixels of each sprite
 * when asked. Load reads the two catalogue files into maps whose entries stay at a fixed address
 * until Clear, so the handles given out can simply point at them. Pixels can be made ahead with
 * PreparePicture and are handed over by TakePicture. Both rely on MakePicture, which looks at
 * pictures given in memory, then at the disk cache, and draws from the source file last.
 */
#include "platform/Assets.h"

#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/DataFile.h"
#include "platform/Limits.h"
#include "platform/SpritePicture.h"
#include "platform/services/Files.h"

namespace town {
namespace {

// Entries sit behind unique_ptr so that their addresses survive changes to the maps; handles and
// the picture tables rely on those addresses. The transparent comparison lets the finders search
// by string_view without building a string.
struct Catalogues {
    std::map<std::string, std::unique_ptr<SpriteData>, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<ClipData>, std::less<>> clips;
    // Sprites whose pixels were handed over in memory rather than named by a file.
    std::unordered_map<const SpriteData*, std::shared_ptr<const Picture>> inMemory;
};

Catalogues& Cat() {
    static Catalogues c;
    return c;
}

// ---- pictures -------------------------------------------------------------------------

struct Pictures {
    // While this is empty the disk cache is not used.
    std::filesystem::path cacheDir;
    // Pictures made ahead and not yet taken. A failure is stored too, so TakePicture reports it
    // without a second attempt.
    std::unordered_map<const SpriteData*, Result<std::shared_ptr<const Picture>>> ready;
    std::unordered_set<const SpriteData*> taken;  // the renderer holds them as textures
    // Counts the attempts to make a picture from its source file, including those that fail;
    // pictures from the cache or from memory do not count.
    int rasterised = 0;
};

Pictures& Pics() {
    static Pictures p;
    return p;
}

// Opens each cache file. Change it together with the layout, so that DecodeCached refuses files
// written the old way.
constexpr char kCacheMagic[8] = {'T', 'O', 'W', 'N', 'P', 'I', 'C', '1'};

// What a cached picture was made from: the source file as it is now and the size asked for.
std::string CacheKey(const SpriteData& s) {
    // The error_code forms do not throw, so a missing source file gets through here and is
    // reported when it is loaded.
    std::error_code ec;
    auto path = std::filesystem::absolute(s.file, ec).lexically_normal();
    auto bytes = std::filesystem::file_size(s.file, ec);
    // 64 bits whatever the library's clock counts in (libc++ counts in 128 bits).
    auto time = static_cast<long long>(
        std::filesystem::last_write_time(s.file, ec).time_since_epoch().count());
    // Editing the file or asking for another size gives a new key, so the old picture is no longer
    // matched. A 64 by 32 sprite's key ends in 64x32.
    return path.string() + "|" + std::to_string(bytes) + "|" + std::to_string(time) + "|" +
           std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The hash only chooses the file name. Two keys that share a hash share a file, but DecodeCached
// compares the whole key, so a clash costs a redraw and does not show the wrong picture.
std::filesystem::path CacheFile(const std::filesystem::path& dir, const std::string& key) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(h));
    return dir / name;
}

// A cache file: magic, key length and key, width, height, opaque flag, then the pixels.
std::vector<uint8_t> EncodeCached(const std::string& key, const Picture& p) {
    std::vector<uint8_t> out(kCacheMagic, kCacheMagic + 8);
    // Writes the lowest byte first whatever the machine's order: 258 becomes 2, 1, 0, 0. get32 in
    // DecodeCached must mirror it.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<uint32_t>(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    put32(static_cast<uint32_t>(p.image.width));
    put32(static_cast<uint32_t>(p.image.height));
    out.push_back(p.opaque ? 1 : 0);
    // With a key of 10 bytes the pixels start at 8 + 4 + 10 + 4 + 4 + 1 = 31, and a 2 by 2 picture
    // adds 16 bytes for 47 in all.
    size_t at = out.size();
    out.resize(at + p.image.rgba.size() * 4);
    std::memcpy(out.data() + at, p.image.rgba.data(), p.image.rgba.size() * 4);
    return out;
}

// The picture in a cache file, if the file is whole and was made from this key and size.
std::shared_ptr<Picture> DecodeCached(const std::vector<uint8_t>& in, const std::string& key,
                                      const SpriteData& s) {
    size_t at = 0;
    // Reads one number if four bytes are left. Every step here checks the remaining size before it
    // moves on, so at never passes the end and the unsigned subtraction cannot wrap.
    auto get32 = [&](uint32_t& v) {
        if (in.size() - at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
        at += 4;
        return true;
    };
    if (in.size() < 8 || std::memcmp(in.data(), kCacheMagic, 8) != 0) return nullptr;
    at = 8;
    uint32_t keyLength = 0, w = 0, h = 0;
    if (!get32(keyLength) || in.size() - at < keyLength) return nullptr;
    if (std::string(in.begin() + static_cast<std::ptrdiff_t>(at),
                    in.begin() + static_cast<std::ptrdiff_t>(at + keyLength)) != key)
        return nullptr;
    at += keyLength;
    if (!get32(w) || !get32(h) || in.size() - at < 1) return nullptr;
    // Checked before the pixel count is worked out, so the memory asked for follows the sprite's
    // size and not whatever the file claims.
    if (static_cast<int>(w) != s.width || static_cast<int>(h) != s.height) return nullptr;
    bool opaque = in[at++] != 0;
    size_t pixels = static_cast<size_t>(w) * h;
    // The rest must be exactly the pixels: a file cut short or with bytes left over is refused.
    if (in.size() - at != pixels * 4) return nullptr;
    auto p = std::make_shared<Picture>();
    p->image.width = static_cast<int>(w);
    p->image.height = static_cast<int>(h);
    p->image.rgba.resize(pixels);
    std::memcpy(p->image.rgba.data(), in.data() + at, pixels * 4);
    p->opaque = opaque;
    return p;
}

// Turns the sprite's file into pixels (read and decoded within the picture limits).
Result<std::shared_ptr<const Picture>> Rasterise(const SpriteData& s) {
    auto loaded = LoadSpritePicture(s);
    if (!loaded) return loaded.error();
    // RGBA8888 packs a pixel as 0xRRGGBBAA in a 32-bit word, which is Image32's packing.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(*loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    // The loaded surface is freed before the result is tested, so it is released when the
    // conversion fails as well.
    SDL_FreeSurface(*loaded);
    if (!rgba) return Error{"sprite " + s.name + ": cannot convert: " + SDL_GetError()};
    auto p = std::make_shared<Picture>();
    p->image.width = rgba->w;
    p->image.height = rgba->h;
    p->image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    p->opaque = true;
    // Copied row by row because a surface row may be padded: 3 pixels take 12 bytes, but the pitch
    // may be 16.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch);
        uint32_t* out = p->image.rgba.data() + static_cast<size_t>(y) * rgba->w;
        std::memcpy(out, row, static_cast<size_t>(rgba->w) * 4);
        // Alpha is the low byte. The first pixel that is not fully opaque ends the search for this
        // row and all later ones, since the flag is part of the loop condition.
        for (int x = 0; x < rgba->w && p->opaque; ++x) p->opaque = (row[x] & 0xff) == 0xff;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::shared_ptr<const Picture>(std::move(p));
}

// From the disk cache when it holds this picture, else rasterised (and stored there).
Result<std::shared_ptr<const Picture>> MakePicture(const SpriteData& s) {
    // These sprites were given as pixels and need no source file, so they must be answered before
    // any path is looked at.
    if (auto it = Cat().inMemory.find(&s); it != Cat().inMemory.end()) return it->second;
    Pictures& pics = Pics();
    // Only SVG pictures go through the disk cache; the rest are read from their own file each
    // time. The test is case-sensitive.
    bool svg = s.file.extension() == ".svg";
    if (pics.cacheDir.empty() || !svg) {
        ++pics.rasterised;
        return Rasterise(s);
    }
    std::string key = CacheKey(s);
    std::filesystem::path file = CacheFile(pics.cacheDir, key);
    // A file that is absent, unreadable or made from another key simply falls through to drawing,
    // and the new picture is then written in its place.
    if (Files::Exists(file))
        if (auto bytes = Files::ReadBytes(file))
            if (auto cached = DecodeCached(*bytes, key, s))
                return std::shared_ptr<const Picture>(cached);
    ++pics.rasterised;
    auto made = Rasterise(s);
    // A cache that cannot be written costs only the next run's time: it is reported once
    // a run and play goes on.
    if (made) {
        Status written = Files::WriteBytes(file, EncodeCached(key, **made));
        static bool reported = false;
        if (!written && !reported) {
            reported = true;
            Log::Warning("The picture cache " + pics.cacheDir.string() + " cannot be written (" +
                         written.error().message + "): pictures are drawn afresh at every launch");
        }
    }
    return made;
}

// Entries come as an object keyed by name or as an array of objects with a "name".
template <class F>
Status ForEachEntry(const Json& j, const std::filesystem::path& file, F&& f) {
    // A file may hold the entries directly or under one of the names below; without such a name
    // the whole document is the list.
    const Json* list = &j;
    for (const char* key : {"sprites", "clips", "sounds"})
        if (j.is_object() && j.contains(key)) list = &j[key];
    if (list->is_object()) {
        // The first failing entry ends the walk, and entries handled before it stay as they are.
        for (auto it = list->begin(); it != list->end(); ++it) {
            Status s = f(it.key(), it.value());
            if (!s) return s;
        }
        return {};
    }
    if (list->is_array()) {
        for (const auto& e : *list) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                return Error{file.string() + ": an entry has no \"name\""};
            Status s = f(e["name"].get<std::string>(), e);
            if (!s) return s;
        }
        return {};
    }
    return Error{file.string() + ": expected an object or an array of entries"};
}

}  // namespace

Status Assets::Load(const std::filesystem::path& dataRoot) {
    auto spriteFile = dataRoot / "sprites" / "catalogue.json";
    std::error_code ec;
    // A missing catalogue is no error. The link itself is tested, not its target, so a link that
    // leads nowhere still counts as present and the read below reports it.
    if (std::filesystem::exists(std::filesystem::symlink_status(spriteFile, ec))) {
        auto j = ReadJsonFile(spriteFile);
        if (!j) return j.error();
        Status s =
            ForEachEntry(*j, spriteFile, [&](const std::string& name, const Json& e) -> Status {
                SpriteData d;
                d.name = name;
                // The Json getters throw on a missing field or a wrong type; the catch turns that
                // into an error naming the sprite.
                try {
                    d.width = e.at("width").get<int>();
                    d.height = e.at("height").get<int>();
                    if (e.contains("pivot")) {
                        // The pivot may be written as [0.5, 0] or as {"x": 0.5, "y": 0}.
                        const auto& p = e["pivot"];
                        if (p.is_array())
                            d.pivot = {p.at(0).get<float>(), p.at(1).get<float>()};
                        else
                            d.pivot = {p.at("x").get<float>(), p.at("y").get<float>()};
                    }
                    d.file = dataRoot / "sprites" / e.value("file", name + ".svg");
                    // Sizes are checked here, before the sprite is added, so pictures for
                    // catalogue sprites are made only within these limits.
                    if (d.width <= 0 || d.height <= 0 || d.width > limits::kMaxPictureSide ||
                        d.height > limits::kMaxPictureSide)
                        return Error{spriteFile.string() + ": sprite \"" + name +
                                     "\": " + std::to_string(d.width) + " x " +
                                     std::to_string(d.height) + " pixels; a sprite is 1 to " +
                                     std::to_string(limits::kMaxPictureSide) + " pixels a side"};
                } catch (const std::exception& ex) {
                    return Error{spriteFile.string() + ": sprite \"" + name + "\": " + ex.what()};
                }
                AddSprite(std::move(d));
                return {};
            });
        if (!s) return s;
    }
    auto clipFile = dataRoot / "sounds" / "catalogue.json";
    if (std::filesystem::exists(std::filesystem::symlink_status(clipFile, ec))) {
        auto j = ReadJsonFile(clipFile);
        if (!j) return j.error();
        Status s =
            ForEachEntry(*j, clipFile, [&](const std::string& name, const Json& e) -> Status {
                ClipData d;
                d.name = name;
                try {
                    // An entry may be just a number: "door": 1.5 means length 1.5 and the file
                    // door.wav. An object gives "length" and may name another file.
                    d.length = e.is_number() ? e.get<float>() : e.at("length").get<float>();
                    d.file = dataRoot / "sounds" /
                             (e.is_object() ? e.value("file", name + ".wav") : name + ".wav");
                } catch (const std::exception& ex) {
                    return Error{clipFile.string() + ": clip \"" + name + "\": " + ex.what()};
                }
                AddClip(std::move(d));
                return {};
            });
        if (!s) return s;
    }
    return {};
}

// Adding a name again overwrites its entry in place, so sprites handed out earlier show the new
// data.
Sprite Assets::AddSprite(SpriteData d) {
    auto& slot = Cat().sprites[d.name];
    if (!slot) slot = std::make_unique<SpriteData>();
    *slot = std::move(d);  // the pointer stays stable for references already handed out
    // Pixels given in memory belonged to the old entry; left here, they would win over the new
    // file.
    Cat().inMemory.erase(slot.get());
    return Sprite(slot.get());
}

Sprite Assets::AddSprite(std::string name, Image32 picture, Vec2 pivot) {
    SpriteData d;
    d.name = std::move(name);
    d.width = picture.width;
    d.height = picture.height;
    d.pivot = pivot;
    // This has to come before the pixels are stored, because the call removes any stored for this
    // sprite.
    Sprite sprite = AddSprite(std::move(d));
    auto p = std::make_shared<Picture>();
    // Worked out before the picture is moved away below.
    p->opaque = std::all_of(picture.rgba.begin(), picture.rgba.end(),
                            [](uint32_t px) { return (px & 0xff) == 0xff; });
    p->image = std::move(picture);
    Cat().inMemory[sprite.data()] = std::move(p);
    // A picture prepared from the former pixels would otherwise be handed out in place of the new
    // one.
    Pics().ready.erase(sprite.data());
    return sprite;
}

AudioClip Assets::AddClip(ClipData d) {
    auto& slot = Cat().clips[d.name];
    if (!slot) slot = std::make_unique<ClipData>();
    *slot = std::move(d);
    return AudioClip(slot.get());
}

// An unknown name gives an empty Sprite, not an error.
Sprite Assets::FindSprite(std::string_view name) {
    auto it = Cat().sprites.find(name);
    return it == Cat().sprites.end() ? Sprite() : Sprite(it->second.get());
}

AudioClip Assets::FindClip(std::string_view name) {
    auto it = Cat().clips.find(name);
    return it == Cat().clips.end() ? AudioClip() : AudioClip(it->second.get());
}

// Frees every entry, so sprites and clips handed out before must no longer be used. The picture
// tables are keyed by entry address and are emptied as well; otherwise a new sprite at a reused
// address could pick up an old picture.
void Assets::Clear() {
    ForgetPictures();
    Cat().inMemory.clear();
    Cat().sprites.clear();
    Cat().clips.clear();
}

void Assets::SetPictureCache(std::filesystem::path dir) {
    Pics().cacheDir = std::move(dir);
}

// Makes a picture ahead of its use. It does nothing for one that is already waiting or that the
// renderer has taken, so repeated calls are cheap.
void Assets::PreparePicture(const SpriteData* sprite) {
    if (!sprite) return;
    auto& ready = Pics().ready;
    if (ready.count(sprite) || Pics().taken.count(sprite)) return;
    ready.emplace(sprite, MakePicture(*sprite));
}

// Drops waiting pictures whose sprite is not in the list. Pictures already taken keep their mark.
void Assets::KeepPictures(const std::vector<const SpriteData*>& sprites) {
    std::erase_if(Pics().ready, [&](const auto& entry) {
        return std::find(sprites.begin(), sprites.end(), entry.first) == sprites.end();
    });
}

// Hands a picture over, making it now if it was not prepared. Unlike PreparePicture it needs a
// sprite that is not null. The mark is set even when making the picture fails, and PreparePicture
// then skips the sprite until ForgetPictures.
Result<std::shared_ptr<const Picture>> Assets::TakePicture(const SpriteData* sprite) {
    auto& ready = Pics().ready;
    Pics().taken.insert(sprite);
    auto it = ready.find(sprite);
    if (it == ready.end()) return MakePicture(*sprite);
    // Moved out and erased, so the table does not hold on to the pixels; taking the same sprite
    // again makes the picture anew.
    Result<std::shared_ptr<const Picture>> out = std::move(it->second);
    ready.erase(it);
    return out;
}

int Assets::picturesRasterised() {
    return Pics().rasterised;
}

// Clearing the taken marks lets every sprite be prepared again, as is needed once the renderer no
// longer holds its textures. Pixels given in memory and the count of pictures made are kept.
void Assets::ForgetPictures() {
    Pics().ready.clear();
    Pics().taken.clear();
}

}  // namespace town
