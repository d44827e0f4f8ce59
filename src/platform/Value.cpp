/*
 * Builds the tagged values that operations called by name receive, and converts them between
 * types. The factories set the type tag and the member that goes with it. ConvertTo handles the
 * simple pairs of types directly and sends the rest through ToString, parsing the text for the
 * target type.
 */
#include "platform/Value.h"

#include <charconv>

#include "platform/CharConv.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace town {

const char* ValueTypeName(ValueType t) {
    switch (t) {
        case ValueType::None:
            return "nothing";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "text";
        case ValueType::Bool:
            return "bool";
        case ValueType::Object:
            return "object";
    }
    // Reached only by a number outside the enum, since each enumerator returns above.
    return "?";
}

Value Value::Int(int v) {
    Value r;
    r.type = ValueType::Int;
    r.i = v;
    // Fills the float as well, so code that reads f from an int value gets the same number.
    r.f = static_cast<float>(v);
    return r;
}

Value Value::Float(float v) {
    Value r;
    r.type = ValueType::Float;
    r.f = v;
    return r;
}

Value Value::String(std::string v) {
    Value r;
    r.type = ValueType::String;
    r.s = std::move(v);
    return r;
}

Value Value::Bool(bool v) {
    Value r;
    r.type = ValueType::Bool;
    r.b = v;
    return r;
}

Value Value::Object(GameObject* v) {
    Value r;
    r.type = ValueType::Object;
    r.object = v;
    return r;
}

std::string Value::ToString() const {
    switch (type) {
        case ValueType::None:
            return "";
        case ValueType::Int:
            return std::to_string(i);
        case ValueType::Float: {
            char buf[32];
            auto res = FloatToChars(buf, buf + sizeof buf, f);
            // The end comes from the returned pointer, as the buffer is not relied on to be
            // terminated.
            return std::string(buf, res.ptr);
        }
        case ValueType::String:
            return s;
        case ValueType::Bool:
            return b ? "true" : "false";
        case ValueType::Object:
            return object ? object->GetPath() : "null";
    }
    return "";
}

std::optional<Value> Value::ConvertTo(ValueType target) const {
    if (target == type) return *this;
    if (target == ValueType::None) return Value();  // an argument the operation ignores
    std::string text = ToString();
    switch (target) {
        case ValueType::Int: {
            if (type == ValueType::None) return Int(0);
            if (type == ValueType::Bool) return Int(b ? 1 : 0);
            int v = 0;
            auto res = std::from_chars(text.data(), text.data() + text.size(), v);
            // The number must use up the whole text: "12" passes, while "12abc" and "2.5" stop
            // early and are refused. A number too large for int sets ec and is refused as well, as
            // is a leading space or plus sign.
            if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
            return Int(v);
        }
        case ValueType::Float: {
            if (type == ValueType::None) return Float(0);
            if (type == ValueType::Int) return Float(static_cast<float>(i));
            float v = 0;
            auto res = FloatFromChars(text.data(), text.data() + text.size(), v);
            if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
            return Float(v);
        }
        case ValueType::Bool:
            if (type == ValueType::None) return Bool(false);
            // Any int but 0 is true, so the int 2 converts, whereas the text "2" matches neither
            // pair below and is refused.
            if (type == ValueType::Int) return Bool(i != 0);
            if (text == "true" || text == "1") return Bool(true);
            if (text == "false" || text == "0") return Bool(false);
            return std::nullopt;
        case ValueType::String:
            return String(text);
        case ValueType::Object: {
            // No argument becomes a null object and counts as a success; a name that finds nothing
            // gives nullopt instead, so the caller can tell the two apart.
            if (type == ValueType::None) return Object(nullptr);
            if (type != ValueType::String) return std::nullopt;
            GameObject* o = GameObject::Find(s);
            if (!o) return std::nullopt;
            return Object(o);
        }
        case ValueType::None:
            break;
    }
    return std::nullopt;
}

}  // namespace town
