// The script's object references (OBJ):
//   Name            the first object of that name (active ones before inactive ones)
//   A/B/C           a path of names from a root of the place or of the survivors
//   @TYPE           the object of the first component of that type
//   @TYPE.field     the object that this field of the first component of TYPE refers to
//   @TYPE.field[i]  the same for the i-th entry of a list field
//   tag:TAG         the first active object with that tag
// "First" is hierarchy order: the active place, then the survivors, depth first. Components
// on active objects come before those on inactive ones, so a check finds the live one.
#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Result.h"

namespace town {

class Button;
class GameObject;
class Component;
struct TypeInfo;

class ObjectRef {
  public:
    // Finds the object; the error says what could not be found.
    static Result<GameObject*> Resolve(std::string_view ref);
    // Where a finger aims at an object (world units): the middle of its collider, else of its
    // rect, else its origin (a sprite's pivot need not be its middle; a collider may be
    // offset).
    static Vec2 AimPoint(const GameObject& o);
    // The first clickable button, in hierarchy order, with a listener that calls TYPE.OP (with
    // `arg` when given); nullptr when none.
    static Button* ButtonCalling(std::string_view type, std::string_view op,
                                 const std::string* arg = nullptr);
    // The first component of a type, active objects first; nullptr when none exists.
    static Component* FirstComponentOfType(const TypeInfo& type);
};

}  // namespace town
