#include "platform/Assets.h"

#include <map>
#include <memory>

#include "platform/DataFile.h"
#include "platform/Limits.h"

namespace town {
namespace {

struct Catalogues {
    std::map<std::string, std::unique_ptr<SpriteData>, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<ClipData>, std::less<>> clips;
};

Catalogues& Cat() {
    static Catalogues c;
    return c;
}

// Entries come as an object keyed by name or as an array of objects with a "name".
template <class F>
Status ForEachEntry(const Json& j, const std::filesystem::path& file, F&& f) {
    const Json* list = &j;
    for (const char* key : {"sprites", "clips", "sounds"})
        if (j.is_object() && j.contains(key)) list = &j[key];
    if (list->is_object()) {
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
    if (std::filesystem::exists(std::filesystem::symlink_status(spriteFile, ec))) {
        auto j = ReadJsonFile(spriteFile);
        if (!j) return j.error();
        Status s =
            ForEachEntry(*j, spriteFile, [&](const std::string& name, const Json& e) -> Status {
                SpriteData d;
                d.name = name;
                try {
                    d.width = e.at("width").get<int>();
                    d.height = e.at("height").get<int>();
                    if (e.contains("pivot")) {
                        const auto& p = e["pivot"];
                        if (p.is_array())
                            d.pivot = {p.at(0).get<float>(), p.at(1).get<float>()};
                        else
                            d.pivot = {p.at("x").get<float>(), p.at("y").get<float>()};
                    }
                    d.file = dataRoot / "sprites" / e.value("file", name + ".svg");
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

Sprite Assets::AddSprite(SpriteData d) {
    auto& slot = Cat().sprites[d.name];
    if (!slot) slot = std::make_unique<SpriteData>();
    *slot = std::move(d);  // the pointer stays stable for references already handed out
    return Sprite(slot.get());
}

AudioClip Assets::AddClip(ClipData d) {
    auto& slot = Cat().clips[d.name];
    if (!slot) slot = std::make_unique<ClipData>();
    *slot = std::move(d);
    return AudioClip(slot.get());
}

Sprite Assets::FindSprite(std::string_view name) {
    auto it = Cat().sprites.find(name);
    return it == Cat().sprites.end() ? Sprite() : Sprite(it->second.get());
}

AudioClip Assets::FindClip(std::string_view name) {
    auto it = Cat().clips.find(name);
    return it == Cat().clips.end() ? AudioClip() : AudioClip(it->second.get());
}

void Assets::Clear() {
    Cat().sprites.clear();
    Cat().clips.clear();
}

}  // namespace town
