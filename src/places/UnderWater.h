// The underwater place's controller. The sea lives by itself: the big octopus flickers
// between its two pictures, two fish swim from side to side and turn at the edges, and the
// sea horse beats its tail fin. Taps, bound to the props' buttons in the place's design
// data, make a fish grow (it shrinks back at its next turn; each tap counts 50 towards
// "underground"), start or stop the crab's walk and the star fish, and play the small
// octopus. None of these taps sounds.
//
// The fish and the fin move in their parents' local units; a fish faces the way its x scale
// says (positive: to the left), and its turn sets it back to half size facing the other way.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class Image;
class MoveLeftRight;

class UnderWater : public Component {
    TOWN_COMPONENT(UnderWater, Component)
  public:
    static void Describe(ClassBuilder<UnderWater>& c);

    // Design data.
    Ref<GameObject> seaHorseTailFin;  // scaled along x, between 0.5 and 1

    // Set by the code: the fin is shrinking.
    bool tailController = false;

    // Design data.
    Ref<MoveLeftRight> underWaterCrap;  // the crab's walk; only its isStart is flipped here
    Ref<Animation> starFish;
    Ref<Image> octopusA, octopusB;  // the big octopus's two pictures
    Ref<Animation> octopus2;        // the small octopus
    Ref<GameObject> fish1, fish2;

    // Set by the code: the x scale fish 1 took at its last turn (its sign flips each turn).
    float tempScale = 0.5f;

    // Design data, both above 0.
    int scallingSpeed = 1;  // growth and fin speed, scale units a second
    int MovingSpeed = 200;  // swimming speed, local units a second

    // Set by the code.
    float tempScale2 = 0.5f;            // the same for fish 2
    bool fishA = false, fishB = false;  // fish 1 and fish 2 are growing
    bool left = false, right = false;   // fish 1 swims to the left or to the right
    bool left2 = false, right2 = false;

    static constexpr float kFishLeftEdge = -1000;  // local x where a fish turns
    static constexpr float kFishRightEdge = 1038;
    static constexpr float kFishRestScale = 0.5f;  // the size a fish has after a turn
    static constexpr float kFishFullScale = 1;     // a growing fish stops at this y scale
    static constexpr float kFinNarrow = 0.5f;
    static constexpr float kFinWide = 1;
    static constexpr float kFinGrowsBelow = 1.1f;  // a fin this wide or wider stays still
    static constexpr float kOctopusSeconds = 0.4f;

    void Start() override;
    void Update() override;

    // Tap handlers.
    void SmallFishClicked(int fishNum);  // 1 or 2; any other number only counts
    void CrapClicked();
    void StarFishClicked();
    void OctopusClicked();
    // Swaps the octopus's pictures and calls itself again 0.4 s later. It runs as one chain:
    // a call while the next swap is already due does nothing.
    void OctopusImageChanges();

  private:
    void BeatFin(float d);
};

}  // namespace town
