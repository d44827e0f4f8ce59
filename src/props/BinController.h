// A waste bin. Leftovers ("Eatable3Parts") and bin items ("BinItem") dropped on it are
// taken from the finger and fall inside, kept as its children, and the bin's animation
// plays from its start. On the beach each counts 10 towards the achievement "garbage".
// BinItemsDestroy, called by an event at the end of the bin's animation, empties it.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class BinController : public Component {
    TOWN_COMPONENT(BinController, Component)
  public:
    static void Describe(ClassBuilder<BinController>& c);

    static constexpr const char* kBeach = "4.Beach";
    static constexpr const char* kAchievement = "garbage";
    static constexpr float kProgress = 10;
    static constexpr float kAnimationDelay = 0.1f;
    static constexpr const char* kTakenName = "cokeBottle";

    void OnTriggerEnter2D(Collider2D* other) override;
    void Dealy();  // delayed call, by name: the bin's animation from its start
    void BinItemsDestroy();
};

}  // namespace town
