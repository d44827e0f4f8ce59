/*
 * Answers taps by reading where a prop stands, moving it one step and writing the new state back.
 * That state sits in plain flags for the fan, the dinosaurs and the waterfall, in the enabled flag
 * of the swing's animator, in the volcano's animator parameter, and in myScale together with the
 * picture for an egg. Describe publishes the handlers under the names the design data binds to,
 * and CheckPark tests for components the handlers later use. Start and Update cover what runs
 * without a tap: the bats, the delayed w8 and the turning fan.
 */
#include "places/DinoPark.h"

#include <string>

#include "core/SoundManager.h"
#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(DinoPark)

namespace {

// Sound numbers of the park's props.
constexpr int kDoorSound = 16;
constexpr int kEggCrackSound = 38;
constexpr int kEggBrokenSound = 39;

constexpr const char* kEggAchievement = "eggs";
constexpr float kEggProgress = 10;
constexpr const char* kVolcanoAchievement = "vulcano";
constexpr float kVolcanoProgress = 50;

// With no live sound manager the roar is skipped and the caller carries on.
void PlayDragonRoar() {
    if (SoundManager* sound = SoundManager::Live()) sound->PlayDragonRoar();
}

// Every part is marked required in Describe; these are the checks beyond presence.
Status CheckPark(const DinoPark& d) {
    using placecheck::Carries;
    if (Status s = Carries<AudioSource>(d.RoundSwing, "RoundSwing", "the swing's sound"); !s)
        return s;
    if (Status s = Carries<AudioSource>(d.fan, "fan", "the fan's sound"); !s) return s;
    if (Status s = Carries<AudioSource>(d.valcano, "valcano", "the eruption's sound"); !s) return s;
    if (Status s = Carries<AudioSource>(d.bats, "bats", "the bats' sound"); !s) return s;
    // ValcanoClicked keeps its stage in this parameter, so the animator must have it as an
    // integer.
    if (Status s = placecheck::HasIntParameter(d.valcano, "valcano", DinoPark::kVolcanoParameter);
        !s)
        return s;
    // The count must match exactly: EggClicked takes its upper limit from the list, so a shorter
    // list would leave some egg numbers without effect.
    if (d.eggs.size() != DinoPark::kEggCount)
        return Error{"eggs needs " + std::to_string(DinoPark::kEggCount) +
                     " entries, one for each egg number (has " + std::to_string(d.eggs.size()) +
                     ")"};
    // CrackStart switches this button off and on, so it has to sit on the egg's own object.
    for (size_t i = 0; i < d.eggs.size(); ++i)
        if (!d.eggs[i].egg->GetComponent<Button>())
            return Error{"eggs[" + std::to_string(i) +
                         "].egg needs a Button on its object (the egg's tap)"};
    return {};
}

}  // namespace

void DinoPark::Describe(ClassBuilder<DinoPark>& c) {
    c.Field("RoundSwing", &DinoPark::RoundSwing)
        .Required()
        .Field("dolli_1_DoorOpen", &DinoPark::dolli_1_DoorOpen)
        .Required()
        .Field("dolli_1_DoorClose", &DinoPark::dolli_1_DoorClose)
        .Required()
        .Field("dolli_2_DoorOpen", &DinoPark::dolli_2_DoorOpen)
        .Required()
        .Field("dolli_2_DoorClose", &DinoPark::dolli_2_DoorClose)
        .Required()
        .Field("dolli_3_DoorOpen", &DinoPark::dolli_3_DoorOpen)
        .Required()
        .Field("dolli_3_DoorClose", &DinoPark::dolli_3_DoorClose)
        .Required()
        .Field("dolli_4_DoorOpen", &DinoPark::dolli_4_DoorOpen)
        .Required()
        .Field("dolli_4_DoorClose", &DinoPark::dolli_4_DoorClose)
        .Required()
        .Field("eggs", &DinoPark::eggs)
        .Required()
        .Field("babyDragons", &DinoPark::babyDragons)
        .Required("a hatching egg shows one of them")
        .Field("skeletonDragon", &DinoPark::skeletonDragon)
        .Required()
        .Field("fan", &DinoPark::fan)
        .Required()
        .Field("isFanWorking", &DinoPark::isFanWorking)
        .State()
        .Field("valcano", &DinoPark::valcano)
        .Required()
        .Field("lavaParticle", &DinoPark::lavaParticle)
        .Required()
        .Field("dino1", &DinoPark::dino1)
        .Required()
        .Field("dino2", &DinoPark::dino2)
        .Required()
        .Field("dino1Walking", &DinoPark::dino1Walking)
        .Required()
        .Field("dino2Walking", &DinoPark::dino2Walking)
        .Required()
        .Field("waterItems", &DinoPark::waterItems)
        .Required()
        .Field("bats", &DinoPark::bats)
        .Required()
        .Field("counter", &DinoPark::counter)
        .State()
        .Field("cave", &DinoPark::cave)
        .Required()
        .Field("randomBaby", &DinoPark::randomBaby)
        .State()
        .Field("anim1", &DinoPark::anim1)
        .State()
        .Field("anim2", &DinoPark::anim2)
        .State()
        .Field("isWaterFalling", &DinoPark::isWaterFalling)
        .State();
    // These names are the link to the design data, and "w8" is also the name Start passes to
    // Invoke. Renaming a method here means changing both sides.
    c.Op("RoundSwingClicked", &DinoPark::RoundSwingClicked)
        .Op("DoorClicked", &DinoPark::DoorClicked)
        .Op("EggClicked", &DinoPark::EggClicked)
        .Op("SkeletonClicked", &DinoPark::SkeletonClicked)
        .Op("FanClicked", &DinoPark::FanClicked)
        .Op("ValcanoClicked", &DinoPark::ValcanoClicked)
        .Op("Dino1Clicked", &DinoPark::Dino1Clicked)
        .Op("Dino2Clicked", &DinoPark::Dino2Clicked)
        .Op("WaterFalling", &DinoPark::WaterFalling)
        .Op("bats_Action", &DinoPark::bats_Action)
        .Op("w8", &DinoPark::w8);
    c.Validate(CheckPark);
}

void DinoPark::Start() {
    // Starting the bats here leaves `counter` alone, which is why the first bats_Action still
    // takes step A.
    bats->Play();
    patterns::SoundOn(*bats, "bats").Play();
    Invoke("w8", kCaveWakeSeconds);
}

void DinoPark::w8() {
    cave->SetEnabled(true);
}

void DinoPark::Update() {
    // The angle is per frame and not scaled by time, so the speed follows the frame rate: a full
    // turn takes 360 / 5 = 72 frames.
    if (isFanWorking) patterns::Spin(fan->transform, kFanDegreesPerFrame);
}

void DinoPark::bats_Action() {
    switch (patterns::TwoStepCount(counter)) {
        case patterns::TwoStep::A:
            bats->Play();
            patterns::SoundOn(*bats, "bats").Play();
            break;
        case patterns::TwoStep::B:
            patterns::SoundOn(*bats, "bats").Stop();
            bats->Stop();
            break;
        case patterns::TwoStep::None:
            break;
    }
}

void DinoPark::RoundSwingClicked() {
    AudioSource& sound = patterns::SoundOn(*RoundSwing, "RoundSwing");
    // The animator's enabled flag is the swing's only on/off state, so a swing enabled in the
    // design data stops on its first tap.
    if (RoundSwing->enabled()) {
        // The swing freezes where it is.
        RoundSwing->SetEnabled(false);
        sound.Stop();
    } else {
        RoundSwing->SetEnabled(true);
        sound.Play();
    }
}

void DinoPark::DoorClicked(int _tempDoor) {
    // Every call sounds, a number outside 1 to 4 too; the closed side is the test member.
    patterns::PlaySound(kDoorSound);
    // The entries refer to the members and copy nothing, so the table must not outlive this call.
    struct Door {
        const Ref<GameObject>& closed;
        const Ref<GameObject>& open;
    };
    const Door doors[kDoorCount] = {{dolli_1_DoorClose, dolli_1_DoorOpen},
                                    {dolli_2_DoorClose, dolli_2_DoorOpen},
                                    {dolli_3_DoorClose, dolli_3_DoorOpen},
                                    {dolli_4_DoorClose, dolli_4_DoorOpen}};
    if (_tempDoor < 1 || _tempDoor > kDoorCount) return;
    // Door numbers start at 1 and the table at 0, so door 4 is doors[3]; the range check above has
    // to come first.
    const Door& door = doors[_tempDoor - 1];
    patterns::PairSwap({door.closed}, {door.open});
}

// Takes the egg one step on per tap. For egg 2 (entry 1), the first tap finds myScale 0 and starts
// the crack, the second finds a grown crack on an unbroken picture and hatches it with progress,
// and the third finds eggBroken and restores a fresh egg.
void DinoPark::EggClicked(int eggNumber) {
    if (eggNumber < 1 || eggNumber > static_cast<int>(eggs.size())) return;
    int i = eggNumber - 1;
    const EggCrack& e = eggs[i];
    // Comparing a float with 0 is exact here because ShowNewEggSprite writes a plain 0 and the
    // growing crack only adds to it.
    if (e.myScale == 0) {
        StartRoutine(CrackStart(i));
    } else if (e.egg->sprite != e.eggBroken) {
        ShowBrokenSprite(i);
        patterns::ReportProgress(kEggAchievement, kEggProgress);
    } else {
        ShowNewEggSprite(i);
    }
}

Routine DinoPark::CrackStart(int eggNumber) {
    // The egg rests while its crack grows in ten steps, so taps meanwhile are not delivered.
    patterns::PlaySound(kEggCrackSound);
    Button& button = patterns::PropButton(*eggs.at(eggNumber).egg->gameObject());
    // Held as a Ref because the routine uses the button again after its waits.
    Ref<Button> resting = &button;
    resting.SetLabel("the egg's button");
    // myScale stays 0 until the first wait is over, so without this a quick second tap would start
    // a second routine on the same egg.
    resting->SetEnabled(false);
    while (eggs.at(eggNumber).myScale < 1) {
        co_await WaitForSeconds(kCrackStep);
        // The entry is looked up again after the wait, so no reference into the list is held
        // across a suspension.
        EggCrack& e = eggs.at(eggNumber);
        e.myScale += kCrackStep;
        e.crack->transform()->SetLocalScale({e.myScale, e.myScale, 0});
    }
    // Ten float steps of 0.1 add up to slightly more than 1, so the drawn scale is set to exactly
    // 1. myScale keeps the sum, which is enough for EggClicked as it only asks whether it is 0.
    eggs.at(eggNumber).crack->transform()->SetLocalScale({1, 1, 0});
    resting->SetEnabled(true);
}

void DinoPark::ShowBrokenSprite(int arrayIndex) {
    EggCrack& e = eggs.at(arrayIndex);
    patterns::PlaySound(kEggBrokenSound);
    // The index has to stay below the list's size, since at() throws beyond it. The same baby may
    // come up twice running.
    randomBaby = Random::Range(0, static_cast<int>(babyDragons.size()));
    e.myBaby->sprite = babyDragons.at(randomBaby);
    // An image keeps its old rectangle when its sprite changes, so without this the new picture
    // would be stretched to the previous one's size.
    e.myBaby->SetNativeSize();
    e.myBaby->SetEnabled(true);
    // This picture is what EggClicked tests to tell a hatched egg from a cracked one.
    e.egg->sprite = e.eggBroken;
    e.egg->SetNativeSize();
    // The crack goes; myScale keeps its value, so the next tap puts a fresh egg back.
    e.crack->transform()->SetLocalScale({0, 0, 0});
}

void DinoPark::ShowNewEggSprite(int arrayIndex) {
    EggCrack& e = eggs.at(arrayIndex);
    e.myBaby->SetEnabled(false);
    e.egg->sprite = e.eggNew;
    e.egg->SetNativeSize();
    // Makes the egg count as fresh again. The crack needs no reset here, as ShowBrokenSprite has
    // already scaled it to nothing.
    e.myScale = 0;
}

void DinoPark::SkeletonClicked() {
    if (!skeletonDragon->isPlaying()) skeletonDragon->Play();
    PlayDragonRoar();  // on every tap, also while it moves
}

void DinoPark::FanClicked() {
    AudioSource& sound = patterns::SoundOn(*fan, "fan");
    // The value before the flip decides the sound, so a fan that was running falls silent in the
    // same tap that stops its turning.
    bool wasRunning = isFanWorking;
    isFanWorking = !isFanWorking;
    if (wasRunning)
        sound.Stop();
    else
        sound.Play();
}

void DinoPark::ValcanoClicked() {
    // The stage is read back from the animator at each tap. Starting from 0, taps give 1, 2, 3, 1,
    // 2, so progress is reported on the second tap and on every third one after it.
    switch (valcano->GetInteger(kVolcanoParameter)) {
        case 0:
        case 3:
            valcano->SetInteger(kVolcanoParameter, 1);
            break;
        case 1:
            valcano->SetInteger(kVolcanoParameter, 2);
            lavaParticle->SetActive(true);
            patterns::SoundOn(*valcano, "valcano").Play();
            patterns::ReportProgress(kVolcanoAchievement, kVolcanoProgress);
            break;
        case 2:
            valcano->SetInteger(kVolcanoParameter, 3);
            // Only the lava is switched off; the eruption's sound is not stopped here.
            lavaParticle->SetActive(false);
            break;
        // With a value outside 0 to 3 the tap changes nothing, and the volcano stays as it is.
        default:
            break;
    }
}

// `moving` is the caller's own flag, anim1 or anim2, so the two dinosaurs alternate independently.
// Animator and walking motion are set from the same flag and cannot drift apart, whatever state
// the design data gave them. The roar sounds on stopping too.
void DinoPark::DinoClicked(bool& moving, Animator& dino, Animation& walking) {
    moving = !moving;
    dino.SetEnabled(moving);
    walking.SetEnabled(moving);
    PlayDragonRoar();
}

void DinoPark::Dino1Clicked() {
    DinoClicked(anim1, *dino1, *dino1Walking);
}

void DinoPark::Dino2Clicked() {
    DinoClicked(anim2, *dino2, *dino2Walking);
}

void DinoPark::WaterFalling() {
    // The first tap enables the waterfall, whatever the design data started it as.
    isWaterFalling = !isWaterFalling;
    waterItems->SetEnabled(isWaterFalling);
}

}  // namespace town
