/*
 * Runs the surfing place's two props and pauses a group of colliders during a ride.
 * SurfingBoard1Clicked switches them off and books `on` by name, which switches them back; both go
 * through SetCollidersEnabled, which relies on the collider check made at validation.
 */
#include "places/WaterSurfing.h"

#include <string>

#include "ads/AssignAdIds_KZ.h"
#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(WaterSurfing)

namespace {

constexpr const char* kRideAchievement = "surfing";
constexpr float kRideProgress = 50;

// Every part is marked required in Describe; each paused object needs its collider.
Status CheckWaterSurfing(const WaterSurfing& w) {
    for (size_t i = 0; i < w.tags.size(); ++i) {
        // Puts the position into the field name, so a fault in the third entry is reported as
        // `tags[2]`.
        std::string field = "tags[" + std::to_string(i) + "]";
        if (Status s = placecheck::Carries<BoxCollider2D>(w.tags[i], field.c_str(),
                                                          "switched off during a ride");
            !s)
            return s;
    }
    return {};
}

}  // namespace

void WaterSurfing::Describe(ClassBuilder<WaterSurfing>& c) {
    c.Field("submarine", &WaterSurfing::submarine)
        .Required()
        .Field("board1", &WaterSurfing::board1)
        .Required()
        .Field("tags", &WaterSurfing::tags)
        .Required()
        .Field("srfer_click", &WaterSurfing::srfer_click)
        .Required();
    c.Op("SubMarineClciked", &WaterSurfing::SubMarineClciked)
        .Op("SurfingBoard1Clicked", &WaterSurfing::SurfingBoard1Clicked)
        .Op("on", &WaterSurfing::on);
    c.Validate(CheckWaterSurfing);
}

void WaterSurfing::Start() {
    // The advertising object may be absent, and the place then starts without hiding anything.
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->HideBanner();
}

void WaterSurfing::SubMarineClciked() {
    patterns::PlayClick();
    patterns::PlayIfIdle(*submarine);
}

void WaterSurfing::SurfingBoard1Clicked() {
    SetCollidersEnabled(false);
    srfer_click->Play();
    // The timer alone ends the pause, not the sound or the board's animation, so a longer ride
    // needs a larger `kRideSeconds`.
    Invoke("on", kRideSeconds);
    board1->Play();
    patterns::ReportProgress(kRideAchievement, kRideProgress);
}

void WaterSurfing::on() {
    SetCollidersEnabled(true);
}

void WaterSurfing::SetCollidersEnabled(bool enabled) {
    // Dereferenced without a test, so an object added to `tags` must carry a box collider.
    for (const Ref<GameObject>& object : tags)
        object->GetComponent<BoxCollider2D>()->SetEnabled(enabled);
}

}  // namespace town
