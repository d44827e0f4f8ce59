// The achievements button: its badge mirrors the count of finished, unclaimed achievements
// every frame and hides at 0. Its press (design data) opens the achievements panel.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace town {

class AchivementButton : public Component {
    TOWN_COMPONENT(AchivementButton, Component)
  public:
    static void Describe(ClassBuilder<AchivementButton>& c);

    Ref<GameObject> notificationCircle;  // the badge
    Ref<Text> notificationCircleText;    // the badge number

    void btn();       // press feedback: shrink to nothing
    void btnscale();  // press feedback: 0.7
    void LevelUp();   // reports 7 to "BronzeFree"

    void Start() override;
    void Update() override;
    Json DumpState() const override;
};

}  // namespace town
