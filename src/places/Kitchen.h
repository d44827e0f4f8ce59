// The kitchen's controller: it answers taps on the doors, carpets, flower pots, wall
// picture, horse, toy, toy car, sink, fridge, milk machine and bread board, each bound to one
// prop's button in the place's design data, and turns the car's tyres every frame while the
// car runs. It is built from the shared prop patterns (PropPatterns.h).
//
// Every handler but the car's runs inside a guard that logs a fault and skips the rest of
// its steps. The car and the milk machine rest their buttons while they run; the bread board
// makes a new slice only once the last one has been taken away.
//
// The first controller of a visit registers itself in `Instance`: the fridge's shelves
// take food only while `Instance->DoorOpen` is shown.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class BoxCollider2D;
class Image;
class Rigidbody2D;

class Kitchen : public Component {
    TOWN_COMPONENT(Kitchen, Component)
  public:
    static void Describe(ClassBuilder<Kitchen>& c);

    // Design data.
    Ref<GameObject> leftOpen, leftClose;
    Ref<GameObject> RightClose, RightOpen;
    std::vector<Sprite> Carpets;  // both carpets cycle through it, each with its own index
    Ref<Image> Carpet, Carpet2;
    std::vector<Sprite> Plants;  // both flower pots cycle through it
    Ref<Image> Flower, Flower2;
    Ref<Animation> Horse, Toy;
    Ref<GameObject> BreadSliceTemplates;
    Ref<GameObject> BreadPosition;  // the board: a slice lies at its origin
    Ref<Animation> Car;             // a button on its object takes the tap
    Ref<GameObject> Tyre1, Tyre2;
    bool CarMoveTyre = false;       // the car runs: its tyres turn every frame
    Ref<Image> WaterFromTap;        // the sink's stream; its sound is on the same object
    Ref<Image> SinkWater, Bubbles;  // faded together; they start transparent
    Ref<Image> Pic;
    std::vector<Sprite> _pics;
    Ref<GameObject> frigItemsContainer;  // the food kept in the fridge
    Ref<GameObject> DoorOpen, DoorClose;
    Ref<Image> Falling;  // the milk's stream; the machine's button is on its parent
    Ref<Image> Falling_Colliding;
    Ref<Image> Cup;
    Sprite EmptyCup, FullCup;  // only FullCup is ever set: the cup stays full

    // The registered controller of the visit; a destroyed one tests as absent.
    static inline Ref<Kitchen> Instance;

    // Set by the code.
    int _tempCarpetIndex = 0, _tempCarpetIndex2 = 0;
    int _tempFlowerIndex = 0, _tempFlowerIndex2 = 0;
    bool _Start = false, _Stop = false;  // the sink tap's last command
    float waterLayerColor = 0;           // the sink water's alpha
    int _tempPicIndex = 0;
    std::vector<Ref<BoxCollider2D>> bxc;
    std::vector<Ref<Rigidbody2D>> rb;
    Ref<GameObject> _tempBreadSlice;

    static constexpr float kCarSeconds = 5;
    static constexpr float kTyreDegreesPerFrame = -5;  // clockwise on screen
    static constexpr float kMilkSeconds = 2.5f;
    static constexpr float kSinkFadeInterval = 0.1f;
    static constexpr const char* kSliceOnBoard = "Finish First Slice Than Make Other ";

    // Tap handlers.
    void DoorClicked(int _temp);          // 1 left, 2 right
    void CarpetClicked(int _tempCarpet);  // 1 or 2
    void PlantClicked(int _tempPot);      // 1 or 2
    void HorseClicked();
    void CarClicked();
    void ToyClicked();
    void SinkController(int _IsOn);  // 1 on, 2 off
    void PicClicked();
    void FrigDoorClicked();
    void MilkMachineClicked();
    void BreadClicked();

    // Delayed calls, by name.
    void CarStop();
    void MachineOn();

    void Start() override;
    void Update() override;

  private:
    Routine WaterFallStart();
};

}  // namespace town
