// A value passed to an operation called by name: nothing, an integer, a float, a text, a
// flag or an object. Button listeners, delayed calls, messages, animation events and the
// script's `call` all go through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Ref.h"

namespace town {

class GameObject;

enum class ValueType { None, Int, Float, String, Bool, Object };

const char* ValueTypeName(ValueType t);

struct Value {
    ValueType type = ValueType::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Ref<GameObject> object;

    Value() = default;
    static Value Int(int v);
    static Value Float(float v);
    static Value String(std::string v);
    static Value Bool(bool v);
    static Value Object(GameObject* v);

    // Converts to the type an operation takes; nullopt when it does not fit ("3" fits Int,
    // "abc" does not). Objects are looked up by name or path.
    std::optional<Value> ConvertTo(ValueType target) const;
    std::string ToString() const;
};

}  // namespace town
