// The cafeteria's controller: it answers taps on the main door, the oven door, the coffee
// machine and the juicer, each bound to one prop's button in the place's design data.
//
// The first controller of a visit registers itself in `_instance`: the oven's item trigger
// (OvenItemController) reads the oven's pictures through it and closes and opens the door
// around a bake with BakeStarted and BakeEnded. While a bake runs a tap on the oven door
// does nothing, so no second item goes in and the bake's end always opens the door.
//
// The oven's hint shows at the first opening ever on the device (stored preference
// "IsFirstTimeClicked") and hides at the next closing.
//
// The juicer runs one routine at most: switching it off and on again before the routine has
// seen the stop keeps that routine running, so the final stop advances the juice once.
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
class Animator;
class AudioSource;
class Image;
class Rigidbody2D;

class Cafeteria : public Component {
    TOWN_COMPONENT(Cafeteria, Component)
  public:
    static void Describe(ClassBuilder<Cafeteria>& c);

    // Design data.
    Ref<Animation> MainDoor;  // a button on its object or below it takes the tap
    Ref<Image> OvenLight;
    Ref<Image> OvenDooropen, OvenDoorClose;
    Ref<Image> OvenIndicator;
    Ref<Image> OvenitemIndicator;  // the first-time hint
    Ref<Image> CoffeeLayer;        // the machine's button is two levels above it
    Ref<Animator> JuicerBtn;       // integer "Click": 1 running, 2 stopped
    Ref<Image> Juice;              // its parent is the jug
    bool juicerPlay = false;
    std::vector<Sprite> DiffertJuice;
    Ref<AudioSource> JuicerSound;

    // The registered controller of the visit; a destroyed one tests as absent.
    static inline Ref<Cafeteria> _instance;

    // Set by the code.
    int _tempjuice = 0;
    Ref<GameObject> _Jug;
    std::vector<Ref<Rigidbody2D>> _fruit;
    bool ovenBaking = false;     // between BakeStarted and BakeEnded
    bool juiceRotating = false;  // a JuiceRotate routine is running

    static constexpr const char* kFirstTimeKey = "IsFirstTimeClicked";
    static constexpr float kDoorRest = 2;
    static constexpr float kCoffeeSeconds = 1;
    static constexpr float kJuiceHalfCycle = 0.1f;

    // Tap handlers.
    void MainDoorClicked();
    void OvenBtnController();  // ignored while a bake runs
    void CoffeeMachineClicked();
    void JuicerBtnCliked();

    // The oven's item trigger: the door closes as an item goes in and opens when it is baked.
    void BakeStarted();
    void BakeEnded();

    // Delayed calls, by name.
    void DoorBtnEnabled();
    void CoffeeMachineBtnEnabled();

    void Start() override;

  private:
    void ToggleOvenDoor();
    Routine JuiceRotate();
};

}  // namespace town
