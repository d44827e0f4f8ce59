// The transform of a scene object: parent, ordered children, and local position, rotation
// (degrees about x, y, z) and scale. World values are derived on demand.
//
// The engine is 2D: a rotation about z turns the object; a rotation about x or y only
// flips or squeezes it (its cosine scales that axis), which is how mirrored figures are made.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace town {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Hierarchy.
    Transform* GetParent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its place) as its last child.
    // With worldPositionStays the world position, rotation and scale are kept. A parent
    // inside this object's own subtree is a programmer's mistake: asserted, and ignored.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    // Asserts the index is in range; nullptr outside it.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names ("A/B/C"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* GetRoot();

    // Local values.
    Vec3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 GetLocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World values.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 p);
    Vec3 GetEulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    Vec3 GetLossyScale() const;
    void Translate(Vec3 delta) { SetPosition(GetPosition() + delta); }
    void Rotate(Vec3 degrees) { SetLocalEulerAngles(localEuler_ + degrees); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // UI objects: size of the rect and its anchored position (relative to the parent's
    // centre). Plain objects leave them at zero.
    Vec2 sizeDelta;
    bool isRect = false;
    Vec2 GetAnchoredPosition() const { return localPosition_.xy(); }
    void SetAnchoredPosition(Vec2 p) { SetLocalPosition({p.x, p.y, localPosition_.z}); }

    // 2D affine map from local to world: world = m * local + t.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
        float tx = 0, ty = 0, tz = 0;
        float rotation = 0;  // world z rotation in degrees
        Vec3 Apply(Vec3 p) const {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
        }
    };
    Affine WorldAffine() const;

  private:
    friend class GameObject;
    friend class World;
    void Changed();  // tells the subtree's listeners (physics) that it moved

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace town
