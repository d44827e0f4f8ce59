/*
 * Takes a fish from the rod's hook to a bucket, and also holds a small component that sets a
 * canvas's sorting order. A press on the hooked fish clears the rod's reference to it and leaves a
 * hidden copy as the hook's first child, where the rod looks for its next catch. A later trigger
 * contact with a bucket ends the drag, stops the fish's body and makes the fish a child of the
 * bucket.
 */
#include "props/Fish.h"

#include <algorithm>

#include "dragging/DragAndDropTarvo.h"
#include "platform/BoxCollider2D.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "props/FishingRodController.h"

namespace town {

TOWN_REGISTER(Fish)
TOWN_REGISTER(FishLayerController)

void Fish::Describe(ClassBuilder<Fish>& c) {
    c.Field("tempScript", &Fish::tempScript).State().Field("tempFish", &Fish::tempFish).State();
}

void Fish::Start() {
    tempScript = FindObjectOfType<FishingRodController>(true);
}

void Fish::OnMouseDown() {
    FishingRodController* rod = tempScript.Get();
    auto* image = GetComponent<Image>();
    // Just the fish the rod now holds gets through, so pressing one that was freed earlier makes
    // no further copy.
    if (!rod || !image || rod->fish.Get() != image) return;
    // Cleared so that the next tap on the rod, which hides the hooked fish, does not hide this
    // one.
    rod->fish = nullptr;
    // The copy hangs from the hook where this fish hung, hidden until the next catch; the
    // drag that this press starts moves this fish to the drag layer.
    Transform& hook = rod->Hook();
    GameObject* copy = Instantiate(gameObject(), &hook, false);
    copy->name = name();
    // Local values give the same place only under the same parent, so they are copied only while
    // this fish still hangs from the hook.
    if (transform()->GetParent() == &hook) {
        copy->transform.SetLocalPosition(transform()->GetLocalPosition());
        copy->transform.SetLocalEulerAngles(transform()->GetLocalEulerAngles());
        copy->transform.SetLocalScale(transform()->GetLocalScale());
    }
    // The rod takes the hook's first child as its catch, so the copy must come before this fish if
    // it is still there.
    copy->transform.SetAsFirstSibling();
    if (auto* box = copy->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (auto* picture = copy->GetComponent<Image>()) picture->SetEnabled(false);
    tempFish = copy;
}

void Fish::OnTriggerEnter2D(Collider2D* other) {
    GameObject* bucket = other->gameObject();
    if (!bucket->CompareTag("Bucket")) return;
    GameObject* self = gameObject();
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(self);
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
    }
    Transform& t = *transform();
    t.SetParent(&bucket->transform, false);
    // The count already includes this fish, so count - 1 is the last valid index: in a bucket that
    // was empty, min(1, 0) gives 0.
    t.SetSiblingIndex(std::min(kBucketSibling, bucket->transform.GetChildCount() - 1));
    t.SetLocalPosition({Random::Range(kBucketMinX, kBucketMaxX), kBucketY, 0});
    t.SetLocalEulerAngles({0, 0, -90});
    t.SetLocalScale({1, 1, 0});
}

void FishLayerController::Describe(ClassBuilder<FishLayerController>& c) {
    c.Requires<Canvas>();
    c.Op("LayerPositive", &FishLayerController::LayerPositive)
        .Op("LayerNegitive", &FishLayerController::LayerNegitive);
}

void FishLayerController::LayerPositive() {
    GetComponent<Canvas>()->sortingOrder = kFront;
}

void FishLayerController::LayerNegitive() {
    GetComponent<Canvas>()->sortingOrder = kBack;
}

}  // namespace town
