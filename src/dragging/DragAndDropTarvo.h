// The finger-driven picker of a place; each place that lets the child move things has
// exactly one. While the finger is down it picks the object under the finger, lifts it to
// the top layer (`ItemParent`) and moves it with the finger; when the finger lifts it drops
// the object where it is, lets physics take over and plays a drop sound.
//
// It knows nothing of what an object means. Characters and props react in their own
// trigger handlers and take the dragged object over with TakeOver(): the object then stops
// following the finger, none of the drop steps run for it, and the finger picks up nothing
// more until it is lifted.
//
// A pick-up is tried on every frame the finger is held and nothing is dragged, so sliding
// the finger onto an object picks it up. Only the first hit of a short ray from the finger
// is looked at; a first hit on a surface, a seat, the character panel or another fixed
// thing (kExcludedTags) picks nothing, nor does a hit on a child's collider of an object
// whose own box collider is switched off.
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
class Collider2D;
struct Bounds2D;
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

    // The tag of a stand: the solid box under an interface piece that stands on the ground of
    // the play (the star bar, the share button). What is let go overlapping a stand is lifted
    // onto it, so nothing comes to rest hidden behind the piece.
    static constexpr std::string_view kStandTag = "Stand";
    // The same for a piece in a top corner (the home and achievements buttons): its solid box
    // hangs from the ceiling, and what is let go overlapping it is put just below it.
    static constexpr std::string_view kHangingStandTag = "HangingStand";
    // The first hit of a pick-up ray on an object with one of these tags picks nothing.
    static constexpr std::string_view kExcludedTags[] = {
        "surface", "Chair", "CharacterPanel", "Color",         "Slide", "Face", "WaterItems",
        "Bucket",  "Bed",   kStandTag,        kHangingStandTag};
    // The smallest touch area, world units a side, of anything a child picks up; the
    // place's load warns about pickable objects with smaller colliders.
    static constexpr float kMinTouch = 0.6f;
    // The ceiling and the two walls the controller puts just outside the screen, world units
    // thick.
    static constexpr float kFrameThickness = 1;
    // Length of the pick-up ray, in world units.
    static constexpr float kPickRayLength = 0.7f;

    // The controller of the current place, or nullptr.
    static DragAndDropTarvo* Instance() { return _instance.Get(); }

    // The drop; also called by the in-game ad trigger before an ad covers the screen.
    void DropItem();

    // The one way a handler takes an object over from the finger (a face putting on glasses
    // or a hat, eating or drinking; the panel taking a character back; a bed, a mat, the
    // bucket, an oven, a slide, ... taking what is carried onto it). Call it before moving
    // or re-parenting the object.
    // - `draggedObject` is cleared when `o` is the object held, and only then: a handler
    //   reached by some other object never drops what the finger holds.
    // - The sound of a "ToothBursh" or "Hair Dryer" and the arrows of an air pump, which run
    //   while the object is carried, stop.
    // - `o` is left settled, since no drop step runs for it: its box colliders solid again
    //   (a character's "Face" stays a trigger), gravity 0, velocity 0. An object shown again
    //   later lies still where it is put.
    // - Until the finger is lifted nothing more is picked up, so the finger that handed the
    //   object over does not grab whatever lies under it next.
    // A null `o` does nothing.
    void TakeOver(GameObject* o);

    // Where an object may go with its origin at `at`: the whole of it within the camera's
    // view (its centre, when it is larger than the view), so nothing is let go off the
    // screen. Handlers that move a taken-over object elsewhere keep it in view with it.
    Vec2 KeepOnScreen(const GameObject* o, Vec2 at) const;
    // Whether a take-over keeps the finger from picking anything up until it is lifted.
    bool waitingForLift() const { return waitForLift_; }

    // Whether the carried object has been clear of every panel area (colliders tagged
    // "CharacterPanel") at some moment since it was picked up. Only then does a character
    // carried onto a panel area go into that row: moving within the panel, or lifting a
    // seated character whose figure reaches the panel, puts nothing into a row. At the drop,
    // a character that never left the panel goes back to the spot it was picked from, and
    // one let go over a panel area after leaving it goes into that row.
    bool carriedOutOfPanel() const { return leftPanel_; }
    // The first active panel area that the world box around `o`'s active box colliders
    // overlaps, or nullptr.
    static Collider2D* PanelAreaUnder(const GameObject* o);

    // The arrows that blink while a carried object (or one of its children) is an air pump:
    // AirPumpController fills this in when it is part of the build; it returns nothing for
    // other objects.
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
    static void Settle(GameObject* o);
    // The world box around the object's active, enabled box colliders; false without any.
    static bool ColliderExtent(const GameObject* o, Bounds2D& out);
    void NoteWherePanelIs(GameObject* o);
    static bool InPanel(const GameObject* o);
    void EnterPanel(GameObject* o, Collider2D* area);
    void BackToPickSpot(GameObject* o);
    static void MoveOffStands(GameObject* o);
    void SetIndicators(GameObject* o, bool on);
    // The finger in world units; false when there is no camera to convert with.
    bool CurrentTouchPosition(Vec2& out);
    bool HasInput() const;

    static inline Ref<DragAndDropTarvo> _instance;
    Ref<GameObject> temp;  // the former parent of the last picked object
    int count = 0;
    Ref<PlayerSittingController> _tempPlayer;
    bool warnedNoCamera_ = false;
    bool waitForLift_ = false;  // set by TakeOver, cleared when the finger is up
    bool leftPanel_ = false;    // see carriedOutOfPanel()
    // Where the carried object was picked from, for a character that never leaves the panel.
    struct PickSpot {
        Ref<GameObject> parent;
        Vec3 localPosition, localScale{1, 1, 1};
        bool inPanel = false;
    } pickSpot_;
};

}  // namespace town
