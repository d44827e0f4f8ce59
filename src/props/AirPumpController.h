// The air pump of the forest's tent game, on the pump's nozzle (a child of the pump, with
// a trigger box collider). The child carries the pump onto a flat tent (CampCollider): the
// pump sticks there, out of the finger's hold, and cannot be picked up while it works. Each
// stroke (a tap on the pump, bound to AirPumpClicked in the design data) brings the handle
// down and up with the pump sound and raises the standing tent a step; the fifth stands it
// up: "camp" gets 50, the forest moves the pump aside, the tent's peg shows and the hammer
// comes to where the pump was. A stroke with the pump on no tent, or on one that stands
// already, only works the handle and lets the pump be carried again.
//
// Strokes are not serialised: a tap within a stroke starts a second one, and each adds its
// step. The release of the finger that carried the pump onto the tent is no stroke.
//
// While the pump is carried the drag controller blinks the three `Indicator` arrows.
//
// Design data: the parent (the pump) carries a Rigidbody2D and a BoxCollider2D; the place
// has an object named "Hammer" once a tent can stand, and a Forest.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class DragAndDropTarvo;
class Image;

class AirPumpController : public Component {
    TOWN_COMPONENT(AirPumpController, Component)
  public:
    static void Describe(ClassBuilder<AirPumpController>& c);

    Ref<Image> airPumpUp;                   // the pump drawn with its handle up
    Ref<Image> airPumpDown;                 // and with its handle down
    std::vector<Ref<Animation>> Indicator;  // three arrows, each with an Image

    static constexpr int kPumpSound = 36;
    static constexpr float kStrokeSeconds = 0.3f;
    static constexpr float kStrokeGrowth = 0.173172f;  // y scale a stroke adds to the tent
    static constexpr float kFullHeight = 0.8f;         // a tent this high takes no more air
    static constexpr int kStrokesToStand = 5;
    static constexpr const char* kAchievement = "camp";
    static constexpr float kProgress = 50;
    static constexpr const char* kHammerName = "Hammer";
    static constexpr float kHammerX = 1852, kHammerY = 54;  // local, where the hammer comes

    // A stroke of the handle (a timed routine).
    void AirPumpClicked();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

  private:
    Routine Stroke();
    GameObject& Pump() const;
    void FreePump();

    Ref<DragAndDropTarvo> _drag;
    float _tempScale = 0;       // the standing tent's height
    Ref<GameObject> _tempCamp;  // the flat tent the nozzle is on
    // The finger that carried the pump onto the tent still holds: its release is no stroke.
    bool carriedOn_ = false;
};

}  // namespace town
