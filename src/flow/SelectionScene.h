// The selection place's scenery: a car that drives across on a loop with turning wheels,
// and two horns that take turns every 8 s (the first after 1 s).
#pragma once

#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class SelectionScene : public Component {
    TOWN_COMPONENT(SelectionScene, Component)
  public:
    static void Describe(ClassBuilder<SelectionScene>& c);

    Ref<AudioSource> carHorn;
    AudioClip car1, car2;
    Ref<GameObject> Car2;
    Ref<GameObject> WheelFront1, WheelBack1;

    // The drive and the wheels, in the car's local units (pixels of the selection's road).
    static constexpr float kDriveToX = 1770;
    static constexpr float kDriveSeconds = 8;
    static constexpr float kWheelToZ = -1500;
    static constexpr float kWheelSeconds = 3;
    static constexpr float kFirstHornSeconds = 1;
    static constexpr float kHornEverySeconds = 8;

    void PlayCarHorn();

    void Start() override;
};

}  // namespace town
