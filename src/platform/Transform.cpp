/*
 * Keeps an object's place in the hierarchy and converts between local and world values. Only local
 * values are stored; world values are worked out through the parents on each call, so there is no
 * cache to keep in step. The setters for position, rotation and scale all end in Changed, which
 * tells the listeners in the subtree.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/World.h"

namespace town {

Transform* Transform::GetChild(int index) const {
    // Checked in release builds too (the game ships with NDEBUG): no child there is null.
    bool inRange = index >= 0 && index < GetChildCount();
    assert(inRange);
    if (!inRange) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    World::Current().SetParent(owner_, parent ? parent->owner_ : nullptr, worldPositionStays);
}

// Roots have no parent list to be ordered in; their order is that of the scene's roots. Null when
// the object is in no scene.
static std::vector<GameObject*>* SiblingRoots(GameObject* o) {
    return o->scene() ? &o->scene()->roots : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (auto* roots = SiblingRoots(owner_)) {
        auto it = std::find(roots->begin(), roots->end(), owner_);
        return static_cast<int>(it - roots->begin());
    }
    return 0;
}

// The index counts places after the item has been taken out: moving A to 2 in A B C D gives B C A
// D. An item that is not in the list is not inserted.
template <class V, class T>
static void MoveTo(V& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else if (auto* roots = SiblingRoots(owner_))
        MoveTo(*roots, owner_, index);
}

void Transform::SetAsLastSibling() {
    // Far beyond any real list, so MoveTo clamps it to the end.
    SetSiblingIndex(1 << 30);
}

// Takes the first child that matches each part and does not go back to try a namesake. An empty
// path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    Changed();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
}

// (a, b) is where the local x axis points in the world and (c, d) the local y axis, both with
// scale. A parent's map is applied after the local one.
Transform::Affine Transform::WorldAffine() const {
    Affine local;
    float th = localEuler_.z * kDegToRad;
    // A y rotation of 180 degrees has cosine -1, so it mirrors x; 60 degrees halves it.
    float sx = localScale_.x * std::cos(localEuler_.y * kDegToRad);
    float sy = localScale_.y * std::cos(localEuler_.x * kDegToRad);
    float cs = std::cos(th), sn = std::sin(th);
    local.a = cs * sx;
    local.b = sn * sx;
    local.c = -sn * sy;
    local.d = cs * sy;
    local.rotation = localEuler_.z;
    if (!parent_) {
        local.tx = localPosition_.x;
        local.ty = localPosition_.y;
        local.tz = localPosition_.z;
        return local;
    }
    Affine p = parent_->WorldAffine();
    Affine w;
    w.a = p.a * local.a + p.c * local.b;
    w.b = p.b * local.a + p.d * local.b;
    w.c = p.a * local.c + p.c * local.d;
    w.d = p.b * local.c + p.d * local.d;
    Vec3 t = p.Apply(localPosition_);
    w.tx = t.x;
    w.ty = t.y;
    w.tz = t.z;
    w.rotation = p.rotation + local.rotation;
    return w;
}

Vec3 Transform::GetPosition() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

// The world point is stored in the parent's space, so it moves along when the parent does.
void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

// Angles are added up the chain axis by axis; SetEulerAngles subtracts the parent's sum to match.
Vec3 Transform::GetEulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* t = parent_; t; t = t->parent_) e += t->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 degrees) {
    SetLocalEulerAngles(parent_ ? degrees - parent_->GetEulerAngles() : degrees);
}

// Multiplies the scales alone; parent rotations play no part.
Vec3 Transform::GetLossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldAffine().Apply(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Affine m = WorldAffine();
    float det = m.a * m.d - m.b * m.c;
    // A parent squeezed flat, say with x scale 0, has no inverse; x and y become 0 instead of a
    // division by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, world.z - m.tz};
    float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - m.tz};
}

void Transform::Changed() {
    // Physics bodies follow their objects at once, so a query right after a move sees it.
    owner_->VisitSubtree(true, [](const GameObject* o) {
        // Components are visited only where the listener count is above zero, which keeps moves of
        // large subtrees cheap.
        if (o->transformListeners_ > 0)
            for (auto& c : o->components()) c->OnTransformChanged();
        return true;
    });
}

}  // namespace town
