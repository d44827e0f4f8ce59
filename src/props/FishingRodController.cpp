/*
 * Alternates between cast and reel-in, with count telling which one a tap means. FishingRodClicked
 * starts a timed routine for either: action turns the rod and line and ends in FishSpriteEnabled,
 * which dresses the hook's first child as the catch and records it in `fish`; action2 turns both
 * back to 0. A press on the hooked fish clears that reference, and HideHookedFish then has nothing
 * to hide.
 */
#include "props/FishingRodController.h"

#include <cmath>
#include <numbers>

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Tween.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(FishingRodController)

namespace {

constexpr const char* kLineName = "thread";

// The z component of the object's world rotation as a quaternion, which the rod's moves add
// to their target angles in degrees (less than a degree either way).
float QuaternionZ(const GameObject& o) {
    // At 20 degrees this gives sin(10 degrees), about 0.17.
    float radians = o.transform.GetEulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    return std::sin(radians / 2);
}

void TurnRod(GameObject* rod, float z, const char* ease, float time) {
    iTween::RotateTo(rod, iTween::Hash("z", z, "easeType", ease, "time", time));
}

void TurnLine(GameObject* line, float degrees, const char* ease, float time) {
    // The cast looks the line up by name and may find none; the rod then moves alone.
    if (!line) return;
    iTween::RotateTo(line, iTween::Hash("z", QuaternionZ(*line) + degrees, "islocal", true,
                                        "easeType", ease, "time", time));
}

Status CheckRod(const FishingRodController& r) {
    // Hook() takes child 0 without a check, so a rod with no children is refused here.
    if (r.transform()->GetChildCount() < 1)
        return Error{"the rod needs the hook as its first child"};
    return {};
}

}  // namespace

void FishingRodController::Describe(ClassBuilder<FishingRodController>& c) {
    c.Field("fish", &FishingRodController::fish)
        .Field("fishes", &FishingRodController::fishes)
        .Required("a catch is drawn from these pictures")
        .Field("thread", &FishingRodController::thread)
        .Required()
        .Field("count", &FishingRodController::count)
        .State()
        .Field("tempfish", &FishingRodController::tempfish)
        .State();
    c.Op("FishingRodClicked", &FishingRodController::FishingRodClicked)
        .Op("FishSpriteEnabled", &FishingRodController::FishSpriteEnabled);
    c.Validate(CheckRod);
}

Transform& FishingRodController::Hook() const {
    return *transform()->GetChild(0);
}

void FishingRodController::HideHookedFish() {
    Image* hooked = fish.Get();
    if (!hooked) return;
    hooked->SetEnabled(false);
    // The collider goes off with the picture, or the unseen fish would still have an active box.
    if (auto* box = hooked->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void FishingRodController::FishingRodClicked() {
    // First tap: taps is 0, count becomes 1 and the cast starts. Second tap: count becomes 2, is
    // reset to 0 and the reel-in starts, so the third tap casts again.
    int taps = count;
    count = taps + 1;
    if (taps == 0) StartRoutine(action());
    if (count == 2) {
        count = 0;
        HideHookedFish();
        StartRoutine(action2());
    }
    // Every tap hides a fish still on the hook, so a cast begins with an empty hook.
    HideHookedFish();
}

Routine FishingRodController::action() {
    co_await WaitForSeconds(kCastDelay);
    TurnRod(gameObject(), 20, "easeInOutQuad", kSwing);
    TurnLine(GameObject::Find(kLineName), 160, "easeInOutQuad", kSwing);
    co_await WaitForSeconds(kSwing);
    // With the rod at 20 degrees the target is about 0.17 - 21 = -20.83.
    TurnRod(gameObject(), QuaternionZ(*gameObject()) - 21, "easeOutBounce", kSwing);
    TurnLine(GameObject::Find(kLineName), 64, "easeOutBounce", kSwing);
    // This wait outlasts the 0.5 s bounce, so the line has settled before the fish shows. In all
    // 0.1 + 0.5 + 1.0 = 1.6 s pass.
    co_await WaitForSeconds(kBounce);
    FishSpriteEnabled();
}

Routine FishingRodController::action2() {
    co_await WaitForSeconds(kCastDelay);
    TurnRod(gameObject(), 0, "easeInOutQuad", kSwing);
    TurnLine(thread.Get(), 0, "easeInOutQuad", kSwing);
}

void FishingRodController::FishSpriteEnabled() {
    tempfish = Random::Range(0, static_cast<int>(fishes.size()));
    Transform& hook = Hook();
    // Looked up anew for each catch, because the last fish may have been carried off and its copy
    // now hangs here.
    if (hook.GetChildCount() > 0) fish = hook.GetChild(0)->gameObject()->GetComponent<Image>();
    Image* hooked = fish.Get();
    if (!hooked) return;
    hooked->sprite = fishes[tempfish];
    hooked->SetNativeSizeOnScreen();
    hooked->SetEnabled(true);
    // Without gravity or leftover speed the body stays on the hook.
    if (auto* body = hooked->GetComponent<Rigidbody2D>()) {
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
    }
    if (auto* box = hooked->GetComponent<BoxCollider2D>()) {
        // Read after the native size is set, so the box fits the picture just drawn.
        box->SetSize(hooked->transform()->sizeDelta);
        box->SetEnabled(true);
    }
}

}  // namespace town
