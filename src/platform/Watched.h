// A field whose writes are noticed: assigning a new value tells its owner at once, so that
// the owner looks again only at what changed instead of polling every field each step
// (physics bodies and colliders use it for the fields that design data and game code write
// directly). It reads as its value; assigning it another Watched copies only the value.
//
//   Watched<bool, Collider2D> isTrigger{this, false};   // owner.FieldWritten() on a change
#pragma once

#include "platform/Field.h"

namespace town {

template <class T, class Owner>
class Watched {
  public:
    Watched(Owner* owner, T value) : owner_(owner), value_(value) {}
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
    T value_;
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
    static void Copy(Watched<T, Owner>& dst, const Watched<T, Owner>& src, const RemapTable&) {
        dst = src.get();
    }
    static void Label(Watched<T, Owner>&, const char*) {}
};

}  // namespace town
