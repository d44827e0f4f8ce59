// The key-value pairs that describe an iTween tween, written the way game code reads:
//
//   iTween::MoveTo(car, iTween::Hash("x", 1770, "islocal", true, "time", 8.0f,
//                                    "easeType", "linear", "loopType", "loop"));
//
// Keys are matched without regard to case ("easeType" and "easetype" are one key). Values
// are numbers (int, float and double all read as numbers), texts, flags, vectors, scene
// objects (or their transforms), lists of points, eases, loop types, or code callbacks.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Value.h"

namespace town {

class Component;
class GameObject;
class Transform;

// How a tween goes on once it reaches its end: it stops (None), starts over from its
// start (Loop), or turns round and goes back, for ever (PingPong).
enum class LoopType { None, Loop, PingPong };

// "none", "loop", "pingPong" (any case); nullopt for anything else.
std::optional<LoopType> ParseLoopType(std::string_view name);
const char* LoopTypeName(LoopType type);

class TweenValue {
  public:
    enum class Kind { None, Number, Bool, Text, Vector, Object, Points, Callback, Ease, Loop };

    TweenValue() = default;
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) TweenValue(T number)
        : v_(std::is_integral_v<T> ? Data(Int{static_cast<int>(number)})
                                   : Data(static_cast<float>(number))) {}
    TweenValue(bool flag) : v_(flag) {}
    TweenValue(const char* text) : v_(std::string(text)) {}
    TweenValue(std::string text) : v_(std::move(text)) {}
    TweenValue(std::string_view text) : v_(std::string(text)) {}
    TweenValue(Vec3 v) : v_(v) {}
    TweenValue(Vec2 v) : v_(Vec3(v)) {}
    TweenValue(GameObject* object);
    TweenValue(Transform* transform);
    // A component stands for its object ("oncompletetarget", this).
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) TweenValue(T* component)
        : TweenValue(OwnerOf(component)) {
        static_assert(std::is_base_of_v<Component, T>,
                      "tween values take objects, transforms or components");
    }
    TweenValue(std::vector<Vec3> points) : v_(std::move(points)) {}
    TweenValue(EaseType ease) : v_(ease) {}
    TweenValue(LoopType loop) : v_(loop) {}
    // An operation argument (for the "on...params" keys).
    TweenValue(const Value& value);
    // A code callback, for "oncomplete", "onstart" and "onupdate".
    template <class F>
    requires(std::invocable<F&> && !std::is_convertible_v<F, std::string_view> &&
             !std::is_pointer_v<std::decay_t<F>>) TweenValue(F&& callback)
        : v_(std::function<void()>(std::forward<F>(callback))) {}

    Kind kind() const;
    // A short description for messages ("number 2", "text \"abc\"").
    std::string Describe() const;

    std::optional<float> AsNumber() const;
    std::optional<bool> AsBool() const;
    const std::string* AsText() const { return std::get_if<std::string>(&v_); }
    std::optional<Vec3> AsVector() const;
    // The object, or null when this is no object or the object is gone.
    GameObject* AsObject() const;
    const std::vector<Vec3>* AsPoints() const { return std::get_if<std::vector<Vec3>>(&v_); }
    const std::function<void()>* AsCallback() const {
        return std::get_if<std::function<void()>>(&v_);
    }
    std::optional<EaseType> AsEase() const;
    std::optional<LoopType> AsLoop() const;
    // As an operation argument: numbers, texts, flags and objects; nothing otherwise.
    Value ToValue() const;

    // Callbacks never compare equal: a code callback cannot be compared.
    bool operator==(const TweenValue& other) const;

  private:
    static GameObject* OwnerOf(const Component* component);
    struct Int {
        int value;
        bool operator==(const Int&) const = default;
    };
    using Data = std::variant<std::monostate, Int, float, bool, std::string, Vec3, Ref<GameObject>,
                              std::vector<Vec3>, std::function<void()>, EaseType, LoopType>;
    Data v_;
};

class TweenArgs {
  public:
    TweenArgs() = default;

    // Sets (or replaces) one key.
    TweenArgs& Set(std::string_view key, TweenValue value);
    void Remove(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const TweenValue* Find(std::string_view key) const;
    size_t size() const { return entries_.size(); }

    // Typed reads. A key given with a value of the wrong kind logs an error naming the key
    // and reads as absent, so the tween falls back to its default for that key.
    std::optional<float> Number(std::string_view key) const;
    std::optional<bool> Bool(std::string_view key) const;
    std::optional<std::string> Text(std::string_view key) const;
    std::optional<Vec3> Vector(std::string_view key) const;

    // Keys in lower case, in the order they were first set.
    const std::vector<std::pair<std::string, TweenValue>>& entries() const { return entries_; }
    // Same keys with equal values (in any order).
    bool operator==(const TweenArgs& other) const;

  private:
    std::vector<std::pair<std::string, TweenValue>> entries_;
};

namespace detail {
inline void AddPairs(TweenArgs&) {}
template <class K, class V, class... Rest>
void AddPairs(TweenArgs& args, K&& key, V&& value, Rest&&... rest) {
    static_assert(std::is_convertible_v<K, std::string_view>, "tween keys are texts");
    args.Set(std::string_view(key), TweenValue(std::forward<V>(value)));
    AddPairs(args, std::forward<Rest>(rest)...);
}
}  // namespace detail

// Key, value, key, value...
template <class... A>
TweenArgs MakeTweenArgs(A&&... pairs) {
    static_assert(sizeof...(A) % 2 == 0, "tween arguments come in key-value pairs");
    TweenArgs args;
    detail::AddPairs(args, std::forward<A>(pairs)...);
    return args;
}

}  // namespace town
