// The places the flow's code names, and small lookups the flow's components share.
#pragma once

#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace town {

inline constexpr const char* kMainMenuPlace = "1.MainMenu";
inline constexpr const char* kSelectionPlace = "2.Selection";
inline constexpr int kMainMenuIndex = 1;
// Places from this build index on are play places.
inline constexpr int kFirstPlayPlaceIndex = 3;

// The active object of that name; a missing one raises MissingReference naming it, which
// the callback boundary logs.
inline GameObject& RequireObject(std::string_view name) {
    GameObject* o = GameObject::Find(name);
    if (!o) throw MissingReference("no active object named \"" + std::string(name) + "\"");
    return *o;
}

// Scales the menus' shared object "AB" (x and y; z is 0, as every screen sets it).
inline void SetABScale(GameObject& ab, float s) {
    ab.transform.SetLocalScale({s, s, 0});
}

}  // namespace town
