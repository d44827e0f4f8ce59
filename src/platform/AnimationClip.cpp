/*
 * Turns clip JSON into shared, read-only clips and works out what a track holds at a given time.
 * Load looks in the cache and on a miss goes through ReadAnimationFile and Parse, which hands each
 * track to ParseTrack and each key to ReadKeyValue; the field loader reaches the same Parse for
 * inline objects. Parsing checks what can be told without an object, while CheckTarget needs the
 * object to be animated and is a separate call. NumberAt and StepKeyAt rely on what parsing
 * guarantees: at least one key, and times that never go down.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/DataFile.h"
#include "platform/DesignData.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/TypeRegistry.h"

namespace town {
namespace {

// Built on first use and keyed by folder and name together. The map shares ownership, so a clip
// read from a file stays alive until the cache is cleared, even when no component holds it.
std::map<std::string, ClipHandle>& ClipCache() {
    static std::map<std::string, ClipHandle> cache;
    return cache;
}

// Keys that start with "//" or "_" are notes for people. Clips, tracks and events skip them before
// their check for unknown fields, which would otherwise reject the whole clip.
bool IsComment(const std::string& key) {
    return key.starts_with("//") || key.starts_with("_");
}

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
// Read in both directions: ParseTrack goes from name to property, AnimatedPropertyName from
// property to name. A new property needs a row here, a case in ReadKeyValue and a mention in
// ParseTrack's error text.
constexpr PropertyName kProperties[] = {
    {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation}, {"alpha", AnimatedProperty::Alpha},
    {"sprite", AnimatedProperty::Sprite},     {"active", AnimatedProperty::Active},
    {"enabled", AnimatedProperty::Enabled},
};

// Reads one key value into the track; `dims` is fixed by the first key.
Status ReadKeyValue(AnimationTrack& t, const Json& v) {
    switch (t.property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
        case AnimatedProperty::Rotation: {
            int dims = 0;
            Vec3 out;
            // A single number is the short form: scale 2 becomes {2, 2, 1} and rotation 90 becomes
            // {0, 0, 90}. A position has no such form and falls through to the error below. The
            // axes filled in here are placeholders, and dims 1 records that only a scalar was
            // written.
            if (v.is_number() && t.property != AnimatedProperty::Position) {
                dims = 1;
                float f = v.get<float>();
                out = t.property == AnimatedProperty::Scale ? Vec3{f, f, 1} : Vec3{0, 0, f};
            } else if (v.is_array() && (v.size() == 2 || v.size() == 3)) {
                // Starts from neutral values so that a missing z is harmless to store: scale [2,
                // 3] becomes {2, 3, 1} with dims 2, and position [2, 3] becomes {2, 3, 0}.
                float f[3] = {0, 0, t.property == AnimatedProperty::Scale ? 1.0f : 0.0f};
                for (size_t i = 0; i < v.size(); ++i) {
                    if (!v[i].is_number()) return Error{"expected numbers, got " + JsonPreview(v)};
                    f[i] = v[i].get<float>();
                }
                // Two numbers would leave it unclear which axes are meant, so a rotation takes one
                // number or three.
                if (t.property == AnimatedProperty::Rotation && v.size() == 2)
                    return Error{"a rotation is z degrees or [x, y, z], got " + JsonPreview(v)};
                dims = static_cast<int>(v.size());
                out = {f[0], f[1], f[2]};
            } else {
                return Error{std::string("expected a ") + AnimatedPropertyName(t.property) +
                             " value, got " + JsonPreview(v)};
            }
            // One dims value serves the whole track, so a track that begins with [1, 0] cannot go
            // on with [1, 0, 0]. The first key has nothing to agree with and sets the form.
            if (!t.numbers.empty() && dims != t.dims)
                return Error{"every key of a track needs the same form, got " + JsonPreview(v)};
            t.dims = dims;
            t.numbers.push_back(out);
            return {};
        }
        case AnimatedProperty::Alpha:
            if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 1)
                return Error{"expected an alpha within 0..1, got " + JsonPreview(v)};
            t.numbers.push_back({v.get<float>(), 0, 0});
            return {};
        case AnimatedProperty::Sprite:
            if (!v.is_null()) {
                if (!v.is_string()) return Error{"expected a sprite name, got " + JsonPreview(v)};
                // Looking the sprite up now makes a misspelt name fail when the clip is read, not
                // in the middle of play. Null skips the lookup and is stored as a key like any
                // other.
                if (!Assets::FindSprite(v.get<std::string>()))
                    return Error{"no sprite named " + JsonPreview(v) + " in data/sprites"};
            }
            t.sprites.push_back(v);
            return {};
        case AnimatedProperty::Active:
        case AnimatedProperty::Enabled:
            if (!v.is_boolean()) return Error{"expected true or false, got " + JsonPreview(v)};
            t.flags.push_back(v.get<bool>());
            return {};
    }
    return Error{"unknown property"};
}

// Works in two passes: the first reads the fields in whatever order they come, the second reads
// the keys. How a key's value is read depends on the property, which may come after "keys" in the
// object.
Result<AnimationTrack> ParseTrack(const Json& j) {
    if (!j.is_object()) return Error{"expected {\"property\": ..., \"keys\": [...]}"};
    AnimationTrack t;
    bool hasProperty = false, hasKeys = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (IsComment(key)) continue;
        if (key == "path") {
            if (!it->is_string()) return Error{"path: expected a child path"};
            t.path = it->get<std::string>();
        } else if (key == "component") {
            if (!it->is_string()) return Error{"component: expected a component type"};
            t.component = it->get<std::string>();
            if (!TypeRegistry::Find(t.component))
                return Error{"component: unknown component type \"" + t.component + "\""};
        } else if (key == "property") {
            if (!it->is_string()) return Error{"property: expected a name"};
            std::string name = it->get<std::string>();
            auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                      [&](const PropertyName& p) { return name == p.name; });
            if (found == std::end(kProperties))
                return Error{"property: unknown property \"" + name +
                             "\" (position, scale, rotation, alpha, sprite, active, enabled)"};
            t.property = found->property;
            hasProperty = true;
        } else if (key == "keys") {
            // Only noted here; the keys are read once the property is known.
            hasKeys = true;
        } else {
            return Error{"unknown field \"" + key + "\""};
        }
    }
    if (!hasProperty) return Error{"a track needs a \"property\""};
    if (!hasKeys || !j["keys"].is_array() || j["keys"].empty())
        return Error{"a track needs \"keys\": [[time, value], ...]"};
    // Checked after the loop because it needs both fields. Position, scale, rotation and active
    // tracks act on the object itself, so a component name there would have no meaning.
    if (!t.component.empty() && t.property != AnimatedProperty::Sprite &&
        t.property != AnimatedProperty::Enabled && t.property != AnimatedProperty::Alpha)
        return Error{"component: only sprite, enabled and alpha tracks name a component"};
    const Json& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string where = "keys[" + std::to_string(i) + "]: ";
        const Json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            return Error{where + "expected [time, value], got " + JsonPreview(k)};
        float time = k[0].get<float>();
        if (!std::isfinite(time) || time < 0)
            return Error{where + "time must be 0 or more, got " + JsonPreview(k[0])};
        // Equal times are allowed and make a jump: with keys at 0.5 and 0.5, the earlier value is
        // approached up to 0.5 and the later one holds from 0.5 on. The lookups use a binary
        // search, which needs this order.
        if (!t.times.empty() && time < t.times.back())
            return Error{where + "times must not go down"};
        if (Status s = ReadKeyValue(t, k[1]); !s) return Error{where + s.error().message};
        // Added only after the value was accepted, so times and the value list for this property
        // stay the same length and one index serves both.
        t.times.push_back(time);
    }
    return t;
}

Result<Value> ParseArg(const Json& a) {
    // Integers must be tested first, since is_number is true for them as well: 2 becomes an Int
    // and 2.5 a Float. Null, lists and objects are refused; an event without an argument leaves
    // the field out.
    if (a.is_number_integer()) return Value::Int(a.get<int>());
    if (a.is_number()) return Value::Float(a.get<float>());
    if (a.is_string()) return Value::String(a.get<std::string>());
    if (a.is_boolean()) return Value::Bool(a.get<bool>());
    return Error{"arg: expected a number, text or true/false, got " + JsonPreview(a)};
}

}  // namespace

const char* AnimatedPropertyName(AnimatedProperty p) {
    for (const auto& e : kProperties)
        if (e.property == p) return e.name;
    return "?";
}

// A named component is looked up by its type alone. Without a name, a sprite track looks for
// components whose "sprite" field has type Sprite and takes the first that is a Graphic, or
// failing that the first of any kind. Alpha and enabled tracks take the object's Graphic. The
// result may be null, which CheckTarget reports.
Component* AnimationTrack::TargetComponent(const GameObject* o) const {
    if (!component.empty()) return o->GetComponent(component);
    if (property == AnimatedProperty::Sprite) {
        Component* any = nullptr;
        for (auto& c : o->components()) {
            const FieldInfo* f = c->GetType().FindField("sprite");
            if (!f || f->typeName != "Sprite") continue;
            if (dynamic_cast<Graphic*>(c.get())) return c.get();
            if (!any) any = c.get();
        }
        return any;
    }
    return o->GetComponent<Graphic>();
}

size_t AnimationTrack::StepKeyAt(float t) const {
    // Finds the first key later than t and steps back one, so a key counts from its exact time.
    // With times 0 and 0.5, t = 0.5 gives index 1 and t = 0.4 gives 0. Before the first key there
    // is nothing to step back to, and index 0 is used.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

Vec3 AnimationTrack::NumberAt(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    if (it == times.begin()) return numbers.front();
    if (it == times.end()) return numbers.back();
    // Here times[i - 1] <= t < times[i]. With keys at 0, 0.5 and 1, t = 0.75 gives i = 2 and u =
    // 0.25 / 0.5 = 0.5, halfway between the last two values.
    size_t i = static_cast<size_t>(it - times.begin());
    float t0 = times[i - 1], t1 = times[i];
    float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    return Vec3::Lerp(numbers[i - 1], numbers[i], u);
}

Result<ClipHandle> AnimationClip::Parse(const Json& j, std::string name, const std::string& where,
                                        bool whereInErrors) {
    auto fail = [&](const std::string& what) -> Result<ClipHandle> {
        return Error{(whereInErrors ? where + ": " : std::string()) + "clip \"" + name +
                     "\": " + what};
    };
    if (!j.is_object()) return fail("expected a clip object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->source = where;
    bool hasLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (IsComment(key)) continue;
        // Checked but not stored: the name passed in by the caller is the one the clip keeps, so a
        // file's clip goes by its file name.
        if (key == "name") {
            if (!it->is_string()) return fail("name: expected a text");
        } else if (key == "length") {
            if (!it->is_number() || it->get<float>() < 0 || !std::isfinite(it->get<float>()))
                return fail("length: expected seconds, 0 or more");
            clip->length = it->get<float>();
            hasLength = true;
        } else if (key == "loop") {
            if (!it->is_boolean()) return fail("loop: expected true or false");
            clip->loop = it->get<bool>();
        } else if (key == "tracks") {
            if (!it->is_array()) return fail("tracks: expected a list");
            for (size_t i = 0; i < it->size(); ++i) {
                auto t = ParseTrack((*it)[i]);
                if (!t) return fail("tracks[" + std::to_string(i) + "]: " + t.error().message);
                clip->tracks.push_back(std::move(*t));
            }
        } else if (key == "events") {
            if (!it->is_array()) return fail("events: expected a list");
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& e = (*it)[i];
                std::string at = "events[" + std::to_string(i) + "]: ";
                // The operation is required and checked up front, so the loop below skips it. A
                // missing time leaves the event at 0.
                if (!e.is_object() || !e.contains("op") || !e["op"].is_string() ||
                    e["op"].get<std::string>().empty())
                    return fail(at + "expected {\"time\": t, \"op\": \"Name\"(, \"arg\": v)}");
                AnimationEvent ev;
                ev.op = e["op"].get<std::string>();
                for (auto f = e.begin(); f != e.end(); ++f) {
                    if (IsComment(f.key()) || f.key() == "op") continue;
                    if (f.key() == "time") {
                        if (!f->is_number() || f->get<float>() < 0)
                            return fail(at + "time: expected seconds, 0 or more");
                        ev.time = f->get<float>();
                    } else if (f.key() == "arg") {
                        auto a = ParseArg(*f);
                        if (!a) return fail(at + a.error().message);
                        ev.arg = *a;
                    } else {
                        return fail(at + "unknown field \"" + f.key() + "\"");
                    }
                }
                clip->events.push_back(std::move(ev));
            }
        } else {
            return fail("unknown field \"" + key + "\"");
        }
    }
    // The sort is stable, so events at the same time keep the order in which they were written.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    float last = 0;
    // Taking the last time is valid because ParseTrack refuses a track without keys. Keys up to
    // 0.5 and an event at 0.9 give 0.9, which becomes the length when none was written; a clip
    // with neither gets length 0.
    for (const auto& t : clip->tracks) last = std::max(last, t.times.back());
    for (const auto& e : clip->events) last = std::max(last, e.time);
    if (!hasLength) {
        clip->length = last;
    } else if (last > clip->length + 1e-6f) {
        return fail("a key or event lies after the clip's length");
    }
    return ClipHandle(std::move(clip));
}

std::filesystem::path AnimationFolder() {
    return DesignData::dataRoot() / "animations";
}

Result<Json> ReadAnimationFile(const std::string& name, std::string* shownPath) {
    // The name is checked before it is joined to the folder, so it cannot lead out of it. On this
    // error shownPath is left unset.
    if (!IsPlainFileName(name))
        return Error{"\"" + name + "\" is not a valid animation name (a file name without path)"};
    std::filesystem::path file = AnimationFolder() / (name + ".json");
    if (shownPath) *shownPath = file.string();
    return ReadJsonFile(file);
}

Result<ClipHandle> AnimationClip::Load(const std::string& name) {
    // The folder is part of the key, so after a change of data root the same name does not return
    // a clip from the old one.
    std::string key = (AnimationFolder() / name).string();
    auto& cache = ClipCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string shown;
    auto j = ReadAnimationFile(name, &shown);
    if (!j) return j.error();
    // Controllers live in the same folder. Without this test Parse would complain of an unknown
    // field "states", which says less about the mix-up.
    if (j->is_object() && j->contains("states"))
        return Error{shown + ": holds an animator controller, not a clip"};
    auto clip = Parse(*j, name, shown);
    if (!clip) return clip.error();
    // Only a clip that parsed is kept, so after an error the next Load reads the file again.
    cache[key] = *clip;
    return *clip;
}

// Handles already given out keep their clips alive. A later Load of the same name builds a new
// clip, which does not compare equal to the old handle.
void ClearClipCache() {
    ClipCache().clear();
}

Status AnimationClip::CheckTarget(const GameObject* root) const {
    auto fail = [&](const std::string& what) -> Status {
        return Error{"clip \"" + name + "\" (" + source + "): " + what};
    };
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& t = tracks[i];
        std::string at = "tracks[" + std::to_string(i) + "]: ";
        const GameObject* target = root;
        // Paths start at the animated object, not at the object of the previous track.
        if (!t.path.empty()) {
            Transform* found = root->transform.Find(t.path);
            if (!found) return fail(at + "no child \"" + t.path + "\" under " + root->name);
            target = found->gameObject();
        }
        bool needsComponent = t.property == AnimatedProperty::Sprite ||
                              t.property == AnimatedProperty::Enabled ||
                              t.property == AnimatedProperty::Alpha;
        Component* component = needsComponent ? t.TargetComponent(target) : nullptr;
        if (t.property == AnimatedProperty::Alpha && component &&
            !dynamic_cast<Graphic*>(component))
            return fail(at + t.component + " has no colour for an alpha track");
        if (needsComponent && !component)
            return fail(at + "the object " + target->name + " has no " +
                        (t.component.empty() ? std::string(t.property == AnimatedProperty::Sprite
                                                               ? "component with a sprite"
                                                               : "Graphic")
                                             : t.component) +
                        " for its " + AnimatedPropertyName(t.property) + " track");
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        bool received = false;
        // Goes through all components without stopping at the first match, because each one that
        // has the operation must be able to take the argument. An operation that takes an Object
        // skips the conversion test.
        for (auto& c : root->components()) {
            const OpInfo* op = c->GetType().FindOp(e.op);
            if (!op) continue;
            received = true;
            if (op->argument != ValueType::Object && !e.arg.ConvertTo(op->argument))
                return fail("event \"" + e.op + "\": argument " + e.arg.ToString() +
                            " does not fit " + ValueTypeName(op->argument));
        }
        if (!received)
            return fail("event \"" + e.op + "\": no component of " + root->name +
                        " has that operation");
    }
    return {};
}

// On an error v keeps its former value. A name goes through the cache, while an inline object is
// parsed anew for each field that holds one.
Status FieldTraits<ClipHandle>::Load(ClipHandle& v, const Json& j, FieldContext&) {
    if (j.is_null()) {
        v.reset();
        return {};
    }
    if (j.is_string()) {
        auto clip = AnimationClip::Load(j.get<std::string>());
        if (!clip) return clip.error();
        v = *clip;
        return {};
    }
    if (j.is_object()) {
        // A "name" that is not text gets the stand-by "inline" here, and Parse then rejects it
        // with an error of its own.
        std::string name = j.contains("name") && j["name"].is_string()
                               ? j["name"].get<std::string>()
                               : std::string("inline");
        auto clip = AnimationClip::Parse(j, name, "inline clip");
        if (!clip) return clip.error();
        v = *clip;
        return {};
    }
    return Error{"expected a clip name (data/animations/NAME.json) or a clip object, got " +
                 JsonPreview(j)};
}

}  // namespace town
