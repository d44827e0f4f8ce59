/*
 * Carries out a scene object's work largely by forwarding to the current World, which creates,
 * copies, destroys and indexes objects. What is done here is the part around those calls: working
 * out the parent's active state, matching component types, building paths, and converting message
 * arguments for each receiver. Lookups by tag go to the world's index except for the untagged,
 * which are found by walking the tree. World::Current() is used unchecked nearly throughout, so a
 * world has to exist first; writing a tag is the exception.
 */
#include "platform/GameObject.h"

#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {

GameObject* GameObject::Create(std::string_view name, GameObject* parent) {
    return World::Current().CreateObject(name, parent);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to inherit from, so it is refreshed as if under an active one. A child
    // switched on under an inactive parent passes false instead: its own flag changes, but the
    // parent's state still counts.
    Transform* p = transform.GetParent();
    World::Current().RefreshActive(this, p ? p->gameObject()->activeInHierarchy_ : true);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    return World::Current().AddComponent(this, type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // An unregistered type name gives the same nullptr as a missing component, so callers cannot
    // tell the two apart.
    if (!type) return nullptr;
    for (auto& c : components_)
        if (c->GetType().IsA(*type)) return c.get();
    return nullptr;
}

// Builds the path from the leaf upwards by prepending: "Leaf", then "Child/Leaf", then
// "Root/Child/Leaf".
std::string GameObject::GetPath() const {
    std::string path = name;
    for (const Transform* t = transform.GetParent(); t; t = t->GetParent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

void GameObject::SendMessage(std::string_view operation) {
    SendMessage(operation, Value());
}

void GameObject::SendMessage(std::string_view operation, const Value& argument) {
    // Receivers may destroy components; walk a copy.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_) receivers.emplace_back(c.get());
    // Components added by a receiver during this loop are not in the copy, so they do not get this
    // message.
    for (auto& r : receivers) {
        Component* c = r.Get();
        if (!c) continue;
        const OpInfo* op = c->GetType().FindOp(operation);
        if (!op) continue;
        // Converted afresh for each receiver, because two component types may declare the same
        // operation with different argument types. A misfit is logged and skips that receiver
        // only.
        std::optional<Value> arg = argument.ConvertTo(op->argument);
        if (!arg) {
            Log::Error("Message " + std::string(operation) + " to " + GetPath() + ": argument " +
                       argument.ToString() + " does not fit " + ValueTypeName(op->argument));
            continue;
        }
        World::Current().Guard(c, op->name.c_str(), [&] { op->call(c, *arg); });
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& w = World::Current();
    // Any slash makes the text a path, so an object whose own name contains one is not matched by
    // name here.
    if (nameOrPath.find('/') != std::string_view::npos) return w.FindByPath(nameOrPath);
    GameObject* found = nullptr;
    // Returning false once something is found ends the walk; if it went on, a later match would
    // overwrite the first.
    w.VisitAll(false, [&](const GameObject* o) {
        if (o->name == nameOrPath) found = const_cast<GameObject*>(o);
        return found == nullptr;
    });
    return found;
}

ObjectTag& ObjectTag::operator=(std::string_view value) {
    if (value_ == value) return *this;
    // The old text is kept because the index needs it to find the entry to move. By the time
    // TagChanged runs, the owner already carries the new tag.
    std::string old = std::move(value_);
    value_ = std::string(value);
    if (World::Exists()) World::Current().TagChanged(owner_, old);
    return *this;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    World& w = World::Current();
    if (t != ObjectTag::kUntagged) return w.FirstTagged(t);
    GameObject* found = nullptr;  // the untagged are too many to index: walk the tree
    w.VisitAll(false, [&](const GameObject* o) {
        if (o->tag == t) found = const_cast<GameObject*>(o);
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    World& w = World::Current();
    if (t != ObjectTag::kUntagged) return w.Tagged(t);
    std::vector<GameObject*> out;
    w.VisitAll(false, [&](const GameObject* o) {
        if (o->tag == t) out.push_back(const_cast<GameObject*>(o));
        // Keeps walking after a match, since every untagged object is wanted.
        return true;
    });
    return out;
}

GameObject* Instantiate(const GameObject* original) {
    GameObject* copy = World::Current().CopyObject(original, nullptr);
    // At the root, the copy keeps the original's place in the world.
    if (copy && original->transform.GetParent()) {
        copy->transform.SetPosition(original->transform.GetPosition());
        copy->transform.SetEulerAngles(original->transform.GetEulerAngles());
    }
    return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    GameObject* copy = World::Current().CopyObject(original, parent);
    // Without worldPositionStays the copy stays wherever CopyObject put it under the new parent.
    if (copy && worldPositionStays) {
        copy->transform.SetPosition(original->transform.GetPosition());
        copy->transform.SetEulerAngles(original->transform.GetEulerAngles());
    }
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Transform* parent) {
    GameObject* copy = World::Current().CopyObject(original, parent);
    // Set after parenting, so the requested position has the last word; rotation is left as
    // copied.
    if (copy) copy->transform.SetPosition(position);
    return copy;
}

void Destroy(GameObject* object) {
    // Null is accepted and ignored, as in the two functions below.
    if (object) World::Current().DestroyObject(object);
}

void Destroy(Component* component) {
    if (component) World::Current().DestroyComponent(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().MarkSurvivor(object);
}

}  // namespace town
