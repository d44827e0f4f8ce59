// Components: the behaviours attached to scene objects.
//
// Callback order for one component (the world calls these; never call them yourself):
//   Awake      once, when its object is first active in the hierarchy (or it is added to one)
//   OnEnable   each time it becomes enabled and active
//   Start      once, before its first Update (also for components created during play)
//   FixedUpdate  every physics step (0.02 s of game time), then the physics contacts:
//   OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D / OnCollisionEnter2D
//   OnMouseDown / OnMouseDrag / OnMouseUp   finger on this object's own collider
//   Update     every frame;  LateUpdate  after routines and delayed calls
//   OnDisable  when disabled or deactivated; OnDestroy  when destroyed (end of frame)
//   OnApplicationPause(bool)  when the app goes to the background and back
//
// A fault (exception) thrown from a callback is caught at that boundary, logged at error
// level with the component and object, and the frame goes on.
#pragma once

#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Value.h"

namespace town {

class Collider2D;
struct TypeInfo;
template <class T>
class ClassBuilder;

// Declares the type glue inside a component class. Pair it with TOWN_REGISTER in the .cpp.
#define TOWN_COMPONENT(Type, Base)                     \
  public:                                              \
    using Super = Base;                                \
    static const char* StaticTypeName() {              \
        return #Type;                                  \
    }                                                  \
    static const ::town::TypeInfo& StaticType();       \
    const ::town::TypeInfo& GetType() const override { \
        return StaticType();                           \
    }                                                  \
                                                       \
  private:

class Component : public EngineObject {
  public:
    static const char* StaticTypeName() { return "Component"; }
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    static void Describe(ClassBuilder<Component>&) {}

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const { return &owner_->transform; }
    const std::string& name() const { return owner_->name; }
    const std::string& tag() const { return owner_->tag; }
    bool CompareTag(std::string_view t) const { return owner_->tag == t; }

    // Behaviours can be switched off; a disabled one gets no Update.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
    // The contact callbacks its type overrides (ContactHandler bits of TypeRegistry.h).
    uint8_t contactHandlers() const { return contactHandlers_; }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return owner_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return owner_->GetComponentInParent<T>();
    }

    // Delayed calls by operation name, on game time.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(std::string_view operation) const;

    // Timed routines; they end when this component goes away or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The state written by the trace's object dump: by default every described field.
    // Engine components add what they compute (a body's velocity, a clip's playing).
    virtual Json DumpState() const;

    // Lifecycle callbacks (see the order above).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter2D(Collider2D*) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnApplicationPause(bool) {}
    // Called when this object or an ancestor moves, for components that asked with
    // ListenToTransform (physics bodies follow their objects this way).
    virtual void OnTransformChanged() {}

  protected:
    void ListenToTransform(bool on);

  private:
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered, OnDisable still owed
    bool destroyPending_ = false;
    bool listening_ = false;
    uint8_t contactHandlers_ = 0;
    // Cleared by the base callbacks on their first call so the world stops calling them.
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
};

}  // namespace town
