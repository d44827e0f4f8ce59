/*
 * Holds the non-template part of field loading: number lists, colours, asset names and object
 * paths. The loaders return a Status whose message quotes the offending JSON through JsonPreview,
 * and they assign the target value only once the input has been accepted. Component lookup and
 * reference saving are here too, so that the header can do with forward declarations of the object
 * classes.
 */
#include "platform/Field.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace town {

std::string JsonPreview(const Json& j) {
    std::string s = j.dump();
    // 57 characters and the three dots make 60, the longest preview returned.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

// Matches derived types as well. When several components fit, the first in the object's component
// order wins, and nullptr means none does.
Component* FindComponentOfType(GameObject* object, const TypeInfo& type) {
    for (auto& c : object->components())
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

// Writes into `out` as it goes, so a failure can leave it half filled; callers pass a temporary.
// Parts left out beyond `min` keep what the caller put there, which is how defaults work.
Status LoadFloats(const Json& j, float* out, int min, int max, const char* what) {
    if (j.is_object()) {
        const char* keys[] = {"x", "y", "z"};
        for (int i = 0; i < max; ++i) {
            if (!j.contains(keys[i])) {
                if (i < min)
                    return Error{std::string("expected ") + what + ", got " + JsonPreview(j)};
                continue;
            }
            if (!j[keys[i]].is_number())
                return Error{std::string("expected ") + what + ", got " + JsonPreview(j)};
            out[i] = j[keys[i]].get<float>();
        }
        return {};
    }
    if (!j.is_array() || static_cast<int>(j.size()) < min || static_cast<int>(j.size()) > max)
        return Error{std::string("expected ") + what + ", got " + JsonPreview(j)};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            return Error{std::string("expected ") + what + ", got " + JsonPreview(j)};
        out[i] = j[i].get<float>();
    }
    return {};
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Status FieldTraits<Color>::Load(Color& v, const Json& j, FieldContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Two digits make one part: "#ff8000" gives 255/255, 128/255 and 0. The length check
            // above keeps s[i + 1] inside the text, and six digits leave alpha at 1.
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return {};
            }
        }
        return Error{"expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + JsonPreview(j)};
    }
    float f[4] = {1, 1, 1, 1};
    Status s = LoadFloats(j, f, 3, 4, "[r, g, b] or [r, g, b, a]");
    if (!s) return s;
    for (float x : f)
        if (x < 0 || x > 1) return Error{"colour parts must be within 0..1, got " + JsonPreview(j)};
    v = {f[0], f[1], f[2], f[3]};
    return {};
}

Status FieldTraits<Sprite>::Load(Sprite& v, const Json& j, FieldContext&) {
    if (j.is_null()) {
        v = Sprite();
        return {};
    }
    if (!j.is_string()) return Error{"expected a sprite name, got " + JsonPreview(j)};
    // Looked up into a local, so an unknown name leaves the field's earlier value in place.
    Sprite s = Assets::FindSprite(j.get<std::string>());
    if (!s) return Error{"no sprite named " + JsonPreview(j) + " in data/sprites"};
    v = s;
    return {};
}

Status FieldTraits<AudioClip>::Load(AudioClip& v, const Json& j, FieldContext&) {
    if (j.is_null()) {
        v = AudioClip();
        return {};
    }
    if (!j.is_string()) return Error{"expected a sound clip name, got " + JsonPreview(j)};
    AudioClip c = Assets::FindClip(j.get<std::string>());
    if (!c) return Error{"no sound clip named " + JsonPreview(j) + " in data/sounds"};
    v = c;
    return {};
}

// A component is saved as its object's path, without its type; loading finds it again through the
// type of the field. No object gives null.
Json SaveObjectRef(const EngineObject* o) {
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->GetPath();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject()->GetPath();
    return nullptr;
}

}  // namespace town
