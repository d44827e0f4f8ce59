// The eating table's controller: what the food itself leaves open. It keeps "eat_again"
// (a button) hidden while the food is fresh and shows it once the food has bites, at the
// release of a press; a tap on it (EatAgain) clears the bite marks and brings the next
// fresh food of `foods`, in turn.
//
// Design data: `food` (its object draws with a SpriteRenderer), `eatAgain` (the object named
// "eat_again", at its shown scale) and `foods`, the pictures of the fresh foods.
#pragma once

#include <vector>

#include "platform/ActionEvent.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Eating_scene;

class EatingTable : public Component {
    TOWN_COMPONENT(EatingTable, Component)
  public:
    static void Describe(ClassBuilder<EatingTable>& c);

    Ref<Eating_scene> food;
    Ref<GameObject> eatAgain;
    std::vector<Sprite> foods;

    int foodIndex = 0;  // the food on the plate now
    Vec3 shownScale;    // eat_again's scale as the design data gives it

    void Start() override;
    void OnDestroy() override;

    // The eat-again button: a fresh food, without marks.
    void EatAgain();

  private:
    void FoodReleased();
    ActionEvent::Token released_ = 0;
};

}  // namespace town
