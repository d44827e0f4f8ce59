// The cafeteria's coffee machine. A tap shows the pouring layer for kPourSeconds while the
// machine's own button rests; then the last cup that touched the machine is filled. The
// cup stays remembered once moved away, so a later tap fills it wherever it is.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class CoffeeCups_WaterGlass;
class Image;

class CoffeeMachine : public Component {
    TOWN_COMPONENT(CoffeeMachine, Component)
  public:
    static void Describe(ClassBuilder<CoffeeMachine>& c);

    Ref<Image> coffeeLayer;              // design data: the pouring layer
    Ref<CoffeeCups_WaterGlass> tempCup;  // the last cup that touched the machine

    static constexpr float kPourSeconds = 1;

    void CoffeeMachineClicked();
    void CoffeeLayerOff();  // delayed call, by name

    void OnCollisionEnter2D(Collider2D* other) override;
};

}  // namespace town
