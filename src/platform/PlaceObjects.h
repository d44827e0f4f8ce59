// Objects that components find in their place by name ("eatingsound", "DepthMask", ...):
// a check for design-data loading and the lookup at run time, so that a place without the
// object is refused when it loads, and one that loses it later logs a fault naming it.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/DesignData.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Result.h"

namespace town::placeobjects {

// The active object of that name (GameObject::Find); raises MissingReference naming it
// when there is none.
GameObject& Get(std::string_view name);

// The same, carrying a C; raises MissingReference naming the object when it does not.
template <class C>
C& Get(std::string_view name) {
    C* c = Get(name).GetComponent<C>();
    if (!c)
        throw MissingReference("the object \"" + std::string(name) + "\" has no " +
                               C::StaticTypeName());
    return *c;
}

// For a component's Validate: the place file being checked holds an object of that name
// (carrying a C, unless C is GameObject). Outside a place's checks, nothing to check.
template <class C = GameObject>
Status Check(std::string_view name) {
    auto found = DesignData::FindInCheckedPlace(name);
    if (!found) return {};
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (!*found) return Error{"the place has no object named " + quoted};
    if constexpr (!std::is_same_v<C, GameObject>)
        if (!(*found)->GetComponent<C>())
            return Error{"the object " + quoted + " has no " + C::StaticTypeName()};
    return {};
}

}  // namespace town::placeobjects
