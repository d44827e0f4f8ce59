// Turns the pointer into object events, once a frame before Update:
//
// - Colliders: a press delivers OnMouseDown to the components of the topmost object whose
//   own collider (trigger or not) lies under the finger; while the finger stays down that
//   object gets OnMouseDrag every frame after the press, and on release OnMouseUp, wherever
//   the finger is by then. Only active, enabled components hear them.
// - Buttons: a tap (press, then release over the same button) clicks the topmost active,
//   enabled, interactable Button whose rect holds the finger. An image that catches taps
//   (Image::raycastTarget) drawn above that button, and not part of a button itself,
//   covers it: the tap is lost, as on a panel laid over the menu.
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

    // What a tap at a world point would reach (also for scripts that tap by position).
    static Button* ButtonAt(World& world, Vec2 worldPoint);
    static GameObject* ColliderObjectAt(World& world, Vec2 worldPoint);
    static ScrollRect* ScrollRectAt(World& world, Vec2 worldPoint);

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
