/*
 * Keeps game objects and components in a generation-checked slot table and drives their life from
 * creation to freeing. RefreshActive and Activate turn changes of the active state into Awake,
 * OnEnable and OnDisable; RunStarts then calls Start and fills the lists that Step walks each
 * frame. While batch_ is above zero new objects stay asleep, and the outermost EndBatch wakes them
 * once they are complete. Destruction is queued, and FlushDestroyed runs the callbacks and frees
 * the memory at the end of a step, when a place is unloaded and in the destructor.
 */
#include "platform/World.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/Log.h"
#include "platform/Places.h"
#include "platform/Scheduler.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"

namespace town {
namespace {

World* gCurrent = nullptr;
uint32_t gLastSerial = 0;  // worlds are numbered from 1 in the order they are made

std::multimap<int, SystemFactory>& Factories() {
    // A local static is built on first use, so RegisterSystem works from static initializers in
    // whatever order they run.
    static std::multimap<int, SystemFactory> f;
    return f;
}

}  // namespace

void RegisterSystem(int order, SystemFactory factory) {
    // A world reads this table only in its constructor, so a system registered later appears first
    // in the next world.
    Factories().emplace(order, std::move(factory));
}

EngineObject* ResolveObject(ObjectId id) {
    if (id.IsNull() || !gCurrent) return nullptr;
    return gCurrent->Resolve(id);
}

void ThrowMissing(const char* typeName, const char* field) {
    std::string what = std::string("absent reference to a ") + typeName;
    // For the type "Image" and the field "icon" the text reads: absent reference to a Image in
    // field icon. Without a field name the last part is left out.
    if (field) what += std::string(" in field ") + field;
    throw MissingReference(what);
}

World::World() {
    assert(!gCurrent && "only one world at a time");
    gCurrent = this;
    serial_ = ++gLastSerial;
    // Register hands out indices from slots_ and uses the same index for owned_, so the two must
    // grow together, here and there.
    slots_.push_back({});  // slot 0 means "no object"
    owned_.emplace_back();
    place_.name = "";
    survivors_.name = "DontDestroyOnLoad";
    templates_.name = "Templates";
    scheduler_ = std::make_unique<Scheduler>(*this);
    places_ = std::make_unique<Places>(*this);
    Trace::SetClock([this] { return gameTime_; }, [this] { return frame_; });
    // The multimap yields factories by ascending order number, and those with equal numbers in the
    // order they were registered. Scheduler and places already exist when a factory receives the
    // world.
    for (auto& [order, factory] : Factories()) systems_.push_back(factory(*this));
}

World::~World() {
    // Everything goes, survivors and templates too, with the usual disable/destroy calls.
    FlushDestroyed();
    for (Scene* s : {&place_, &survivors_, &templates_})
        for (GameObject* root : std::vector<GameObject*>(s->roots)) DestroyObject(root);
    FlushDestroyed();
    // The scheduler and the systems must outlast the flush above, because FreeComponent calls
    // both. gCurrent is cleared last, since ids resolve through it and callbacks during the flush
    // still need them.
    scheduler_.reset();
    systems_.clear();
    Trace::SetClock(nullptr, nullptr);
    gCurrent = nullptr;
}

World& World::Current() {
    assert(gCurrent && "no world exists");
    return *gCurrent;
}

bool World::Exists() {
    return gCurrent != nullptr;
}

void World::LogFault(Component* component, const char* callback, const char* what) {
    // The component may be null, for faults that belong to none.
    std::string where = component ? std::string(component->GetType().name) + " on " +
                                        component->gameObject()->GetPath()
                                  : std::string("(no component)");
    Log::Error(std::string(callback) + " of " + where + ": " + what);
}

// ---- object table -------------------------------------------------------------------

void World::Register(EngineObject* o) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // The slot freed last is reused first. Its generation was already raised by Unregister, so
        // the new id differs from the ids of earlier holders.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
        // Only game objects fill their owned_ entry; for a component it stays empty, as the
        // component belongs to its object's components_ list.
        owned_.emplace_back();
    }
    slots_[index].object = o;
    o->id_ = {index, slots_[index].generation, serial_};
}

void World::Unregister(EngineObject* o) {
    // Takes the object out of the table without deleting it. If slot 5 is freed at generation 3 it
    // moves on to 4, so an id saying 5 and 3 finds nothing even after the slot has a new holder.
    Slot& s = slots_[o->id_.index];
    s.object = nullptr;
    ++s.generation;  // ids held elsewhere stop resolving
    freeSlots_.push_back(o->id_.index);
}

EngineObject* World::Resolve(ObjectId id) const {
    // The world number comes first: an id kept from an earlier world could otherwise match a slot
    // and generation of this one by chance.
    if (id.world != serial_ || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

// ---- hierarchy ----------------------------------------------------------------------

void World::AttachRoot(GameObject* o, Scene* scene) {
    // Leaves scene_ alone, on the object and below it; the caller sets it, mostly through
    // SetSceneRecursive.
    scene->roots.push_back(o);
    o->transform.parent_ = nullptr;
}

void World::DetachRoot(GameObject* o) {
    // Removes the object from the one list that holds it: its parent's children, or its scene's
    // roots when it has no parent. scene_ keeps its old value, so the caller must attach the
    // object again or free it.
    if (o->transform.parent_) {
        auto& ch = o->transform.parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), &o->transform), ch.end());
        o->transform.parent_ = nullptr;
    } else if (o->scene_) {
        auto& roots = o->scene_->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), o), roots.end());
    }
}

// ---- the tag index -----------------------------------------------------------------------

void World::TagChanged(GameObject* o, std::string_view from) {
    // Runs when the tag already holds its new value, so the old one has to come in as `from`.
    // Untagged objects are not indexed at all, which keeps the index small.
    ++tagChanges_;
    if (from != ObjectTag::kUntagged) {
        auto it = tagged_.find(from);
        if (it != tagged_.end()) {
            auto& list = it->second;
            auto at = std::find(list.begin(), list.end(), o);
            if (at != list.end()) {
                *at = list.back();
                // Swapping with the last entry makes removal cheap but mixes up the list, so
                // readers must put it in hierarchy order themselves.
                list.pop_back();
            }
            if (list.empty()) tagged_.erase(it);
        }
    }
    const std::string& now = o->tag;
    if (now != ObjectTag::kUntagged) {
        auto it = tagged_.find(now);
        if (it == tagged_.end()) it = tagged_.emplace(now, std::vector<GameObject*>()).first;
        it->second.push_back(o);
    }
}

bool World::Findable(const GameObject* o) const {
    // The index also holds inactive objects and templates, which lookups by tag must pass over;
    // they are filtered here when read, so switching an object on or off needs no change to the
    // index.
    return o->activeInHierarchy_ && !o->isTemplate_ &&
           (o->scene_ == &place_ || o->scene_ == &survivors_);
}

bool World::HierarchyBefore(const GameObject* a, const GameObject* b) const {
    // An object never comes before itself, which std::sort requires of its comparison.
    if (a == b) return false;
    // Objects of the current place come before the survivors.
    if (a->scene_ != b->scene_) return a->scene_ == &place_;
    // The chains from each object up to its root; below where they part, the nearer
    // sibling comes first, and an ancestor comes before its descendants.
    std::vector<const Transform*> ca, cb;
    for (const Transform* t = &a->transform; t; t = t->GetParent()) ca.push_back(t);
    for (const Transform* t = &b->transform; t; t = t->GetParent()) cb.push_back(t);
    // The chains run from object to root, so both are walked from the back. With sibling indices
    // 0, 2 for a and 0, 1, 4 for b under the same root, they part at 2 against 1, and b comes
    // first.
    auto ia = ca.rbegin(), ib = cb.rbegin();
    if (*ia != *ib) return (*ia)->GetSiblingIndex() < (*ib)->GetSiblingIndex();
    while (true) {
        ++ia;
        ++ib;
        if (ia == ca.rend()) return true;   // a is an ancestor of b
        if (ib == cb.rend()) return false;  // b is an ancestor of a
        if (*ia != *ib) return (*ia)->GetSiblingIndex() < (*ib)->GetSiblingIndex();
    }
}

std::vector<GameObject*> World::Tagged(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (GameObject* o : it->second)
        if (Findable(o)) out.push_back(o);
    // Sorting costs a walk up the tree per comparison; FirstTagged avoids it by keeping only the
    // earliest object seen.
    std::sort(out.begin(), out.end(),
              [this](const GameObject* a, const GameObject* b) { return HierarchyBefore(a, b); });
    return out;
}

GameObject* World::FirstTagged(std::string_view tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    GameObject* first = nullptr;
    for (GameObject* o : it->second)
        if (Findable(o) && (!first || HierarchyBefore(o, first))) first = o;
    return first;
}

GameObject* World::CreateObject(std::string_view name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject);
    GameObject* o = owned.get();
    // Registration comes first because the slot index it assigns is where owned_ stores the
    // object.
    Register(o);
    owned_[o->id().index] = std::move(owned);
    ++liveObjects_;
    o->name = std::string(name);
    o->buildSerial_ = batch_ > 0 ? buildSerial_ : 0;
    if (parent) {
        o->transform.parent_ = &parent->transform;
        parent->transform.children_.push_back(&o->transform);
        o->scene_ = parent->scene_;
        o->isTemplate_ = parent->isTemplate_;
    } else {
        o->scene_ = &place_;
        AttachRoot(o, &place_);
    }
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    // Inside a batch the object starts inactive whatever its parent is. RefreshActive acts only on
    // a change, so this false is what lets EndBatch notice the object and wake it.
    o->activeInHierarchy_ = batch_ == 0 && !o->isTemplate_ && parentActive;
    return o;
}

void World::SetParent(GameObject* child, GameObject* parent, bool worldPositionStays) {
    // A parent below the child would make a cycle: refused in release builds too, since the
    // game ships with NDEBUG and a cycle would hang every walk of the tree.
    bool cycle = parent && parent->transform.IsChildOf(&child->transform);
    assert(!cycle);
    // A refused call leaves the child where it was, with nothing changed.
    if (cycle) return;
    // World values are read while the old parent is still linked; after DetachRoot they would be
    // computed without it.
    Vec3 pos = child->transform.GetPosition();
    Vec3 euler = child->transform.GetEulerAngles();
    Vec3 scale = child->transform.GetLossyScale();
    Scene* scene = child->scene_ ? child->scene_ : &place_;
    DetachRoot(child);
    if (parent) {
        child->transform.parent_ = &parent->transform;
        parent->transform.children_.push_back(&child->transform);
        SetSceneRecursive(child, parent->scene_, parent->isTemplate_);
    } else {
        // An object that is no template must not become a root among the templates, where it would
        // be marked as one; it goes to the current place instead.
        if (scene == &templates_ && !child->isTemplate_) scene = &place_;
        AttachRoot(child, scene);
        SetSceneRecursive(child, scene, scene == &templates_);
    }
    if (worldPositionStays) {
        Transform& t = child->transform;
        t.localPosition_ = parent ? parent->transform.InverseTransformPoint(pos) : pos;
        t.localEuler_ = parent ? euler - parent->transform.GetEulerAngles() : euler;
        Vec3 ps = parent ? parent->transform.GetLossyScale() : Vec3::One();
        // Turns world scale into local scale: 2 under a parent of 0.5 becomes 4. With a parent
        // scale of 0 no local value could restore it, so the world scale is kept as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        t.localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // The new parent may be active where the old one was not, or the other way round, so callbacks
    // can run here. In a batch this waits for EndBatch.
    if (batch_ == 0) RefreshActive(child, parent ? parent->activeInHierarchy_ : true);
    child->transform.Changed();
}

void World::SetSceneRecursive(GameObject* o, Scene* scene, bool isTemplate) {
    // Each object stores its own scene and template flag, not just the root, so a move between
    // scenes must reach the whole subtree, inactive objects included.
    o->VisitSubtree(true, [&](const GameObject* c) {
        auto* m = const_cast<GameObject*>(c);
        m->scene_ = scene;
        m->isTemplate_ = isTemplate;
        return true;
    });
}

void World::MarkSurvivor(GameObject* object) {
    // Scenes hold whole trees, so the root moves and takes along everything under it. The active
    // state does not change and no callbacks run. Templates, and trees that already survive, stay
    // where they are.
    GameObject* root = object->transform.GetRoot()->gameObject();
    if (root->scene_ == &survivors_ || root->isTemplate_) return;
    DetachRoot(root);
    AttachRoot(root, &survivors_);
    SetSceneRecursive(root, &survivors_, false);
}

void World::MoveToTemplates(GameObject* root) {
    DetachRoot(root);
    AttachRoot(root, &templates_);
    SetSceneRecursive(root, &templates_, true);
    // Set directly and not through RefreshActive, so no OnDisable is called.
    root->activeInHierarchy_ = false;
}

GameObject* World::FindByPath(std::string_view path, bool includeInactive) const {
    // "Menu/Panel/Title" gives the root name "Menu" and the rest "Panel/Title"; without a slash
    // the root itself is sought.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const Scene* s : {&place_, &survivors_})
        for (GameObject* root : s->roots) {
            if (root->name != first) continue;
            Transform* t = rest.empty() ? &root->transform : root->transform.Find(rest);
            // Several roots may share a name: when the path fails under one, or ends at an
            // inactive object that is not wanted, the search goes on with the next. Templates are
            // not searched.
            if (t && (includeInactive || t->gameObject()->activeInHierarchy_))
                return t->gameObject();
        }
    return nullptr;
}

// ---- components and lifecycle -------------------------------------------------------

Component* World::AddComponent(GameObject* object, const TypeInfo& type) {
    assert(type.create && "abstract component types cannot be added");
    Component* c = type.create();
    Register(c);
    c->owner_ = object;
    // Reference fields learn their names before any callback runs, so that a missing reference can
    // be reported with its field.
    for (const FieldInfo* f : type.AllFields())
        if (f->label) f->label(c);
    object->components_.emplace_back(c);
    c->contactHandlers_ = type.contactHandlers;
    if (type.contactHandlers) {
        // The object holds the union of its components' bits. It is only added to here;
        // FlushDestroyed works it out again when a component goes.
        object->contactHandlers_ |= type.contactHandlers;
        ++contactHandlersAdded_;
    }
    // On an object that is not active yet, or during a batch, Awake waits until RefreshActive
    // reaches the object.
    if (object->activeInHierarchy_ && batch_ == 0) Activate(c);
    return c;
}

void World::Activate(Component* c) {
    GameObject* o = c->owner_;
    // Awake runs once in a component's life, and also for a disabled component as long as its
    // object is active, since enabled_ is tested only afterwards.
    if (!c->awoken_) {
        c->awoken_ = true;
        Guard(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have switched things off or destroyed the object.
    if (!o->activeInHierarchy_ || !c->enabled_ || c->destroyPending_ || c->enableCalled_) return;
    // Set before the call, so that an OnEnable which disables its own component gets the matching
    // OnDisable from Deactivate.
    c->enableCalled_ = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
    // The component may be queued again if it is switched off and on before its Start; RunStarts
    // skips the second entry through started_.
    if (!c->started_) pendingStart_.push_back(c);
}

void World::Deactivate(Component* c) {
    // enableCalled_ pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::ComponentEnabledChanged(Component* c) {
    // On an inactive object the switch only takes effect later, when Activate reads enabled_.
    // Disabling a component does not stop its routines, unlike deactivating its object.
    if (!c->owner_->activeInHierarchy_ || batch_ > 0) return;
    if (c->enabled_)
        Activate(c);
    else
        Deactivate(c);
}

void World::RefreshActive(GameObject* o, bool parentActive) {
    bool now = parentActive && o->activeSelf_ && !o->isTemplate_;
    // An unchanged state ends the walk, as the children depend on nothing else from above. A child
    // that is switched off itself stops it in the same way.
    if (now == o->activeInHierarchy_) return;
    o->activeInHierarchy_ = now;
    // Callbacks may add or remove components, so the walk uses a copy of the list, with references
    // that turn null when a component is freed.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        if (now) {
            Activate(c);
        } else {
            Deactivate(c);
            // Comes after OnDisable, so routines started in that callback are stopped too.
            scheduler_->StopAll(c);  // routines end when their object is deactivated
        }
        // A callback may have flipped this object back; stop walking a stale state.
        if (o->activeInHierarchy_ != now) return;
    }
    // The object's own components come before its children, both on waking and on going to sleep.
    // The list is copied because callbacks may move children elsewhere.
    for (Transform* child : std::vector<Transform*>(o->transform.children_))
        RefreshActive(child->gameObject(), now);
}

void World::EndBatch(const std::vector<GameObject*>& roots) {
    assert(batch_ > 0);
    // Only the outermost end wakes anything, and only the roots it was given; the roots passed to
    // an inner call are not looked at.
    if (--batch_ > 0) return;
    for (GameObject* root : roots) {
        Transform* p = root->transform.parent_;
        RefreshActive(root, p ? p->gameObject()->activeInHierarchy_ : true);
    }
}

void World::RunStarts() {
    // Start may create components that also start this frame.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        // Swapping leaves an empty queue for components that get enabled during this round; they
        // start in the next round. After eight rounds the remainder waits for the next frame, so
        // Starts that keep creating components cannot hang it.
        std::vector<Ref<Component>> refs;
        refs.swap(pendingStart_);
        for (auto& r : refs) {
            Component* c = r.Get();
            // A component that is switched off by now drops out of the queue unstarted. Activate
            // queues it again when it is next enabled.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Guard(c, "Start", [&] { c->Start(); });
            // Start may have led to the component being freed, so the reference is checked before
            // its flags are read.
            if (!r.Get()) continue;
            if (c->wantsUpdate_) updateList_.push_back({c, c->owner_, c->id()});
            if (c->wantsFixedUpdate_) fixedList_.push_back({c, c->owner_, c->id()});
            if (c->wantsLateUpdate_) lateList_.push_back({c, c->owner_, c->id()});
        }
    }
}

void World::CallEach(std::vector<Entry>& list, bool Component::*wants, void (Component::*fn)(),
                     const char* name) {
    // Entries of freed components no longer resolve; they are dropped here. Lists only grow
    // in RunStarts, so walking by index is safe while callbacks run.
    size_t n = list.size();
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        // Large places do not fit the cache: fetch the components a few entries ahead.
        if (i + 8 < n && list[i + 8].c) {
            __builtin_prefetch(list[i + 8].c);
            __builtin_prefetch(list[i + 8].owner);
            __builtin_prefetch(reinterpret_cast<const char*>(list[i + 8].owner) + 64);
            __builtin_prefetch(&slots_[list[i + 8].id.index]);
        }
        Entry& e = list[i];
        // The id is looked up in the slot table before the pointer is used, since the component's
        // memory may already be gone.
        if (!e.c || Resolve(e.id) != e.c) {
            e.c = nullptr;
            holes = true;
            continue;
        }
        Component* c = e.c;
        // Inactive components keep their entry, so they are called again once switched back on.
        if (!c->isActiveAndEnabled()) continue;
        Guard(c, name, [&] { (c->*fn)(); });
        // The same care after the callback: only a component that still resolves is asked whether
        // it wants more calls. One that cleared its flag leaves the list.
        if (Resolve(list[i].id) == c && !(c->*wants)) {
            list[i].c = nullptr;
            holes = true;
        }
    }
    // Entries are removed only after the walk, so indices stay valid during it and the calling
    // order of the rest is kept.
    if (holes)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.c; }),
                   list.end());
}

// ---- copies -------------------------------------------------------------------------

GameObject* World::CopyObject(const GameObject* original, Transform* parent) {
    assert(original);
    RemapTable map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Holds back Awake until the whole copy exists and its fields are filled in; otherwise
    // callbacks would see default values.
    ++batch_;
    auto clone = [&](auto& self, const GameObject* src, GameObject* dstParent) -> GameObject* {
        GameObject* dst = CreateObject(src->name, dstParent);
        // The destination decides: a template copied to no parent, or under an ordinary object,
        // becomes an ordinary object that can wake.
        dst->isTemplate_ = dstParent ? dstParent->isTemplate_ : false;
        dst->tag = src->tag;
        dst->activeSelf_ = src->activeSelf_;
        dst->transform.localPosition_ = src->transform.localPosition_;
        dst->transform.localEuler_ = src->transform.localEuler_;
        dst->transform.localScale_ = src->transform.localScale_;
        dst->transform.sizeDelta = src->transform.sizeDelta;
        dst->transform.isRect = src->transform.isRect;
        // Maps the original's slot index to its copy, for objects and components alike, as both
        // draw their slots from one table.
        map.map[src->id().index] = dst;
        for (auto& sc : src->components_) {
            Component* dc = AddComponent(dst, sc->GetType());
            // Written straight to the member, so that ComponentEnabledChanged is not involved
            // while the copy is being built.
            dc->enabled_ = sc->enabled_;
            map.map[sc->id().index] = dc;
            pairs.emplace_back(sc.get(), dc);
        }
        for (Transform* child : src->transform.children_) self(self, child->gameObject(), dst);
        return dst;
    };
    GameObject* parentObj = parent ? parent->gameObject() : nullptr;
    GameObject* copy = clone(clone, original, parentObj);
    // Fields are copied in a second pass, when the map is complete: a reference from the first
    // child to the last one could not be translated while the tree was still being cloned.
    for (auto& [src, dst] : pairs)
        for (const FieldInfo* f : src->GetType().AllFields()) f->copy(dst, src, map);
    EndBatch({copy});
    if (batch_ == 0 && Trace::IsOn()) Trace::Emit("spawn", {{"object", copy->GetPath()}});
    copy->transform.Changed();
    return copy;
}

// ---- destruction --------------------------------------------------------------------

void World::DestroyObject(GameObject* object) {
    // Only marks and queues, so pointers to the object stay valid until FlushDestroyed. The mark
    // makes a second call harmless to the queue.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::DestroyComponent(Component* component) {
    if (component->destroyPending_) return;
    // Besides preventing a second entry, the mark keeps Activate from enabling the component in
    // the meantime.
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; go on until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps(componentDestroyQueue_.begin(),
                                          componentDestroyQueue_.end());
        // Cleared before the callbacks run, so whatever they destroy lands in a fresh queue and is
        // taken by the next turn of the outer loop.
        componentDestroyQueue_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            Deactivate(c);
            // A component that never had its Awake, such as one on a template, gets no OnDestroy
            // either.
            if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
            if (!r.Get()) continue;
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            // Holds the component after its list entry is erased, so that FreeComponent still
            // works on a living object; the memory goes at the end of this turn.
            std::unique_ptr<Component> holder = std::move(*it);
            list.erase(it);
            c->owner_->contactHandlers_ = 0;
            for (auto& left : list) c->owner_->contactHandlers_ |= left->contactHandlers_;
            FreeComponent(holder.get());
        }
        std::vector<Ref<GameObject>> objs(destroyQueue_.begin(), destroyQueue_.end());
        destroyQueue_.clear();
        for (auto& r : objs) {
            GameObject* o = r.Get();
            if (!o) continue;  // went with a parent
            if (Trace::IsOn() && !o->isTemplate_)
                Trace::Emit("destroy", {{"object", o->GetPath()}});
            // Disable the subtree first, then tell every awoken component it is going.
            if (o->activeInHierarchy_) {
                // With activeSelf_ off, RefreshActive computes false even though it is told the
                // parent is active, and so disables the subtree.
                o->activeSelf_ = false;
                RefreshActive(o, true);
            }
            std::vector<Ref<Component>> all;
            o->VisitSubtree(true, [&](const GameObject* g) {
                for (auto& c : g->components_) all.emplace_back(c.get());
                return true;
            });
            // Every OnDestroy of the subtree runs before anything in it is freed, so a component
            // can still reach its neighbours and children there.
            for (auto& cr : all) {
                Component* c = cr.Get();
                if (c && c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            if (!r.Get()) continue;
            DetachRoot(o);
            FreeObject(o);
        }
    }
}

void World::FreeComponent(Component* c) {
    // Removes what the scheduler and the systems hold on the component while its id still
    // resolves, and gives the id up last. The memory is left to whoever owns the component.
    scheduler_->StopAll(c);
    scheduler_->Cancel(c, {});
    for (auto& s : systems_) s->ComponentFreed(c);
    if (c->listening_) c->owner_->transformListeners_--;
    Unregister(c);
}

void World::FreeObject(GameObject* o) {
    // Goes depth first and calls no OnDisable or OnDestroy; callers have done that or know that
    // nothing woke. The object must already be detached, because its parent's list is not touched
    // here. The children are walked in a copy, as each call deletes one.
    for (Transform* child : std::vector<Transform*>(o->transform.children_))
        FreeObject(child->gameObject());
    o->transform.children_.clear();
    for (auto& c : o->components_) FreeComponent(c.get());
    o->components_.clear();
    if (o->tag != ObjectTag::kUntagged) {
        // Must happen while the object is alive and registered, or the tag index would keep a
        // pointer to freed memory.
        o->tag = ObjectTag::kUntagged;  // leaves the index
    }
    uint32_t index = o->id().index;
    Unregister(o);
    --liveObjects_;
    // Deletes the object, so nothing may use `o` after this line.
    owned_[index].reset();
}

void World::UnloadPlace(const std::vector<GameObject*>& roots, std::string name, int buildIndex) {
    // Systems are told first, while the objects of the old place still exist.
    for (auto& s : systems_) s->PlaceUnloading();
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    // The scene is tested because a root from the list may have been moved to the survivors since
    // it was loaded; such a root is spared.
    for (auto& r : refs)
        if (GameObject* o = r.Get(); o && o->scene_ == &place_) DestroyObject(o);
    // Flushes at once and not at the end of the frame, so the old place is gone before the new
    // name is set.
    FlushDestroyed();
    place_.name = std::move(name);
    place_.buildIndex = buildIndex;
}

void World::DiscardBatch(const std::vector<GameObject*>& roots) {
    // Objects of a failed load never woke: free them without callbacks.
    for (GameObject* o : roots) {
        DetachRoot(o);
        FreeObject(o);
    }
    // Closes the batch without EndBatch, as no roots are left to wake.
    --batch_;
}

// ---- time and the frame -------------------------------------------------------------

void World::SetTimeScale(float scale) {
    // A negative scale would run game time backwards, so it counts as 0. At 0 Update still runs,
    // with a deltaTime of 0, while fixed steps stop.
    if (scale < 0) scale = 0;
    if (scale == timeScale_) return;
    timeScale_ = scale;
    Trace::Emit("timescale", {{"value", scale}});
}

void World::SetApplicationPaused(bool paused) {
    // Collected first, so callbacks may create or destroy objects without disturbing the walk.
    std::vector<Ref<Component>> all;
    VisitAll(false, [&](const GameObject* o) {
        for (auto& c : o->components_) all.emplace_back(c.get());
        return true;
    });
    for (auto& r : all)
        if (Component* c = r.Get())
            Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::Step(float realDt) {
    ++frame_;
    realDeltaTime_ = realDt;
    realTime_ += realDt;
    // Game time follows the scale and real time does not: 0.02 s at a scale of 0.5 adds 0.01 to
    // gameTime_ and 0.02 to realTime_.
    deltaTime_ = realDt * timeScale_;
    gameTime_ += deltaTime_;

    places_->Tick();
    // Starts come before the fixed steps and updates, so a component enabled during the last frame
    // gets its Start and its first Update in this one.
    RunStarts();

    // Physics runs in fixed steps of game time; a long frame runs at most ten of them.
    fixedAccumulator_ = std::min(fixedAccumulator_ + deltaTime_, 10.0 * kFixedDeltaTime + 1e-9);
    // The remainder carries over: if the step were 0.02, a frame of 0.05 would run two steps and
    // leave 0.01. The small tolerance keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ >= kFixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= kFixedDeltaTime;
        inFixedStep_ = true;
        CallEach(fixedList_, &Component::wantsFixedUpdate_, &Component::FixedUpdate, "FixedUpdate");
        for (auto& s : systems_) s->PhysicsStep(kFixedDeltaTime);
        inFixedStep_ = false;
    }

    for (auto& s : systems_) s->PreUpdate();
    CallEach(updateList_, &Component::wantsUpdate_, &Component::Update, "Update");
    scheduler_->RunDueCalls();
    scheduler_->RunRoutines();
    CallEach(lateList_, &Component::wantsLateUpdate_, &Component::LateUpdate, "LateUpdate");
    for (auto& s : systems_) s->PostUpdate(deltaTime_, realDt);
    scheduler_->RunEndOfFrame();

    // Objects destroyed during the frame are freed only here, after all callbacks of the step, and
    // before pending place changes are applied.
    FlushDestroyed();
    places_->ApplyPending();
}

}  // namespace town
