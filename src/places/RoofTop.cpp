/*
 * Answers taps on the rooftop's swing, bell, two grilled foods, flower pots, lift door and radio.
 * Describe registers the fields and the handlers by name, together with a load-time check of the
 * components and the lift parameter that the handlers rely on later. The simple props hand their
 * work to the shared patterns. The radio has its own sequence: it alternates between a randomly
 * drawn song and the background music, with radioOn remembering which of the two is due to play.
 */
#include "places/RoofTop.h"

#include <string>

#include "core/BgSoundController.h"
#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(RoofTop)

namespace {

// These are the two components GrillOnTap looks up on the food, so a piece lacking either is
// reported at load instead of at the first tap.
Status CheckGrilled(const Ref<Image>& food, const char* field) {
    if (Status s = placecheck::Carries<Button>(food, field, "the tap that grills it"); !s) return s;
    return placecheck::Carries<BoxCollider2D>(food, field, "switched on once it is cooked");
}

// The checks run in order and the first failure is returned, so a place with several mistakes
// reports them one at a time.
Status CheckRoof(const RoofTop& r) {
    if (Status s = CheckGrilled(r.fish, "fish"); !s) return s;
    if (Status s = CheckGrilled(r.meatPiece, "meatPiece"); !s) return s;
    if (Status s = placecheck::HasIntParameter(r.liftDoor, "liftDoor", RoofTop::kLiftParameter); !s)
        return s;
    if (Status s = placecheck::Carries<AudioSource>(r.radio, "radio", "the songs"); !s) return s;
    if (Status s = placecheck::Carries<AudioSource>(r.swing, "swing", "its sound"); !s) return s;
    return {};
}

}  // namespace

void RoofTop::Describe(ClassBuilder<RoofTop>& c) {
    c.Field("bigBell", &RoofTop::bigBell)
        .Required()
        .Field("fish", &RoofTop::fish)
        .Required()
        .Field("meatPiece", &RoofTop::meatPiece)
        .Required()
        .Field("cookedFish", &RoofTop::cookedFish)
        .Required()
        .Field("cookedMeatPiece", &RoofTop::cookedMeatPiece)
        .Required()
        .Field("liftDoor", &RoofTop::liftDoor)
        .Required()
        .Field("radio", &RoofTop::radio)
        .Required()
        .Field("radioClips", &RoofTop::radioClips)
        .Required("a song is drawn from them")
        .Field("tape_p", &RoofTop::tape_p)
        .Required()
        .Field("BgSound", &RoofTop::BgSound)
        .Required()
        .Field("swing", &RoofTop::swing)
        .Required()
        .Field("plants", &RoofTop::plants)
        .Required()
        .Field("flowers", &RoofTop::flowers)
        .Required("the pots show them in turn")
        .Field("radioIndex", &RoofTop::radioIndex)
        .State()
        .Field("radioOn", &RoofTop::radioOn)
        .State();
    c.Op("SwingClicked", &RoofTop::SwingClicked)
        .Op("BigBellClicked", &RoofTop::BigBellClicked)
        .Op("FishClicked", &RoofTop::FishClicked)
        .Op("MeatClicked", &RoofTop::MeatClicked)
        .Op("PlantClicked", &RoofTop::PlantClicked)
        .Op("LiftDoorClicked", &RoofTop::LiftDoorClicked)
        .Op("RadioClicked", &RoofTop::RadioClicked);
    c.Validate(CheckRoof);
}

void RoofTop::SwingClicked() {
    patterns::PlayOrStopWithItsSound(*swing);
}

void RoofTop::BigBellClicked() {
    // The sound is played outside PlayIfIdle, so a tap during the ringing is heard again although
    // the animation is not restarted.
    patterns::PlaySound(kBellSound);
    patterns::PlayIfIdle(*bigBell);
}

void RoofTop::FishClicked() {
    patterns::GrillOnTap(*fish, cookedFish);
}

void RoofTop::MeatClicked() {
    patterns::GrillOnTap(*meatPiece, cookedMeatPiece);
}

void RoofTop::PlantClicked(int _tempPlant) {
    patterns::PlayClick();
    // at() raises for a pot number outside the list, before any flower changes.
    Plant& p = plants.at(_tempPlant);
    // Every flower of the pot shows the same entry; the pot's index moves on once.
    int next = p.myFlowerNumber;
    for (const Ref<Image>& flower : p.flower) {
        // SpriteCycle advances the index it is given, so each flower starts from a fresh copy.
        // With the pot at 2 and four pictures, every flower shows entry 2 and the pot is left at
        // 3. A pot without flowers keeps its number.
        next = p.myFlowerNumber;
        patterns::SpriteCycle(*flower, flowers, next, true);
    }
    p.myFlowerNumber = next;
}

void RoofTop::LiftDoorClicked() {
    // The sound comes even when the parameter holds a value outside the cycle and the door stays
    // as it is.
    patterns::PlaySound(kLiftSound);
    patterns::StateCycle(*liftDoor, kLiftParameter);
}

// The scene's own source is preferred; once it is gone, the one on the BgSoundController instance
// is used. The choice is made at each call, so nothing needs updating when the scene's source
// disappears.
AudioSource& RoofTop::Music() const {
    if (AudioSource* own = BgSound.Get()) return *own;
    BgSoundController* kept = BgSoundController::Instance();
    if (!kept) return *BgSound;  // raises MissingReference: there is no music at all
    return patterns::SoundOn(*kept, "BgSound");
}

void RoofTop::RadioClicked() {
    // Drawn at every tap, also the one that switches the radio off.
    radioIndex = Random::Range(0, static_cast<int>(radioClips.size()));
    // Both sources are found before anything starts or stops, so a missing one leaves the radio
    // and the music as they were.
    AudioSource& song = patterns::SoundOn(*radio, "radio");
    AudioSource& music = Music();
    if (radioOn) {
        song.Stop();
        tape_p->Stop();
        radio->Stop();
        music.Play();
        radioOn = false;
        return;
    }
    // Progress is counted only when the radio is switched on: four taps starting from off report
    // it twice.
    patterns::ReportProgress(kRadioAchievement, kRadioProgress);
    tape_p->Play();
    // The clip is set before Play so that the song just drawn is the one heard.
    song.SetClip(radioClips.at(radioIndex));
    song.Play();
    music.Stop();
    radio->Play();
    // Set last, so a fault in an earlier step leaves the radio counted as off and the next tap
    // tries to switch it on again.
    radioOn = true;
}

}  // namespace town
