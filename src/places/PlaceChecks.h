// Load-time checks shared by the place controllers beyond the registry's required fields:
// a component that must sit on a referenced object. The error names the field.
#pragma once

#include <string>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Result.h"

namespace town::placecheck {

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

// The animator that `ref` names runs a controller with the integer parameter `parameter`.
inline Status HasIntParameter(const Ref<Animator>& ref, const char* field, const char* parameter) {
    if (!ref) return Error{std::string(field) + " is not set"};
    const auto& controller = ref->controller;
    int index = controller ? controller->FindParameter(parameter) : -1;
    if (index < 0 || controller->parameters[index].type != AnimatorParameterType::Int)
        return Error{std::string(field) + " needs a controller with the integer parameter \"" +
                     parameter + "\""};
    return {};
}

}  // namespace town::placecheck
