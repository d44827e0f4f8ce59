// A scene object: name, tag, active flag, transform, and components in order.
//
// Objects belong to the world. Create them with GameObject::Create or by copying a template
// (Instantiate); remove them with Destroy, which takes effect at the end of the frame. Hold
// them across frames as Ref<GameObject>, which tests as absent once the object is gone.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/Value.h"

namespace town {

class Component;
class GameObject;
struct TypeInfo;
struct Scene;

// An object's tag. It reads as its text; writing it files the object under the new tag in
// the world's tag index, so that lookups by tag cost the number of objects with that tag.
class ObjectTag {
  public:
    explicit ObjectTag(GameObject* owner) : owner_(owner) {}
    ObjectTag(const ObjectTag&) = delete;  // belongs to one object

    ObjectTag& operator=(std::string_view value);
    ObjectTag& operator=(const char* value) { return *this = std::string_view(value); }
    ObjectTag& operator=(const std::string& value) { return *this = std::string_view(value); }
    ObjectTag& operator=(const ObjectTag& other) { return *this = std::string_view(other.value_); }

    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    const std::string& str() const { return value_; }

    friend bool operator==(const ObjectTag& t, std::string_view s) { return t.value_ == s; }
    friend std::string operator+(const std::string& s, const ObjectTag& t) { return s + t.value_; }
    friend std::string operator+(const ObjectTag& t, const std::string& s) { return t.value_ + s; }
    friend std::ostream& operator<<(std::ostream& out, const ObjectTag& t) {
        return out << t.value_;
    }
    friend void to_json(Json& j, const ObjectTag& t) { j = t.value_; }

    static constexpr const char* kUntagged = "Untagged";

  private:
    GameObject* owner_;
    std::string value_ = kUntagged;
};

class GameObject final : public EngineObject {
    // The fields read every frame come first, beside the transform, so that a frame over
    // many objects touches as few cache lines as it can.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    int transformListeners_ = 0;   // components that follow this object's moves (bodies)
    uint8_t contactHandlers_ = 0;  // ContactHandler bits of its components' types
    uint32_t buildSerial_ = 0;     // the batch that built it; 0 when made in play

  public:
    static const char* StaticTypeName() { return "GameObject"; }

    Transform transform{this};
    std::string name;
    ObjectTag tag{this};

    // Creates an active object at the root of the active place.
    static GameObject* Create(std::string_view name, GameObject* parent = nullptr);

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first. Inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject* o) {
            found = o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject* o) {
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->GetParent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool CompareTag(std::string_view t) const { return tag == t; }
    // "Root/Child/Leaf" from the root of its place.
    std::string GetPath() const;
    Scene* scene() const { return scene_; }
    // True while a template object, kept out of play, waits to be copied.
    bool isTemplate() const { return isTemplate_; }
    // Which design-data batch built the object (0: made during play). A place is built
    // beside the one it replaces, so a check at load walks only the roots of its own batch.
    uint32_t buildSerial() const { return buildSerial_; }

    // Sends a named operation to every component of this object that has one; an object
    // with no receiver ignores it.
    void SendMessage(std::string_view operation);
    void SendMessage(std::string_view operation, const Value& argument);

    // Finds an active object by name or by path "A/B/C" from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Visits this object and its descendants depth first; `visit` returns false to stop.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(this)) return false;
        for (Transform* child : transform.children())
            if (!child->gameObject()->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

    bool isDestroyed() const { return destroyPending_; }
    // The contact callbacks (ContactHandler bits) that some component of it overrides.
    uint8_t contactHandlers() const { return contactHandlers_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject() = default;

    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
};

// Copies `original` with all its children and components; references inside the copy point
// into the copy. The copy takes the original's name and is placed under `parent` (nullptr:
// a root of the active place), or where the original's parent is when `parent` is omitted.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, Transform* parent = nullptr);
// Destroys an object (with its children) or a component at the end of this frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyAfter(GameObject* object, float seconds);
// Keeps an object (a root) alive across place loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace town
