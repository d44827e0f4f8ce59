// The rooftop's controller: it answers taps on the big bell, the fish and the meat on the
// grill, the flower pots, the lift door, the radio and the swing, each bound to one prop's
// button in the place's design data (a pot's button passes its index). It has no start-up
// or per-frame work.
//
// The bell rings at every tap and swings when it is still; the fish and the meat cook at a
// tap and can then be carried (grill on tap, PropPatterns.h); each pot shows the shared
// flower pictures in turn on all its flowers; the lift door opens and closes; the swing
// starts and stops. The radio keeps whether it plays in `radioOn`: switched on it plays a
// song drawn at random with the tape's particles and its own animation while the background
// music stops; switched off it falls silent and the music plays again from its start.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class Animator;
class AudioSource;
class Image;
class ParticleSystem;

class RoofTop : public Component {
    TOWN_COMPONENT(RoofTop, Component)
  public:
    static void Describe(ClassBuilder<RoofTop>& c);

    // A flower pot: its flowers, changed together, and the next entry of `flowers` they show.
    struct Plant {
        std::vector<Ref<Image>> flower;
        int myFlowerNumber = 0;
        static void Describe(RecordBuilder<Plant>& r) {
            r.Field("flower", &Plant::flower)
                .Required()
                .Field("myFlowerNumber", &Plant::myFlowerNumber);
        }
    };

    // Design data.
    Ref<Animation> bigBell;
    Ref<Image> fish, meatPiece;  // each with a button and a switched-off box collider
    Sprite cookedFish, cookedMeatPiece;
    Ref<Animator> liftDoor;  // integer parameter "SwitchStateTo": 1 opens, 2 closes
    Ref<Animation> radio;    // an audio source on its object plays the songs
    std::vector<AudioClip> radioClips;
    Ref<ParticleSystem> tape_p;
    // The place's background music. When the place's copy has made way for the one kept
    // across places, the kept one is stopped and played.
    Ref<AudioSource> BgSound;
    Ref<Animation> swing;  // an audio source on its object carries its sound
    std::vector<Plant> plants;
    std::vector<Sprite> flowers;

    // Set by the code.
    int radioIndex = 0;    // the song drawn last
    bool radioOn = false;  // whether the radio plays

    static constexpr int kBellSound = 40;
    static constexpr int kLiftSound = 34;
    static constexpr const char* kLiftParameter = "SwitchStateTo";
    static constexpr const char* kRadioAchievement = "radio";
    static constexpr float kRadioProgress = 50;

    // Tap handlers.
    void SwingClicked();
    void BigBellClicked();
    void FishClicked();
    void MeatClicked();
    void PlantClicked(int _tempPlant);
    void LiftDoorClicked();
    void RadioClicked();

  private:
    AudioSource& Music() const;
};

}  // namespace town
