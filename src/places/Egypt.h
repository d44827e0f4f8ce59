// The Egypt place's controller: it answers taps on the lamp, the two guard animals, the two
// guards' hands, the camels, the cactus, the king's chair's decoration and the dancer, each
// bound to one prop's button in the place's design data. It has no start-up or per-frame
// work.
//
// The lamp and the guard animals swap pictures; the guards' hands, the camels and the cactus
// alternate by two-step counters (a hand bounces down, then snaps back up to 20 degrees);
// the decoration cycles through its pictures; the dancer dances to his music and stops,
// each stop counting 50 towards "man" (his music plays on to its end).
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class Image;

class Egypt : public Component {
    TOWN_COMPONENT(Egypt, Component)
  public:
    static void Describe(ClassBuilder<Egypt>& c);

    // Design data.
    Ref<Image> lampOn, lampOff;
    Ref<Image> guardAnimalSit1, guardAnimalSit2;
    Ref<Image> guardAnimalStand1, guardAnimalStand2;
    std::vector<Sprite> kingChairDecorationBall;
    Ref<Image> kingChairDecoration;
    Ref<GameObject> plant;              // the cactus; its animation is on this object
    Ref<Animation> dancingChar;         // an audio source on its object carries the dance music
    std::vector<Ref<Animation>> anims;  // the camels

    // Set by the code: the two-step counters and the decoration's next entry.
    int anim_count = 0;   // the cactus
    int camel_anims = 0;  // the camels
    int guard_r = 0, guard_l = 0;

    // Design data: the guards' moving hands.
    Ref<GameObject> rh, lh;

    int tempBall = 0;

    static constexpr float kHandUpDegrees = 20;  // the local z rotation that step B restores
    static constexpr float kHandSeconds = 0.7f;  // the bounce down

    // Tap handlers.
    void LampClicked();
    void AnimalGuardClicked(int animalIndex);  // 1 or 2; any other number only sounds
    void guard_lt();
    void guard_rt();
    void camel_anim();
    void cactus();
    void KingChairDecorationClicked();
    void CharacterClicked();

  private:
    void GuardHand(int& counter, GameObject& hand);
};

}  // namespace town
