// Keyframed clips: what an animation changes on an object and its children over time, and
// the named operations it calls at given moments. Animators (state machines) and clip
// players (Animation) both play them.
//
// A clip in design data, as a file data/animations/NAME.json or inline wherever a clip is
// expected (an Animation's "clip"/"clips", a controller's "clips" or a state's "clip"):
//   {"length": 1.0,          seconds; default: the time of the last key or event
//    "loop": false,          a looping clip starts again at its end; otherwise it holds its end
//    "tracks": [
//      {"path": "Leaf/Left",         child path from the animated object; absent: the object
//       "property": "position",      see below
//       "component": "Image",        sprite/enabled/alpha only: which component (default the
//                                    first Graphic on the target)
//       "keys": [[0, [0, 0]], [0.5, [1, 0]]]},   [time, value] pairs, times not decreasing
//      ...],
//    "events": [{"time": 0.9, "op": "HammerOut"}, {"time": 0.5, "op": "Count", "arg": 2}]}
//
// Properties and their key values:
//   position  local position [x, y] (z kept) or [x, y, z]
//   scale     local scale: s (x and y, z kept), [x, y] (z kept) or [x, y, z]
//   rotation  local rotation: z degrees (x, y kept) or [x, y, z]
//   alpha     the colour alpha of a Graphic, 0..1
//   sprite    a sprite name (or null) for the component's "sprite" field (Image, SpriteRenderer)
//   active    the target object's own active flag, true/false
//   enabled   the component's enabled flag, true/false
// Numbers interpolate linearly between keys; sprite, active and enabled step (a key holds
// until the next one). Before the first key the first value holds, after the last the last.
//
// Events call a named operation (with its optional argument: number, text or true/false) on
// the animated object, as GameObject::SendMessage does, when play time passes their time;
// an event at 0 fires when the clip starts and a looping clip fires its events every cycle.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Field.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Result.h"
#include "platform/Value.h"

namespace town {

class Component;
class GameObject;
struct FieldInfo;

enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Sprite, Active, Enabled };
const char* AnimatedPropertyName(AnimatedProperty p);

struct AnimationTrack {
    std::string path;  // "" is the animated object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::string component;  // sprite, enabled, alpha: the component type; "" the first Graphic
    int dims = 3;           // position/scale/rotation: values per key (1: scalar form)
    std::vector<float> times;
    std::vector<Vec3> numbers;  // position, scale, rotation (x, y, z); alpha in x
    std::vector<bool> flags;    // active, enabled
    std::vector<Json> sprites;  // sprite names (or null) ready for the field loader

    // The component a sprite, enabled or alpha track writes to on `target`, or null.
    Component* TargetComponent(const GameObject* target) const;
    // The value at `t` (clamped to the keys).
    Vec3 NumberAt(float t) const;
    size_t StepKeyAt(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string op;
    Value arg;  // ValueType::None when the event has no argument
};

struct AnimationClip {
    // Play time within this much of a clip's end counts as the end: frame times are floats
    // summed in doubles, and 30 frames of 1/60 s must cover a 0.5 s clip exactly.
    static constexpr double kTimeSlack = 1e-5;

    std::string name;
    std::string source;  // the file or the place it was written, for messages
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Reads a clip from its JSON form; errors name the clip and the track, key or event,
    // after `where` unless the caller names the place itself (a controller file).
    static Result<std::shared_ptr<const AnimationClip>> Parse(const Json& j, std::string name,
                                                              const std::string& where,
                                                              bool whereInErrors = true);
    // data/animations/NAME.json under the design-data root, read and checked once.
    static Result<std::shared_ptr<const AnimationClip>> Load(const std::string& name);
    // Checks the clip against an object it will animate: child paths, components and event
    // receivers with fitting arguments. Errors start with the clip's name.
    Status CheckTarget(const GameObject* root) const;
};

using ClipHandle = std::shared_ptr<const AnimationClip>;

// The design-data folder of clips and controllers, and a file in it by name. Names are plain
// file names (letters, digits, space, '_', '-', '.'), never paths.
std::filesystem::path AnimationFolder();
Result<Json> ReadAnimationFile(const std::string& name, std::string* shownPath);
// Forgets every clip and controller read so far (tests, reloading data); the second form
// forgets the clips only.
void ClearAnimationCache();
void ClearClipCache();

// Clips as design-data fields: a clip file name, an inline clip object, or null.
template <>
struct FieldTraits<ClipHandle> : BasicTraits<ClipHandle> {
    static const char* Name() { return "AnimationClip"; }
    static Status Load(ClipHandle& v, const Json& j, FieldContext&);
    static Json Save(const ClipHandle& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace town
