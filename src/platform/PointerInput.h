// Turns the pointer into object events, once a frame before Update:
//
// - Colliders: a press delivers OnMouseDown to the components of the topmost object whose
//   own collider (trigger or not) lies under the finger; while the finger stays down that
//   object gets OnMouseDrag every frame after the press, and on release OnMouseUp, wherever
//   the finger is by then. Only active, enabled components hear them.
// - Buttons: a tap (press, then release over the same button) goes to the topmost thing
//   under the finger that catches taps: an enabled image with Image::raycastTarget, or an
//   active, enabled, interactable Button. An image clicks the button it belongs to (on its
//   object or above it) when that button can be clicked, and otherwise swallows the tap, so
//   a full-screen picture covers what lies below it whether or not it carries a button and
//   whether or not that button is enabled yet. A button whose own image is switched off is
//   not seen and takes no tap; a rect of zero size or scale takes none either. A small
//   button catches taps on a touch area of at least kMinTouch a side around its centre.
// - Scroll views: a press on a scroll view's window (outside any button, or on a button
//   inside it) drags its content along; once the finger has travelled kDragThreshold pixels
//   across a scroll view that can move, the tap on a button inside it is called off.
//
// "Topmost" follows the drawing order of DrawOrder.h. Nothing happens without a camera.
#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/System.h"

namespace town {

class Button;
class ScrollRect;

class PointerInput : public System {
  public:
    explicit PointerInput(World& world);
    void PreUpdate() override;

    static constexpr float kDragThreshold = 10;  // pixels
    // A button's touch area is at least this many world units a side, centred on its rect.
    static constexpr float kMinTouch = 0.6f;

    // What a tap at a world point would reach (also for scripts that tap by position).
    static Button* ButtonAt(World& world, Vec2 worldPoint);
    static GameObject* ColliderObjectAt(World& world, Vec2 worldPoint);
    static ScrollRect* ScrollRectAt(World& world, Vec2 worldPoint);
    // Whether something that catches taps in a canvas stacked above `aboveSortingOrder`
    // lies at the point: a shown interface panel over the world, under which a drag
    // controller picks nothing up.
    static bool InterfaceCovers(World& world, Vec2 worldPoint, int aboveSortingOrder);

    // The object that received the last OnMouseDown and still holds the finger, if any.
    GameObject* pressedObject() const { return mouseTarget_.Get(); }

  private:
    enum class Event { Down, Drag, Up };
    void Send(GameObject* target, Event event);

    World& world_;
    Ref<GameObject> mouseTarget_;
    Ref<Button> pressedButton_;
    Ref<ScrollRect> scroll_;
    Vec2 pressPixels_;
    Vec2 lastWorld_;
    bool tapCancelled_ = false;
};

}  // namespace town
