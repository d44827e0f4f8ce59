/*
 * Runs a pour in two halves: the tap shows the layer and rests the button, and a delayed call
 * undoes both and fills the remembered cup.
 */
#include "props/CoffeeMachine.h"

#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "props/CoffeeCups_WaterGlass.h"

namespace town {

TOWN_REGISTER(CoffeeMachine)

void CoffeeMachine::Describe(ClassBuilder<CoffeeMachine>& c) {
    c.Requires<Button>();
    c.Field("coffeeLayer", &CoffeeMachine::coffeeLayer)
        .Required()
        .Field("tempCup", &CoffeeMachine::tempCup)
        .State();
    c.Op("CoffeeMachineClicked", &CoffeeMachine::CoffeeMachineClicked)
        .Op("CoffeeLayerOff", &CoffeeMachine::CoffeeLayerOff);
}

void CoffeeMachine::CoffeeMachineClicked() {
    coffeeLayer->SetEnabled(true);
    GetComponent<Button>()->SetEnabled(false);
    // The call goes by name, so a renamed CoffeeLayerOff needs this string changed too.
    Invoke("CoffeeLayerOff", kPourSeconds);
}

void CoffeeMachine::CoffeeLayerOff() {
    coffeeLayer->SetEnabled(false);
    GetComponent<Button>()->SetEnabled(true);
    // The cup is read when the pour ends, so one that touches the machine during the pour is
    // filled.
    if (CoffeeCups_WaterGlass* cup = tempCup.Get()) cup->ChangeSprite(CoffeeCups_WaterGlass::kFull);
}

void CoffeeMachine::OnCollisionEnter2D(Collider2D* other) {
    if (auto* cup = other->gameObject()->GetComponent<CoffeeCups_WaterGlass>()) tempCup = cup;
}

}  // namespace town
