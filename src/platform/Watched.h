// A field whose writes are noticed: assigning a new value tells its owner at once, so that
// the owner looks again only at what changed instead of polling every field each step
// (physics bodies and colliders use it for the fields that design data and game code write
// directly). It reads as its value; assigning it another Watched copies only the value.
//
//   Watched<bool, Collider2D> isTrigger{this, false};   // owner.FieldWritten() on a change
#pragma once

#include "platform/Field.h"

namespace town {

namespace detail {
template <class T>
struct WatchedValue {
    T value_;
};
// The parts of a watched value that read like its own members (size.x), read-only: a write
// goes through the whole value so that it is noticed.
template <class T>
struct WatchedParts {
    explicit WatchedParts(const T&) {}
};
template <>
struct WatchedParts<Vec2> {
    explicit WatchedParts(const Vec2& v) : x(v.x), y(v.y) {}
    const float& x;
    const float& y;
};
}  // namespace detail

template <class T, class Owner>
class Watched : private detail::WatchedValue<T>, public detail::WatchedParts<T> {
    using detail::WatchedValue<T>::value_;

  public:
    Watched(Owner* owner, T value)
        : detail::WatchedValue<T>{value}, detail::WatchedParts<T>(value_), owner_(owner) {}
    Watched(const Watched&) = delete;  // belongs to one owner

    Watched& operator=(const T& v) {
        if (!(value_ == v)) {
            value_ = v;
            owner_->FieldWritten();
        }
        return *this;
    }
    Watched& operator=(const Watched& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

  private:
    Owner* owner_;
};

template <class T, class Owner>
struct FieldTraits<Watched<T, Owner>> {
    static constexpr bool kHoldsReference = false;
    static const char* Name() { return FieldTraits<T>::Name(); }
    static Status Load(Watched<T, Owner>& v, const Json& j, FieldContext& ctx) {
        T value = v.get();
        Status s = FieldTraits<T>::Load(value, j, ctx);
        if (s) v = value;
        return s;
    }
    static Json Save(const Watched<T, Owner>& v) { return FieldTraits<T>::Save(v.get()); }
    static std::string Missing(const Watched<T, Owner>& v, bool required) {
        return FieldTraits<T>::Missing(v.get(), required);
    }
    static void Copy(Watched<T, Owner>& dst, const Watched<T, Owner>& src, const RemapTable&) {
        dst = src.get();
    }
    static void Label(Watched<T, Owner>&, const char*) {}
};

}  // namespace town
