// Ids with a generation, and Ref<T>: a reference to an engine object that tests as absent
// once the object is destroyed, instead of dangling.
//
// Every GameObject and Component has a slot in the world's object table. A slot's generation
// goes up when its object is freed, so an id held past that point no longer resolves. The id
// also names its world by the world's serial: a world made later reuses slot numbers (and
// often the old world's address), and an id of an ended world must not find its objects.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace town {

class EngineObject;

struct ObjectId {
    uint32_t index = 0;       // slot in the object table; 0 is never used
    uint32_t generation = 0;  // must match the slot's generation to resolve
    uint32_t world = 0;       // serial of the world that made it; must match too

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Raised when code uses an absent reference: a destroyed object or an unset field. The
// callback boundary catches it and logs it with the component and object.
class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Resolves an id against the current world's table; null when freed or never set.
EngineObject* ResolveObject(ObjectId id);
[[noreturn]] void ThrowMissing(const char* typeName, const char* field);

// The base of everything that lives in the object table.
class EngineObject {
  public:
    EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() = default;

    ObjectId id() const { return id_; }

  private:
    friend class World;
    ObjectId id_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const EngineObject*>(p)->id() : ObjectId{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The live object, or nullptr.
    T* Get() const { return static_cast<T*>(ResolveObject(id_)); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    // Uses the object; throws MissingReference when it is absent.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    ObjectId id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The design-data field this reference fills, used in fault messages.
    void SetLabel(const char* field) { label_ = field; }
    const char* label() const { return label_; }

  private:
    T* Checked() const {
        T* p = Get();
        if (!p) ThrowMissing(T::StaticTypeName(), label_);
        return p;
    }

    ObjectId id_;
    const char* label_ = nullptr;
};

}  // namespace town
