// The dino park's controller: it starts the bats as the place opens, wakes the cave's button
// 10 s later, turns the fan every frame while it runs, and answers taps on the carousel
// swing, the four doors, the five eggs, the skeleton dragon, the fan, the volcano, the two
// dinosaurs, the waterfall and the cave, each bound to one prop's button in the place's
// design data (with the door's or egg's number where it takes one).
//
// Each egg goes fresh -> cracking (1 s, its button resting) -> cracked -> hatched (a baby
// dragon drawn at random, "eggs" +10) -> fresh. The volcano steps its animator through
// stages 1, 2 (the eruption: lava, sound, "vulcano" +50) and 3, then 1 again. The bats
// alternate by a two-step counter: as they fly from the start, the first call only restarts
// their sound, the second sends them away, the third brings them back.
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
class Button;
class Image;
class ParticleSystem;

// One egg: its pictures and how far its crack has grown.
struct EggCrack {
    Ref<Image> crack;   // the crack drawn on the egg; its object's scale grows while it cracks
    Ref<Image> egg;     // the egg; a button on its object takes the tap
    Ref<Image> myBaby;  // the hatched baby dragon, hidden until the egg hatches
    Sprite eggNew;      // the whole egg
    Sprite eggBroken;   // the broken shell
    float myScale = 0;  // the crack's scale: 0 for a fresh egg
    static void Describe(RecordBuilder<EggCrack>& r) {
        r.Field("crack", &EggCrack::crack)
            .Required()
            .Field("egg", &EggCrack::egg)
            .Required()
            .Field("myBaby", &EggCrack::myBaby)
            .Required()
            .Field("eggNew", &EggCrack::eggNew)
            .Required()
            .Field("eggBroken", &EggCrack::eggBroken)
            .Required()
            .Field("myScale", &EggCrack::myScale);
    }
};

class DinoPark : public Component {
    TOWN_COMPONENT(DinoPark, Component)
  public:
    static void Describe(ClassBuilder<DinoPark>& c);

    // Design data.
    Ref<Animator> RoundSwing;  // an audio source on its object carries the swing's sound
    Ref<GameObject> dolli_1_DoorOpen, dolli_1_DoorClose;
    Ref<GameObject> dolli_2_DoorOpen, dolli_2_DoorClose;
    Ref<GameObject> dolli_3_DoorOpen, dolli_3_DoorClose;
    Ref<GameObject> dolli_4_DoorOpen, dolli_4_DoorClose;
    std::vector<EggCrack> eggs;  // egg number k is entry k - 1
    std::vector<Sprite> babyDragons;
    Ref<Animation> skeletonDragon;
    Ref<GameObject> fan;  // an audio source on it carries the fan's sound
    bool isFanWorking = false;
    Ref<Animator> valcano;  // integer parameter "SwitchStateTo"; its sound is on its object
    Ref<GameObject> lavaParticle;
    Ref<Animator> dino1, dino2;
    Ref<Animation> dino1Walking, dino2Walking;
    Ref<Animation> waterItems;
    Ref<ParticleSystem> bats;  // an audio source on its object carries their sound
    int counter = 0;           // the bats' two-step counter
    Ref<Button> cave;          // starts disabled; enabled 10 s after the place starts
    int randomBaby = 0;        // the baby dragon drawn last
    bool anim1 = false, anim2 = false;
    bool isWaterFalling = false;

    static constexpr int kEggCount = 5;
    static constexpr int kDoorCount = 4;
    static constexpr const char* kVolcanoParameter = "SwitchStateTo";
    static constexpr float kCaveWakeSeconds = 10;
    static constexpr float kFanDegreesPerFrame = 5;  // counter-clockwise on screen
    static constexpr float kCrackStep = 0.1f;        // scale added every kCrackStep seconds

    // Tap handlers.
    void RoundSwingClicked();
    void DoorClicked(int _tempDoor);  // 1 to 4; any other number only sounds
    void EggClicked(int eggNumber);   // 1 to 5; any other number does nothing
    void SkeletonClicked();
    void FanClicked();
    void ValcanoClicked();
    void Dino1Clicked();
    void Dino2Clicked();
    void WaterFalling();
    void bats_Action();

    // Delayed call, by name: wakes the cave's button.
    void w8();

    void Start() override;
    void Update() override;

  private:
    Routine CrackStart(int eggNumber);  // the egg's list index
    void ShowBrokenSprite(int arrayIndex);
    void ShowNewEggSprite(int arrayIndex);
    void DinoClicked(bool& moving, Animator& dino, Animation& walking);
};

}  // namespace town
