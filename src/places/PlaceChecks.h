// Load-time checks shared by the place controllers: a design-data reference that must be set
// and a component that must sit on a referenced object. Each error names the field.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Result.h"

namespace town::placecheck {

// The first reference of the list that is not set, as an error naming its field.
template <class T>
Status AllSet(std::initializer_list<std::pair<const Ref<T>*, const char*>> refs) {
    for (const auto& [ref, name] : refs)
        if (!*ref) return Error{std::string(name) + " is not set"};
    return {};
}

// The object that `ref` names (a component's or an object's) carries a `C`; `why` says what
// the component is for.
template <class C, class T>
Status Carries(const Ref<T>& ref, const char* field, const char* why) {
    if (!ref) return Error{std::string(field) + " is not set"};
    if (!ref->template GetComponent<C>())
        return Error{std::string(field) + " needs a " + C::StaticType().name + " on its object (" +
                     why + ")"};
    return {};
}

}  // namespace town::placecheck
