// Puts bite marks on a food: AddMask(x, y) copies the place's object named "DepthMask" to
// world (x, y, 0) with no rotation, at the top of the place, and plays the audio source of the
// object named "eatingsound", when the point lies inside the bite area: a fixed box in world
// units, its bounds excluded. Marks are never removed here; they stay for the visit.
//
// Each mark is named after its number on the food ("Bite1", "Bite2", ...), so that it can
// be told from the template and from the others.
//
// Design data: the place holds "DepthMask" and "eatingsound" (with an AudioSource); the
// component that calls AddMask checks that when the place loads.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

// The name of a food's mark number `n` (from 1).
std::string BiteName(size_t n);

class FinalScene : public Component {
    TOWN_COMPONENT(FinalScene, Component)
  public:
    static void Describe(ClassBuilder<FinalScene>& c) {
        c.Field("marks", &FinalScene::marks).State();
    }

    static constexpr const char* kMarkName = "DepthMask";
    static constexpr const char* kSoundName = "eatingsound";
    // The bite area, bounds excluded.
    static constexpr float kMinX = -1.91f, kMaxX = 0, kMinY = -2.4f, kMaxY = 2.4f;

    std::vector<Ref<GameObject>> marks;  // the marks made, in order

    void AddMask(float x, float y);
    // The place checks for an object that uses AddMask.
    static Status CheckPlace();
};

}  // namespace town
