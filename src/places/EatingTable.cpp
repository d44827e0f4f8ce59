/*
 * Swaps the food's picture and shows or hides the eat-again button, driven by the food's release
 * event and the button's tap. The list of bites belongs to the food; this component reads it at a
 * release and empties it in EatAgain.
 */
#include "places/EatingTable.h"

#include "places/Eating_scene.h"
#include "places/PropPatterns.h"
#include "platform/SpriteRenderer.h"

namespace town {

TOWN_REGISTER(EatingTable)

void EatingTable::Describe(ClassBuilder<EatingTable>& c) {
    c.Field("food", &EatingTable::food)
        .Required()
        .Field("eatAgain", &EatingTable::eatAgain)
        .Required()
        .Field("foods", &EatingTable::foods)
        .Required("the fresh foods, shown in turn")
        .Field("foodIndex", &EatingTable::foodIndex)
        .State()
        .Field("shownScale", &EatingTable::shownScale)
        .State();
    c.Op("EatAgain", &EatingTable::EatAgain);
    c.Validate([](const EatingTable& t) -> Status {
        if (!t.food->GetComponent<SpriteRenderer>())
            return Error{"food needs a SpriteRenderer on its object (the food's picture)"};
        return {};
    });
}

void EatingTable::Start() {
    // Must be read before the next line zeroes it, or FoodReleased would restore a scale of 0.
    shownScale = eatAgain->transform.GetLocalScale();
    eatAgain->transform.SetLocalScale({0, 0, 0});
    food->GetComponent<SpriteRenderer>()->sprite = foods[0];
    // The callback captures this object, so the token is kept for OnDestroy to remove it.
    released_ = food->ActionUpEvent.Add([this] { FoodReleased(); });
}

void EatingTable::OnDestroy() {
    // The food may already be gone at teardown, hence the test.
    if (Eating_scene* f = food.Get()) f->ActionUpEvent.Remove(released_);
}

void EatingTable::FoodReleased() {
    patterns::Guarded(*this, "FoodReleased", [&] {
        if (!food->bites.empty()) eatAgain->transform.SetLocalScale(shownScale);
    });
}

void EatingTable::EatAgain() {
    patterns::Guarded(*this, "EatAgain", [&] {
        // Marks are destroyed before the list is cleared, while it still refers to them.
        for (const Ref<GameObject>& bite : food->bites) Destroy(bite.Get());
        food->bites.clear();
        // Wraps round: with three foods the index runs 0, 1, 2, 0.
        foodIndex = (foodIndex + 1) % static_cast<int>(foods.size());
        food->GetComponent<SpriteRenderer>()->sprite = foods[foodIndex];
        eatAgain->transform.SetLocalScale({0, 0, 0});
    });
}

}  // namespace town
