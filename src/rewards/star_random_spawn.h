// Puts two of the place's stars at spots drawn at random each visit: the first at one of
// `poses1`, the second at one of `poses2`, each then kept under its spot.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class star_random_spawn : public Component {
    TOWN_COMPONENT(star_random_spawn, Component)
  public:
    static void Describe(ClassBuilder<star_random_spawn>& c);

    std::vector<Ref<GameObject>> poses1, poses2;  // candidate spots of the two stars
    std::vector<Ref<GameObject>> stars;           // the two stars
    int random = 0, random2 = 0;                  // the spots drawn last

    void change_pos();

    void Start() override;
};

}  // namespace town
