// A sand item that bursts (DestroySandItemAndPlayParticle): its particles play, its picture
// fades by 0.01 a frame down to about 0.1, and two seconds after the burst it is gone,
// whatever its alpha. The particle system lies on the item or one of its children; an item
// without one is refused when the place loads.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class PlayParticle : public Component {
    TOWN_COMPONENT(PlayParticle, Component)
  public:
    static void Describe(ClassBuilder<PlayParticle>& c);

    bool dustructionStart = false;  // the fade is running

    static constexpr float kLifeAfterBurst = 2;
    static constexpr float kFadeStep = 0.01f;
    static constexpr float kFadeFloor = 0.1f;

    void DestroySandItemAndPlayParticle();
    void Destroy();

    void Update() override;
};

}  // namespace town
