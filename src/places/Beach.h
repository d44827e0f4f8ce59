// The beach's controller: it answers taps on the palm tree, the star fish, the octopus, the
// sand bucket and the bucket fort, the two balls, the cracker and the creakers, each bound to
// one prop's button in the place's design data, and is the way to two other places: the
// whale leads under water, the surf board to the surfing place. Both load at once by name,
// without a loading screen. Built from the shared prop patterns (PropPatterns.h).
//
// The coconuts made this visit are `count`; every other prop's state is read from the prop
// (its animation playing, its animator's parameter), so the opening look is design data.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class Animator;

class Beach : public Component {
    TOWN_COMPONENT(Beach, Component)
  public:
    static void Describe(ClassBuilder<Beach>& c);

    // Design data.
    Ref<Animation> tree;                 // the palm tree's shake
    Ref<GameObject> coconutGeneratePos;  // a falling coconut is made under it
    Ref<GameObject> coconut;             // the coconut to copy
    Ref<GameObject> octopus;             // a button on it or below it takes the tap
    int octopusDiveSpeed = 600;          // local units per second, above 0
    Ref<Animation> cracker1;
    std::vector<Ref<Animation>> starFish;
    Ref<Animator> bucketSand, bucketFort;  // integer parameter "State"
    Ref<GameObject> whaleWater;  // the spout's particles; the whale's animation on it or above
    Ref<Animator> ball1Anim;     // integer parameter "State"
    Ref<Animator> ball2Anim;     // integer parameter "Ball2Parameter"
    Ref<Animation> beachCreaker1, beachCreaker2;

    // Set by the code.
    int count = 0;  // coconuts made this visit
    Ref<GameObject> tempCoco;

    static constexpr int kCoconutCap = 5;
    static constexpr float kDiveStep = 0.1f;    // seconds between the octopus's moves
    static constexpr float kDiveBottom = -311;  // local y where the dive ends
    static constexpr float kDiveTop = 10;       // local y where the rise ends
    static constexpr float kOctopusRest = 5;    // seconds down below
    static constexpr float kWhaleDelay = 3;     // seconds from the spout to the dive
    static constexpr const char* kUnderWater = "9.Under Water";
    static constexpr const char* kWaterSurfing = "10.Water Surfing";

    // Tap handlers.
    void TreeClicked();
    void Cracker1Clicked();
    void StarFishClicked(int _index);
    void OctopusClicked();  // starts the dive
    void BucketClicked();
    void BucketFortClicked();
    void WhaleClicked();  // starts the spout and the dive under water
    void SurfBoardClicked();
    void BallClicked();
    void Ball2Clicked();
    void CreakerClicked(int index);  // 1 or 2; other numbers are ignored

  private:
    Routine OctopusDive();
    Routine WhaleDive();
};

}  // namespace town
