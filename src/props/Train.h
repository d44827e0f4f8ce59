// A toy train that drives towards smaller local x at `Speed` units a second with turning
// wheels and starts again at `StartPosition` once it has passed `EndingPosition`. It sets
// off when it starts; StartTrain (also a control's) hoots and stops or restarts it.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Train : public Component {
    TOWN_COMPONENT(Train, Component)
  public:
    static void Describe(ClassBuilder<Train>& c);

    float StartPosition = 0, EndingPosition = 0;  // local x
    float Speed = 0;                              // local units a second
    std::vector<Ref<GameObject>> Tyres;           // the wheels
    AudioClip trainHorn, trainSound;              // design data only
    bool IsStart = false;                         // driving

    static constexpr int kHornSound = 27;
    static constexpr float kWheelDegreesPerFrame = 5;

    void StartTrain();

    void Start() override;
    void Update() override;
};

}  // namespace town
