/*
 * Turns the null that GameObject::Find gives for an absent name into a MissingReference, so
 * callers receive a usable reference.
 */
#include "platform/PlaceObjects.h"

namespace town::placeobjects {

GameObject& Get(std::string_view name) {
    GameObject* o = GameObject::Find(name);
    if (!o)
        throw MissingReference("the place has no active object named \"" + std::string(name) +
                               "\"");
    return *o;
}

}  // namespace town::placeobjects
