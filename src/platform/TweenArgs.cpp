/*
 * Keeps tween settings as a short list of lower-case keys with tagged values, and reads them back
 * by type. Set, Remove and Find all pass the key through Lower, so the caller's spelling of upper
 * and lower case does not matter. A typed read such as Number calls Find, then the matching
 * accessor of TweenValue; on a mismatch it logs what Describe says and returns nullopt. Set keeps
 * every key unique, and the comparison of two argument lists depends on that.
 */
#include "platform/TweenArgs.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace town {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so each char goes in as unsigned
    // char; bytes above 127 are negative where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// For the key "time" holding the text "fast", the message reads: Tween key "time" expects a
// number, got text "fast"; ignored.
void WrongKind(std::string_view key, const TweenValue& v, const char* expected) {
    Log::Error("Tween key \"" + std::string(key) + "\" expects " + expected + ", got " +
               v.Describe() + "; ignored");
}

}  // namespace

std::optional<LoopType> ParseLoopType(std::string_view name) {
    std::string key = Lower(name);
    if (key == "none") return LoopType::None;
    if (key == "loop") return LoopType::Loop;
    if (key == "pingpong") return LoopType::PingPong;
    return std::nullopt;
}

// Each name parses back to the same value, because ParseLoopType lowers "pingPong" to "pingpong"
// before it compares.
const char* LoopTypeName(LoopType type) {
    switch (type) {
        case LoopType::None:
            return "none";
        case LoopType::Loop:
            return "loop";
        case LoopType::PingPong:
            return "pingPong";
    }
    return "none";
}

// ---- TweenValue ---------------------------------------------------------------------

TweenValue::TweenValue(GameObject* object) : v_(Ref<GameObject>(object)) {}
// A null transform still makes a value of kind Object, one that refers to nothing, and not an
// empty value of kind None.
TweenValue::TweenValue(Transform* transform)
    : v_(Ref<GameObject>(transform ? transform->gameObject() : nullptr)) {}

GameObject* TweenValue::OwnerOf(const Component* component) {
    return component ? component->gameObject() : nullptr;
}

// A Value of type None leaves v_ in its default state, which kind() reports as None.
TweenValue::TweenValue(const Value& value) {
    switch (value.type) {
        case ValueType::None:
            break;
        case ValueType::Int:
            v_ = Int{value.i};
            break;
        case ValueType::Float:
            v_ = value.f;
            break;
        case ValueType::String:
            v_ = value.s;
            break;
        case ValueType::Bool:
            v_ = value.b;
            break;
        case ValueType::Object:
            v_ = value.object;
            break;
    }
}

// The cases are positions in the Data variant, so reordering or adding types there means changing
// this switch too. Int (1) and float (2) both give Number, and LoopType (10) is what reaches the
// default.
TweenValue::Kind TweenValue::kind() const {
    switch (v_.index()) {
        case 0:
            return Kind::None;
        case 1:
        case 2:
            return Kind::Number;
        case 3:
            return Kind::Bool;
        case 4:
            return Kind::Text;
        case 5:
            return Kind::Vector;
        case 6:
            return Kind::Object;
        case 7:
            return Kind::Points;
        case 8:
            return Kind::Callback;
        case 9:
            return Kind::Ease;
        default:
            return Kind::Loop;
    }
}

// std::get throws when the variant holds another type, so each branch relies on kind() having
// named the stored one.
std::string TweenValue::Describe() const {
    switch (kind()) {
        case Kind::None:
            return "nothing";
        case Kind::Number:
            return "number " + ToValue().ToString();
        case Kind::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Kind::Text:
            return "text \"" + std::get<std::string>(v_) + "\"";
        case Kind::Vector: {
            Vec3 p = std::get<Vec3>(v_);
            return "vector (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                   std::to_string(p.z) + ")";
        }
        case Kind::Object: {
            GameObject* o = AsObject();
            return o ? "object " + o->GetPath() : "a missing object";
        }
        case Kind::Points:
            return "a list of " + std::to_string(std::get<std::vector<Vec3>>(v_).size()) +
                   " points";
        case Kind::Callback:
            return "a callback";
        case Kind::Ease:
            return std::string("ease ") + Ease::Name(std::get<EaseType>(v_));
        case Kind::Loop:
            return std::string("loop type ") + LoopTypeName(std::get<LoopType>(v_));
    }
    return "?";
}

// No conversion from other kinds takes place: true and the text "2" both give nullopt. Large
// integers lose precision as floats, so 16777217 reads as 16777216.
std::optional<float> TweenValue::AsNumber() const {
    if (auto* i = std::get_if<Int>(&v_)) return static_cast<float>(i->value);
    if (auto* f = std::get_if<float>(&v_)) return *f;
    return std::nullopt;
}

std::optional<bool> TweenValue::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return std::nullopt;
}

std::optional<Vec3> TweenValue::AsVector() const {
    if (auto* v = std::get_if<Vec3>(&v_)) return *v;
    return std::nullopt;
}

GameObject* TweenValue::AsObject() const {
    if (auto* r = std::get_if<Ref<GameObject>>(&v_)) return r->Get();
    return nullptr;
}

std::optional<EaseType> TweenValue::AsEase() const {
    if (auto* e = std::get_if<EaseType>(&v_)) return *e;
    return std::nullopt;
}

std::optional<LoopType> TweenValue::AsLoop() const {
    if (auto* l = std::get_if<LoopType>(&v_)) return *l;
    return std::nullopt;
}

// Int is tested apart from float so that a whole number stays an integer in the result instead of
// passing through AsNumber.
Value TweenValue::ToValue() const {
    if (auto* i = std::get_if<Int>(&v_)) return Value::Int(i->value);
    if (auto* f = std::get_if<float>(&v_)) return Value::Float(*f);
    if (auto* b = std::get_if<bool>(&v_)) return Value::Bool(*b);
    if (auto* s = std::get_if<std::string>(&v_)) return Value::String(*s);
    if (std::holds_alternative<Ref<GameObject>>(v_)) return Value::Object(AsObject());
    return Value();
}

bool TweenValue::operator==(const TweenValue& other) const {
    // Equal indexes mean equal stored types, which the std::get in the visitor needs. It also
    // makes the integer 1 and the float 1.0 unequal, though both read as the number 1.
    if (v_.index() != other.v_.index()) return false;
    if (std::holds_alternative<std::function<void()>>(v_)) return false;
    return std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            // std::function has no operator== for two functions, so this case must be dropped at
            // compile time; the run-time test above would not make the visitor compile.
            if constexpr (std::is_same_v<T, std::function<void()>>)
                return false;
            else
                return a == std::get<T>(other.v_);
        },
        v_);
}

// ---- TweenArgs ----------------------------------------------------------------------

TweenArgs& TweenArgs::Set(std::string_view key, TweenValue value) {
    std::string k = Lower(key);
    for (auto& [name, v] : entries_)
        if (name == k) {
            // Overwriting in place keeps the key's original position and prevents a second entry
            // with the same name.
            v = std::move(value);
            return *this;
        }
    entries_.emplace_back(std::move(k), std::move(value));
    return *this;
}

void TweenArgs::Remove(std::string_view key) {
    std::string k = Lower(key);
    std::erase_if(entries_, [&](const auto& e) { return e.first == k; });
}

// The pointer leads into entries_, so adding a key or removing one can leave it dangling; use it
// before changing the arguments. A key set to an empty value still gives a non-null pointer.
const TweenValue* TweenArgs::Find(std::string_view key) const {
    std::string k = Lower(key);
    for (auto& [name, v] : entries_)
        if (name == k) return &v;
    return nullptr;
}

// An absent key returns nullopt silently, and only a present value of the wrong kind is logged.
// The log is written again on each such read.
std::optional<float> TweenArgs::Number(std::string_view key) const {
    const TweenValue* v = Find(key);
    if (!v) return std::nullopt;
    auto n = v->AsNumber();
    if (!n) WrongKind(key, *v, "a number");
    return n;
}

std::optional<bool> TweenArgs::Bool(std::string_view key) const {
    const TweenValue* v = Find(key);
    if (!v) return std::nullopt;
    auto b = v->AsBool();
    if (!b) WrongKind(key, *v, "true or false");
    return b;
}

std::optional<std::string> TweenArgs::Text(std::string_view key) const {
    const TweenValue* v = Find(key);
    if (!v) return std::nullopt;
    if (const std::string* s = v->AsText()) return *s;
    WrongKind(key, *v, "a text");
    return std::nullopt;
}

std::optional<Vec3> TweenArgs::Vector(std::string_view key) const {
    const TweenValue* v = Find(key);
    if (!v) return std::nullopt;
    auto p = v->AsVector();
    if (!p) WrongKind(key, *v, "a vector");
    return p;
}

// Keys are unique on both sides, so with equal sizes it is enough to look up each key of one list
// in the other. Arguments holding a callback are unequal even to themselves.
bool TweenArgs::operator==(const TweenArgs& other) const {
    if (entries_.size() != other.entries_.size()) return false;
    for (auto& [name, v] : entries_) {
        const TweenValue* o = other.Find(name);
        if (!o || !(*o == v)) return false;
    }
    return true;
}

}  // namespace town
