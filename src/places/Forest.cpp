/*
 * Connects taps on the forest's props to the shared patterns, after CheckForest has looked for the
 * components that the named parts must carry. The handlers keep no record of their own: what has
 * happened shows in the props, such as which of a tent's objects is active. A tent takes two
 * calls, CampRollerClicked to bring the pump to rest and later MoveAirpumpOut to slide it away.
 */
#include "places/Forest.h"

#include <string>

#include "ads/AssignAdIds_KZ.h"
#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Tween.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(Forest)

namespace {

// Returns at the first part that fails, so one run reports one problem. The index goes into the
// text: the second item is named bakingItems[1].myImage.
Status CheckForest(const Forest& f) {
    for (size_t i = 0; i < f.bakingItems.size(); ++i) {
        std::string at = "bakingItems[" + std::to_string(i) + "].myImage";
        if (Status s = placecheck::Carries<Button>(f.bakingItems[i].myImage, at.c_str(),
                                                   "the tap that grills it");
            !s)
            return s;
        if (Status s = placecheck::Carries<BoxCollider2D>(f.bakingItems[i].myImage, at.c_str(),
                                                          "switched on once it is cooked");
            !s)
            return s;
    }
    if (Status s = placecheck::Carries<Rigidbody2D>(f.airPump, "airPump", "stopped at a tent"); !s)
        return s;
    if (Status s = placecheck::Carries<AudioSource>(f.monkey, "monkey", "its sound"); !s) return s;
    if (Status s = placecheck::Carries<AudioSource>(f.swing, "swing", "its sound"); !s) return s;
    return {};
}

}  // namespace

void Forest::Describe(ClassBuilder<Forest>& c) {
    c.Field("bakingItems", &Forest::bakingItems)
        .Required()
        .Field("camp", &Forest::camp)
        .Required()
        .Field("balloons", &Forest::balloons)
        .Required()
        .Field("airPump", &Forest::airPump)
        .Required()
        .Field("monkey", &Forest::monkey)
        .Required()
        .Field("swing", &Forest::swing)
        .Required();
    c.Op("GridItemClicked", &Forest::GridItemClicked)
        .Op("BalloonClicked", &Forest::BalloonClicked)
        .Op("CampRollerClicked", &Forest::CampRollerClicked)
        .Op("MonkeyClicked", &Forest::MonkeyClicked)
        .Op("SwingClicked", &Forest::SwingClicked)
        .Op("MoveAirpumpOut", &Forest::MoveAirpumpOut);
    c.Validate(CheckForest);
}

void Forest::Start() {
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->HideBanner();
}

void Forest::GridItemClicked(int index) {
    const GridItems& item = bakingItems.at(index);
    patterns::GrillOnTap(*item.myImage, item.bakedSprite);
}

// The lookup comes first, so an index outside the list throws before progress is counted or a
// balloon plays.
void Forest::BalloonClicked(int _tempBalloon) {
    Ref<Animation> balloon = balloons.at(_tempBalloon);
    patterns::ReportProgress(kBalloonAchievement, kBalloonProgress);
    balloon->Play();
}

void Forest::CampRollerClicked(int campIndex) {
    const CampingItems& tent = camp.at(campIndex);
    patterns::PlaySound(kTentSound);
    tent.roller->SetActive(false);
    tent.flat->SetActive(true);
    // Without zero velocity and gravity the body would go on moving and leave the spot set below.
    if (auto* body = airPump->GetComponent<Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetGravityScale(0);
    }
    airPump->transform.SetLocalPosition({kPumpX, kPumpY, 0});
}

// From its resting spot the pump slides 126 units to the left (1852 to 1726) in one second, at the
// same height of 54.
void Forest::MoveAirpumpOut() {
    iTween::MoveTo(&*airPump,
                   iTween::Hash("x", kPumpAsideX, "y", kPumpAsideY, "time", kPumpAsideSeconds,
                                "easeType", "linear", "islocal", true));
}

void Forest::MonkeyClicked() {
    monkey->Play();
    patterns::SoundOn(*monkey, "monkey").Play();
}

// The test must come before the toggle, which changes what isPlaying answers. A start counts 50
// and a stop nothing, so start, stop, start gives 100.
void Forest::SwingClicked() {
    if (!swing->isPlaying()) patterns::ReportProgress(kSwingAchievement, kSwingProgress);
    patterns::PlayOrStopWithItsSound(*swing);
}

}  // namespace town
