// A fish on the rod's hook (and every copy of it). A press on the hooked fish frees it from
// the rod, leaving a hidden copy on the hook for the next cast, and starts its drag; a fish
// that touches a bucket (tagged "Bucket") is taken from the finger and lies in it on its side.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class FishingRodController;

class Fish : public Component {
    TOWN_COMPONENT(Fish, Component)
  public:
    static void Describe(ClassBuilder<Fish>& c);

    Ref<FishingRodController> tempScript;  // the place's rod, found when the fish starts
    Ref<GameObject> tempFish;              // the copy left on the hook for the next cast

    // Where a fish lies in the bucket: local height, x drawn from [kBucketMinX, kBucketMaxX].
    static constexpr float kBucketY = 65;
    static constexpr float kBucketMinX = -30, kBucketMaxX = 33;
    static constexpr int kBucketSibling = 1;

    void Start() override;
    void OnMouseDown() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

// Raises or lowers the drawing order of its object's canvas; called from animation events
// or controls.
class FishLayerController : public Component {
    TOWN_COMPONENT(FishLayerController, Component)
  public:
    static void Describe(ClassBuilder<FishLayerController>& c);

    static constexpr int kFront = 1, kBack = -5;

    void LayerPositive();
    void LayerNegitive();
};

}  // namespace town
