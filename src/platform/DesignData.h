// Loading places and templates from the JSON files under data/.
//
// A place file: {"objects": [object, ...]}. A template file (data/templates/NAME.json):
// one object. An object:
//   {"name": "Door", "tag": "Door", "active": true,
//    "position": [x, y, z], "rotation": z or [x, y, z], "scale": [x, y] or s,
//    "size": [w, h]                       (makes it a rect, for interface elements)
//    "components": [{"type": "Image", "enabled": true, "sprite": "door", ...}, ...],
//    "children": [object, ...]}
// or an instance of a template, with the same transform keys and optional overrides:
//   {"template": "Boy", "name": "Boy1", "position": [1, 2],
//    "overrides": {"Figure/Eyes": {"Image": {"color": "#ff0000"}}}, "children": [...]}
// An override may also give an inner object transform keys and further "children" (built
// below that object, after the ones it already has), which references anywhere in the file
// may name by their path ("Boy1/Figure/Eyes/Star").
// Field values: numbers, texts, true/false, [x, y(, z)], colours "#rrggbb(aa)" or [r,g,b(,a)],
// sprite and clip names, object references as a path from the file's root ("Canvas/Panel";
// in a template, from the template's root, "" being the root itself) or
// {"template": "Name"}, and lists of these.
//
// Everything is checked as it loads; an error names the file, the object path and the
// field, and nothing of a failed file stays in the world.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"
#include "platform/Result.h"

namespace town {

class World;
class GameObject;

class DesignData {
  public:
    // Builds a place's objects as new roots of the active place inside a batch: nothing
    // wakes until the caller ends the batch (World::EndBatch with the returned roots). On
    // an error nothing of the file is left and the batch is closed.
    static Result<std::vector<GameObject*>> BuildPlaceObjects(World& world,
                                                              const std::filesystem::path& file);
    // The same from JSON already in memory; `fileName` is used in messages.
    static Result<std::vector<GameObject*>> BuildPlaceObjectsFrom(World& world, const Json& doc,
                                                                  const std::string& fileName);
    // Builds and starts a place from JSON in memory, replacing the active place (tests).
    static Status LoadPlaceFrom(World& world, const Json& doc, const std::string& fileName);
    // A template by name, loaded once from data/templates/NAME.json and kept out of play.
    static Result<GameObject*> GetTemplate(World& world, const std::string& name);
    // For checks (ClassBuilder::Validate) that need an object the place holds by name: while
    // a place file's checks run, the first object of that name in the file (inactive ones
    // too), or nullptr. Outside a place file's checks (a template checked on its own, play)
    // there is no place to look in: nullopt, and the check waits for the place.
    static std::optional<GameObject*> FindInCheckedPlace(std::string_view name);
    // Where data/ is; set once at start-up.
    static void SetDataRoot(const std::filesystem::path& root);
    static std::filesystem::path dataRoot();
};

}  // namespace town
