/*
 * Gives each prop of the place a tap that plays a sound and switches the prop to its other state.
 * The lamp and the seated animals swap pairs of objects, while the guard's hands, the camels and
 * the cactus alternate through two-step counters, each with a counter of its own. The dancer needs
 * no counter, because its animation tells whether it is playing. Nothing here runs between taps
 * except the tweens, animations and sounds that a tap has set going.
 */
#include "places/Egypt.h"

#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(Egypt)

namespace {

// Sound numbers of the place's props.
constexpr int kSwitchSound = 2;
constexpr int kAnimalSound = 19;

constexpr const char* kDancerAchievement = "man";
constexpr float kDancerProgress = 50;

// Fetches the motion on each call and throws if the object has none, so cactus can use the result
// without a test of its own.
Animation& PlantAnimation(const GameObject& plant) {
    auto* animation = plant.GetComponent<Animation>();
    if (!animation) ThrowMissing("Animation", "plant");
    return *animation;
}

// Every part is marked required in Describe; these are the checks beyond presence.
Status CheckEgypt(const Egypt& e) {
    // These two are fetched from a part's object at tap time rather than bound as fields, so a
    // Required mark on the part cannot vouch for them.
    if (Status s = placecheck::Carries<Animation>(e.plant, "plant", "the cactus's motion"); !s)
        return s;
    return placecheck::Carries<AudioSource>(e.dancingChar, "dancingChar", "the dance music");
}

}  // namespace

void Egypt::Describe(ClassBuilder<Egypt>& c) {
    c.Field("lampOn", &Egypt::lampOn)
        .Required()
        .Field("lampOff", &Egypt::lampOff)
        .Required()
        .Field("guardAnimalSit1", &Egypt::guardAnimalSit1)
        .Required()
        .Field("guardAnimalSit2", &Egypt::guardAnimalSit2)
        .Required()
        .Field("guardAnimalStand1", &Egypt::guardAnimalStand1)
        .Required()
        .Field("guardAnimalStand2", &Egypt::guardAnimalStand2)
        .Required()
        .Field("kingChairDecorationBall", &Egypt::kingChairDecorationBall)
        .Required()
        .Field("kingChairDecoration", &Egypt::kingChairDecoration)
        .Required()
        .Field("plant", &Egypt::plant)
        .Required()
        .Field("dancingChar", &Egypt::dancingChar)
        .Required()
        .Field("anims", &Egypt::anims)
        .Required()
        .Field("anim_count", &Egypt::anim_count)
        .State()
        .Field("camel_anims", &Egypt::camel_anims)
        .State()
        .Field("guard_r", &Egypt::guard_r)
        .State()
        .Field("guard_l", &Egypt::guard_l)
        .State()
        .Field("rh", &Egypt::rh)
        .Required()
        .Field("lh", &Egypt::lh)
        .Required()
        .Field("tempBall", &Egypt::tempBall)
        .State();
    // The design data reaches the handlers by these names; AnimalGuardClicked takes the animal's
    // number along with the tap.
    c.Op("LampClicked", &Egypt::LampClicked)
        .Op("AnimalGuardClicked", &Egypt::AnimalGuardClicked)
        .Op("guard_lt", &Egypt::guard_lt)
        .Op("guard_rt", &Egypt::guard_rt)
        .Op("camel_anim", &Egypt::camel_anim)
        .Op("cactus", &Egypt::cactus)
        .Op("KingChairDecorationClicked", &Egypt::KingChairDecorationClicked)
        .Op("CharacterClicked", &Egypt::CharacterClicked);
    c.Validate(CheckEgypt);
}

void Egypt::LampClicked() {
    patterns::PlaySound(kSwitchSound);
    patterns::PairSwap({lampOn}, {lampOff});
}

// Animal 1 or 2 swaps its own pair; any other number only plays the sound.
void Egypt::AnimalGuardClicked(int animalIndex) {
    patterns::PlaySound(kAnimalSound);
    // Seated animals stand up; standing ones sit down.
    if (animalIndex == 1)
        patterns::PairSwap({guardAnimalSit1}, {guardAnimalStand1});
    else if (animalIndex == 2)
        patterns::PairSwap({guardAnimalSit2}, {guardAnimalStand2});
}

// Moves one hand between two poses. Step A lets it bounce to angle 0 over kHandSeconds, and step B
// sets it to kHandUpDegrees at once. The caller passes the counter by reference, so it advances
// for that hand alone.
void Egypt::GuardHand(int& counter, GameObject& hand) {
    patterns::PlaySound(kSwitchSound);
    patterns::TwoStep step = patterns::TwoStepCount(counter);
    // Leaves before the tween is stopped, so a call that yields no step does not cut a running
    // bounce short.
    if (step == patterns::TwoStep::None) return;
    // A tap during the bounce ends it first, so the running tween cannot undo this tap.
    iTween::Stop(&hand);
    if (step == patterns::TwoStep::A) {
        iTween::RotateTo(
            &hand, iTween::Hash("z", 0, "y", 0, "easeType", "easeOutBounce", "time", kHandSeconds));
    } else {
        // Set directly, with no tween, so the hand is in place immediately and the next tap has
        // nothing to stop.
        hand.transform.SetLocalEulerAngles({0, 0, kHandUpDegrees});
    }
}

// Pairs guard_l with lh, as guard_rt pairs guard_r with rh; crossing them would make one hand
// follow the other's count.
void Egypt::guard_lt() {
    GuardHand(guard_l, *lh);
}

void Egypt::guard_rt() {
    GuardHand(guard_r, *rh);
}

void Egypt::camel_anim() {
    patterns::PlaySound(kSwitchSound);
    // Step A comes first, so the first tap stops the camels; this suits camels that are already
    // moving when the place opens. One counter serves the whole list, which keeps them in step.
    switch (patterns::TwoStepCount(camel_anims)) {
        case patterns::TwoStep::A:
            for (const Ref<Animation>& camel : anims) camel->Stop();
            break;
        case patterns::TwoStep::B:
            for (const Ref<Animation>& camel : anims) camel->Play();
            break;
        case patterns::TwoStep::None:
            break;
    }
}

void Egypt::cactus() {
    patterns::PlaySound(kSwitchSound);
    // Same order as the camels: the first tap stops the motion, the second starts it again.
    switch (patterns::TwoStepCount(anim_count)) {
        case patterns::TwoStep::A:
            PlantAnimation(*plant).Stop();
            break;
        case patterns::TwoStep::B:
            PlantAnimation(*plant).Play();
            break;
        case patterns::TwoStep::None:
            break;
    }
}

void Egypt::KingChairDecorationClicked() {
    patterns::PlaySound(kSwitchSound);
    patterns::SpriteCycle(*kingChairDecoration, kingChairDecorationBall, tempBall, false);
}

void Egypt::CharacterClicked() {
    // Asks the animation itself, so a dance that has ended on its own is started again by the next
    // tap and reports no progress.
    if (dancingChar->isPlaying()) {
        // Each stop counts; the music plays on to the end of its clip.
        patterns::ReportProgress(kDancerAchievement, kDancerProgress);
        dancingChar->Stop();
    } else {
        dancingChar->Play();
        // The music starts only together with the dance. After a quick stop and start it begins
        // again, even if the earlier run is still sounding.
        patterns::SoundOn(*dancingChar, "dancingChar").Play();
    }
}

}  // namespace town
