// The world: every object, the places, time, delayed calls and routines, and the frame.
//
// One frame (Step):
//   1. time advances (game time by the time scale, real time by the frame's real length)
//   2. Start of components that have not started
//   3. physics steps for the game time that passed: FixedUpdate of every component, then
//      each system's PhysicsStep (the physics world steps and delivers contacts)
//   4. systems' PreUpdate (pointer presses, drags, releases, button clicks)
//   5. Update of every active, enabled component
//   6. delayed calls that are due, then routines whose waits are over
//   7. LateUpdate, then systems' PostUpdate (animation, tweens, audio)
//   8. routines waiting for the end of the frame
//   9. destruction of what was destroyed this frame, then a pending place change
// Rendering happens after Step returns. Callbacks walk copies of lists that they may change.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/System.h"
#include "platform/Value.h"

namespace town {

class Component;
struct TypeInfo;
class Scheduler;
class Places;

// A loaded place, the survivors of place loads, or the store of templates.
struct Scene {
    std::string name;
    int buildIndex = -1;
    std::vector<GameObject*> roots;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that game code talks to. Exactly one exists at a time.
    static World& Current();
    static bool Exists();
    // This world's number, unique in the run: ids and caches of a world carry it.
    uint32_t serial() const { return serial_; }

    // Runs one frame of `realDt` seconds of real time.
    void Step(float realDt);

    // Objects.
    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);
    GameObject* CopyObject(const GameObject* original, Transform* parent);
    Component* AddComponent(GameObject* object, const TypeInfo& type);
    void DestroyObject(GameObject* object);
    void DestroyComponent(Component* component);
    void MarkSurvivor(GameObject* object);
    EngineObject* Resolve(ObjectId id) const;

    // Lookup in hierarchy order: the active place first, then the survivors.
    template <class F>
    bool VisitAll(bool includeInactive, F&& visit) const {
        for (const Scene* s : {&place_, &survivors_})
            for (GameObject* root : std::vector<GameObject*>(s->roots))
                if (!root->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitAll(includeInactive, [&](const GameObject* o) {
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    return false;
                }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](const GameObject* o) {
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    GameObject* FindByPath(std::string_view path, bool includeInactive = false) const;
    // Objects with this tag (not "Untagged") that lookups see: active, in the place or among
    // the survivors, in hierarchy order; found through the world's index of tags.
    std::vector<GameObject*> Tagged(std::string_view tag) const;
    GameObject* FirstTagged(std::string_view tag) const;
    // True when `a` comes before `b` in hierarchy order (place, then survivors; depth first).
    bool HierarchyBefore(const GameObject* a, const GameObject* b) const;

    // Scenes.
    Scene& place() { return place_; }
    Scene& survivors() { return survivors_; }
    Scene& templates() { return templates_; }
    // Builds objects without running their lifecycle (design-data loading); Activate then
    // starts them as a whole, so Awake sees every field of every object filled.
    void BeginBatch() {
        if (batch_++ == 0) ++buildSerial_;
    }
    void EndBatch(const std::vector<GameObject*>& roots);
    // Moves a root into the template store, where it waits to be copied and never runs.
    void MoveToTemplates(GameObject* root);
    // Ends a batch that failed: its objects are freed without any callback.
    void DiscardBatch(const std::vector<GameObject*>& roots);
    // Destroys these roots of the active place now (survivors stay) and renames the place.
    void UnloadPlace(const std::vector<GameObject*>& roots, std::string name, int buildIndex);

    // Time.
    double time() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return realDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    int64_t frameCount() const { return frame_; }
    static constexpr float kFixedDeltaTime = 0.02f;

    // Delayed calls and routines.
    Scheduler& scheduler() { return *scheduler_; }
    Places& places() { return *places_; }

    // Systems, in the order their factories were registered.
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void AddSystem(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }

    // The app went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);

    // Runs `f` as a callback of `component`: a fault is logged with the component and
    // object and does not escape.
    template <class F>
    void Guard(Component* component, const char* callback, F&& f);
    static void LogFault(Component* component, const char* callback, const char* what);

    // Number of live objects (tests and benchmarks).
    size_t objectCount() const { return liveObjects_; }
    // Goes up whenever a component with a contact callback is added anywhere.
    uint64_t contactHandlersAdded() const { return contactHandlersAdded_; }
    // Goes up whenever an object's tag changes.
    uint64_t tagChanges() const { return tagChanges_; }

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class ObjectTag;

    struct Slot {
        EngineObject* object = nullptr;
        uint32_t generation = 1;
    };
    void Register(EngineObject* o);
    void Unregister(EngineObject* o);
    // Refiles an object whose tag changed from `from` to its current one.
    void TagChanged(GameObject* o, std::string_view from);
    bool Findable(const GameObject* o) const;
    void AttachRoot(GameObject* o, Scene* scene);
    void DetachRoot(GameObject* o);
    static void SetSceneRecursive(GameObject* o, Scene* scene, bool isTemplate);
    void SetParent(GameObject* child, GameObject* parent, bool worldPositionStays);
    // Recomputes activeInHierarchy below `o` and runs Awake/OnEnable/OnDisable as it flips.
    void RefreshActive(GameObject* o, bool parentActive);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void ComponentEnabledChanged(Component* c);
    void RunStarts();
    void FlushDestroyed();
    void FreeObject(GameObject* o);
    void FreeComponent(Component* c);
    // Per-frame call lists hold the id beside the pointer so freed entries are recognised.
    struct Entry {
        Component* c;
        GameObject* owner;  // only used to fetch it early
        ObjectId id;
    };
    void CallEach(std::vector<Entry>& list, bool Component::*wants, void (Component::*fn)(),
                  const char* name);

    uint32_t serial_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // by slot index; null for free slots
    size_t liveObjects_ = 0;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Objects by tag, every tag but "Untagged", in no particular order.
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> tagged_;
    uint64_t contactHandlersAdded_ = 0;
    uint64_t tagChanges_ = 0;

    Scene place_;
    Scene survivors_;
    Scene templates_;
    int batch_ = 0;
    uint32_t buildSerial_ = 0;  // numbers the outermost batches, for GameObject::buildSerial

    std::vector<Entry> updateList_;
    std::vector<Entry> fixedList_;
    std::vector<Entry> lateList_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;

    double gameTime_ = 0, realTime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0, realDeltaTime_ = 0, timeScale_ = 1;
    bool inFixedStep_ = false;
    int64_t frame_ = 0;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Places> places_;
    std::vector<std::unique_ptr<System>> systems_;
};

// Game-side shorthand for the current world's clock.
struct Time {
    static float deltaTime() { return World::Current().deltaTime(); }
    static float unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return World::kFixedDeltaTime; }
    static double time() { return World::Current().time(); }
    static double realtimeSinceStartup() { return World::Current().realTime(); }
    static float timeScale() { return World::Current().timeScale(); }
    static void SetTimeScale(float s) { World::Current().SetTimeScale(s); }
    static int64_t frameCount() { return World::Current().frameCount(); }
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace town

#include "platform/Component.h"

namespace town {
template <class F>
void World::Guard(Component* component, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogFault(component, callback, e.what());
    }
}
}  // namespace town
