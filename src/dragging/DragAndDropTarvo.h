// The finger-driven picker of a place; each place that lets the child move things has
// exactly one. While the finger is down it picks the object under the finger, lifts it to
// the top layer (`ItemParent`) and moves it with the finger; when the finger lifts it drops
// the object where it is, lets physics take over and plays a drop sound.
//
// It knows nothing of what an object means. Characters and props react in their own
// trigger handlers and may take the dragged object over by clearing `draggedObject`: the
// object then stops following the finger and none of the drop steps run for it. If the
// finger is still down, the next frame tries a fresh pick-up under it.
//
// A pick-up is tried on every frame the finger is held and nothing is dragged, so sliding
// the finger onto an object picks it up. Only the first hit of a short ray from the finger
// is looked at; a first hit on a surface, a seat, the character panel or another fixed
// thing (kExcludedTags) picks nothing.
//
// Design data: every pickable object has a rect, a 2D body and a box collider, and a
// parent; `ItemParent`, `bucketSound` and `CurrentScroll` must be set.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class AudioSource;
class BoxCollider2D;
class Camera;
class ScrollRect;
class PlayerSittingController;

class DragAndDropTarvo : public Component {
    TOWN_COMPONENT(DragAndDropTarvo, Component)
  public:
    static void Describe(ClassBuilder<DragAndDropTarvo>& c);

    bool draggingItem = false;      // true from a pick-up until the next drop
    Ref<GameObject> draggedObject;  // what the finger holds; handlers may clear it
    Vec2 touchOffset;               // object position minus finger position, at pick-up
    Ref<GameObject> ItemParent;     // the top layer for picked and newly created items
    Ref<AudioSource> dropSound;     // the "Sounds" object's source, refreshed every step
    Ref<AudioSource> bucketSound;   // played when the "bucket" is dropped
    Ref<ScrollRect> CurrentScroll;  // no sideways scrolling while something is carried
    Ref<Camera> mainCamera;         // taken when the controller starts
    bool IsSitOnChair = false;      // a character has sat down in this place
    std::vector<Ref<BoxCollider2D>> tempCollider;  // the carried character's box colliders

    // The first hit of a pick-up ray on an object with one of these tags picks nothing.
    static constexpr std::string_view kExcludedTags[] = {
        "surface", "Chair", "CharacterPanel", "Color", "Slide", "Face", "WaterItems", "Bucket"};
    // Length of the pick-up ray, in world units.
    static constexpr float kPickRayLength = 0.7f;

    // The controller of the current place, or nullptr.
    static DragAndDropTarvo* Instance() { return _instance.Get(); }

    // The drop; also called by the in-game ad trigger before an ad covers the screen.
    void DropItem();

    // The arrows that blink while a carried object (or one of its children) is an air pump:
    // the pump's component fills this in when it is part of the build; empty otherwise.
    using IndicatorLookup = std::function<std::vector<GameObject*>(GameObject* carried)>;
    static inline IndicatorLookup airPumpIndicators;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    Json DumpState() const override;

  private:
    void DragOrPickUp();
    void Drag(GameObject* o, Vec2 p);
    void PickUp(Vec2 p);
    void CollectCharacterColliders(GameObject* character, bool trigger);
    void SetIndicators(GameObject* o, bool on);
    // The finger in world units; false when there is no camera to convert with.
    bool CurrentTouchPosition(Vec2& out);
    bool HasInput() const;

    static inline Ref<DragAndDropTarvo> _instance;
    Ref<GameObject> temp;  // the former parent of the last picked object
    int count = 0;
    Ref<PlayerSittingController> _tempPlayer;
    bool warnedNoCamera_ = false;
};

}  // namespace town
