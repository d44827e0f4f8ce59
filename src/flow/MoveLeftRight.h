// A car that drives between two local x limits, turning round (its horizontal scale flips)
// at each end, with spinning wheels and exhaust. It drives by itself in the selection place;
// elsewhere it waits for a button to call StartCar. A tap on it sounds the horn for at most
// 5 s (a second tap stops it sooner).
#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class MoveLeftRight : public Component {
    TOWN_COMPONENT(MoveLeftRight, Component)
  public:
    static void Describe(ClassBuilder<MoveLeftRight>& c);

    float Left_X_Pos = 0, Right_X_Pos = 0;  // local x limits
    float tempScale = 1;                    // the horizontal scale; its sign is the facing
    float MovingSpeed = 300;                // local units a second
    Ref<GameObject> tyre1, tyre2;           // may be absent
    Ref<ParticleSystem> Smoke;              // may be absent
    bool left = true, right = false;        // heading towards Left_X_Pos / Right_X_Pos
    bool isStart = false;                   // driving
    Ref<AudioSource> carHorn;
    static inline int count = 0;
    bool playhorn = false;

    static constexpr float kWheelDegreesPerFrame = 5;
    static constexpr float kHornSeconds = 5;

    void StartCar();
    void PlayCarHorn();
    void PlayCrabSound();

    void Start() override;
    void Update() override;
};

}  // namespace town
