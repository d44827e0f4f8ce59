// What the slide and the basketball hoop share: taking a toy in from the finger for a ride
// and giving a fresh copy of it back at the ride's end. One toy rides at a time; one that
// arrives during a ride waits on the equipment (the picker passes over the equipment, so it
// could not be picked up there) and rides next, unless it is taken away first.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Collider2D;

class RideEquipment : public Component {
    TOWN_COMPONENT(RideEquipment, Component)
  public:
    static void Describe(ClassBuilder<RideEquipment>& c);

    Ref<GameObject> TempBall;   // the toy riding now; absent while the equipment is free
    std::string Name;           // its name before the ride
    Ref<GameObject> Generated;  // the toy copied at the end of the ride

    bool busy() const { return static_cast<bool>(TempBall); }
    // Toys that arrived during the ride and still lie on the equipment, first come first.
    const std::vector<Ref<GameObject>>& waiting() const { return waiting_; }

    void OnTriggerExit2D(Collider2D* other) override;

  protected:
    // Takes `toy` from the finger (the drag controller's take-over: the finger lets go only
    // if it holds the toy, and the toy stops), turns off the collider that reached the
    // equipment, renames the toy `rideName` and puts it under the equipment at
    // `siblingIndex`.
    void TakeIn(GameObject& toy, Collider2D* entered, const char* rideName, int siblingIndex);
    // Ends the ride: the riding toy goes and a copy of it, under its old name, with its
    // picture and box collider on, is put under the drag controller's top layer and
    // returned (nullptr when no toy rides or the place has no drag controller).
    GameObject* GiveBack();
    // Keeps `toy` for a later ride.
    void Queue(GameObject& toy);
    // The next waiting toy that is still there and not in the finger, taken off the queue;
    // nullptr when none is.
    GameObject* NextWaiting();

  private:
    std::vector<Ref<GameObject>> waiting_;
};

}  // namespace town
