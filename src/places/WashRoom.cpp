/*
 * Switches the props of a bathroom on taps, plays their sounds and runs the water routines. A tap
 * enters through a public handler, which changes images or objects and either ends there or books
 * the way back by name, through `Invoke` or `RestButton`. The bath and the curtain share
 * `WaterFlow`: the tub handler sets it, and the curtain handler reads it to decide whether the
 * spray shows. The basin handlers leave their command in a pair of flags, which the fade routines
 * receive by pointer.
 */
#include "places/WashRoom.h"

#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(WashRoom)

namespace {

// Sound numbers of the washroom's props.
constexpr int kFlushSound = 9;
constexpr int kCurtainSound = 13;
// Shared by the room's main door and the toilet door, so a new number here changes both.
constexpr int kDoorSound = 16;
constexpr int kVacuumSound = 20;
constexpr int kPaperSound = 24;
// Used for the duck and for the third toy; only the frog has a sound of its own.
constexpr int kSqueakSound = 29;
constexpr int kFrogSound = 30;
constexpr int kDropSound = 31;

// Throws, with the object's name in the message, when the image has no audio source. The handlers
// call it inside their guard, so such a fault ends that tap's remaining steps. CheckWashRoom tests
// the same three images that are passed here.
AudioSource& SoundOf(const Image& image) {
    auto* audio = image.GetComponent<AudioSource>();
    if (!audio) ThrowMissing("AudioSource", image.gameObject()->name.c_str());
    return *audio;
}

// Every part is marked required in Describe; these are the checks beyond presence.
Status CheckWashRoom(const WashRoom& w) {
    using placecheck::Carries;
    // The checks return at the first failure, so a place with several faults reports them one at a
    // time.
    if (Status s = Carries<AudioSource>(w.TapWater2, "TapWater2", "the bath's running water"); !s)
        return s;
    if (Status s = Carries<AudioSource>(w.BasinTapWater, "BasinTapWater", "basin 1's water"); !s)
        return s;
    if (Status s = Carries<AudioSource>(w.BasinTapWater2, "BasinTapWater2", "basin 2's water"); !s)
        return s;
    // The button may sit on a child of the animated object, so the search covers the children too.
    if (!w.Vacuum->gameObject()->GetComponentInChildren<Button>(true))
        return Error{"Vacuum needs a Button on its object or below it (the vacuum's tap)"};
    return {};
}

}  // namespace

// Fields marked State are set by the code. `WaterFlow` is neither State nor Required: it is a
// design value that defaults to off, and a place that sets it to true makes the first tap on the
// bath a switch-off.
void WashRoom::Describe(ClassBuilder<WashRoom>& c) {
    c.Field("Partical", &WashRoom::Partical)
        .Required()
        .Field("TapWater", &WashRoom::TapWater)
        .Required()
        .Field("TapWater2", &WashRoom::TapWater2)
        .Required()
        .Field("WaterFlow", &WashRoom::WaterFlow)
        .Field("CurtainOpen", &WashRoom::CurtainOpen)
        .Required()
        .Field("CurtainClose", &WashRoom::CurtainClose)
        .Required()
        .Field("BasinTapWater", &WashRoom::BasinTapWater)
        .Required()
        .Field("BasinTapWater2", &WashRoom::BasinTapWater2)
        .Required()
        .Field("BasinWater", &WashRoom::BasinWater)
        .Required()
        .Field("BasinWater2", &WashRoom::BasinWater2)
        .Required()
        .Field("TowelStand", &WashRoom::TowelStand)
        .Required()
        .Field("TowelStandEmpty", &WashRoom::TowelStandEmpty)
        .Required()
        .Field("Towel", &WashRoom::Towel)
        .Required()
        .Field("ToiletWater", &WashRoom::ToiletWater)
        .Required()
        .Field("FlushLeverOn", &WashRoom::FlushLeverOn)
        .Required()
        .Field("FlushLeverOff", &WashRoom::FlushLeverOff)
        .Required()
        .Field("DoorL", &WashRoom::DoorL)
        .Required()
        .Field("DoorR", &WashRoom::DoorR)
        .Required()
        .Field("OpenDoorL", &WashRoom::OpenDoorL)
        .Required()
        .Field("OpenDoorR", &WashRoom::OpenDoorR)
        .Required()
        .Field("ToiletPaperTemplates", &WashRoom::ToiletPaperTemplates)
        .Required()
        .Field("ToiletPaperPosition", &WashRoom::ToiletPaperPosition)
        .Required()
        .Field("ToiletSeatCollider", &WashRoom::ToiletSeatCollider)
        .Required()
        .Field("Vacuum", &WashRoom::Vacuum)
        .Required()
        .Field("Frog", &WashRoom::Frog)
        .Required()
        .Field("Frog1", &WashRoom::Frog1)
        .Required()
        .Field("Duck", &WashRoom::Duck)
        .Required()
        .Field("Duck1", &WashRoom::Duck1)
        .Required()
        .Field("Osworld", &WashRoom::Osworld)
        .Required()
        .Field("Osworld1", &WashRoom::Osworld1)
        .Required()
        .Field("openDoor", &WashRoom::openDoor)
        .Required()
        .Field("CloseDoor", &WashRoom::CloseDoor)
        .Required()
        .Field("NormalBursh", &WashRoom::NormalBursh)
        .Field("OppsoiteBursh", &WashRoom::OppsoiteBursh)
        .Field("waterOn", &WashRoom::waterOn)
        .State()
        .Field("waterOff", &WashRoom::waterOff)
        .State()
        .Field("water2_On", &WashRoom::water2_On)
        .State()
        .Field("water2_Off", &WashRoom::water2_Off)
        .State()
        .Field("_waterColor", &WashRoom::_waterColor)
        .State()
        .Field("_waterColor2", &WashRoom::_waterColor2)
        .State()
        .Field("_tempPaper", &WashRoom::_tempPaper)
        .State()
        .Field("Count", &WashRoom::Count)
        .State();
    // The last five operations are no taps but the ends of delayed calls. They are booked by
    // string, so a name changed here must change in the matching `Invoke` or `RestButton` call as
    // well, with its spelling exactly as it stands.
    c.Op("MainDoorClicked", &WashRoom::MainDoorClicked)
        .Op("VacuumClicked", &WashRoom::VacuumClicked)
        .Op("TowelClicked", &WashRoom::TowelClicked)
        .Op("LotionClicked", &WashRoom::LotionClicked)
        .Op("TubTapClicked", &WashRoom::TubTapClicked)
        .Op("CurtainClicked", &WashRoom::CurtainClicked)
        .Op("BasinTapClicked", &WashRoom::BasinTapClicked)
        .Op("ToysClicked", &WashRoom::ToysClicked)
        .Op("ToiletDoorClicked", &WashRoom::ToiletDoorClicked)
        .Op("Flush", &WashRoom::Flush)
        .Op("ToiletRollerClicked", &WashRoom::ToiletRollerClicked)
        .Op("VacuumBtnEnabled", &WashRoom::VacuumBtnEnabled)
        .Op("FrogEnabled", &WashRoom::FrogEnabled)
        .Op("DuckEnabled", &WashRoom::DuckEnabled)
        .Op("OsworldEnabled", &WashRoom::OsworldEnabled)
        .Op("FlushEnbaled", &WashRoom::FlushEnbaled);
    c.Validate(CheckWashRoom);
}

void WashRoom::Start() {
    // The first controller of a visit wins; one from an earlier visit is gone by now.
    if (!_instance) _instance = this;
}

void WashRoom::MainDoorClicked() {
    patterns::Guarded(*this, "MainDoorClicked", [&] {
        patterns::PlaySound(kDoorSound);
        // Whole objects are swapped here, not just images as with the toilet door. The result is
        // not needed, since nothing else depends on the main door.
        patterns::PairSwap({openDoor}, {CloseDoor});
    });
}

void WashRoom::VacuumClicked() {
    patterns::Guarded(*this, "VacuumClicked", [&] {
        patterns::PlaySound(kVacuumSound);
        Vacuum->Play();
        // The button rests for 2 s, and VacuumBtnEnabled then ends both the rest and the sound.
        // The wait is fixed and does not follow the length of the animation.
        patterns::RestButton(*this, *Vacuum->gameObject(), "VacuumBtnEnabled", kVacuumRestSeconds);
    });
}

void WashRoom::VacuumBtnEnabled() {
    patterns::Guarded(*this, "VacuumBtnEnabled", [&] {
        // Silences whatever the shared channel plays by now, not only the vacuum.
        patterns::StopSound();
        patterns::WakeButton(*Vacuum->gameObject());
    });
}

void WashRoom::TowelClicked() {
    patterns::Guarded(*this, "TowelClicked", [&] {
        patterns::PlayClick();
        // This is no toggle: a second call sets the same three states again. The towel goes back
        // on the rail through the rail's trigger, not through this handler.
        TowelStandEmpty->SetEnabled(true);
        TowelStand->SetEnabled(false);
        Towel->SetActive(true);
    });
}

void WashRoom::LotionClicked() {
    patterns::PlaySound(kDropSound);
}

void WashRoom::TubTapClicked() {
    patterns::Guarded(*this, "TubTapClicked", [&] {
        // The flag, not the pictures, decides the branch, because the flicker works on those two
        // pictures while the water runs.
        if (WaterFlow) {
            WaterFlow = false;
            // The flicker is stopped before its two frames are hidden, so that it cannot show one
            // of them again afterwards.
            StopRoutine(waterFlowRoutine_);
            waterFlowRoutine_ = {};
            TapWater->SetEnabled(false);
            TapWater2->SetEnabled(false);
            Partical->SetActive(false);
            SoundOf(*TapWater2).Stop();
        } else {
            // Set before the routine is created, because the flicker is handed this flag and must
            // find it on.
            WaterFlow = true;
            waterFlowRoutine_ = StartRoutine(WaterFlowAnimation());
            TapWater->SetEnabled(true);
            TapWater2->SetEnabled(true);
            // The spray shows whether or not the curtain is open.
            Partical->SetActive(true);
            SoundOf(*TapWater2).Play();
        }
    });
}

// Builds the flicker over the stream's two frames. TubTapClicked starts it and keeps the handle,
// which is what lets the next tap stop it.
Routine WashRoom::WaterFlowAnimation() {
    return patterns::TwoFrameFlicker(WaterFlow, TapWater, TapWater2);
}

void WashRoom::CurtainClicked() {
    patterns::Guarded(*this, "CurtainClicked", [&] {
        patterns::PlaySound(kCurtainSound);
        // PairSwap's result tells whether the second group shows after the swap, here the closed
        // curtain.
        bool closed = patterns::PairSwap({CurtainOpen}, {CurtainClose});
        // The spray needs an open curtain and running water. With the tap on, closing gives `!true
        // && true`, so it hides, and opening gives `!false && true`, so it returns; with the tap
        // off it stays hidden either way.
        Partical->SetActive(!closed && WaterFlow);
    });
}

void WashRoom::BasinTapClicked(int _tempTap) {
    patterns::Guarded(*this, "BasinTapClicked", [&] {
        if (_tempTap == 1) {
            // The stream's picture holds the tap's state. It is read once before the change,
            // because the flags and the sound below still need the old value.
            bool wasOn = BasinTapWater->enabled();
            BasinTapWater->SetEnabled(!wasOn);
            // The two flags are opposites from the first tap on; before it both are false. They
            // are set before the fade starts, so the routine finds the new command.
            waterOn = !wasOn;
            waterOff = wasOn;
            StartRoutine(BasinWaterFlowAnim());
            if (wasOn)
                SoundOf(*BasinTapWater).Stop();
            else
                SoundOf(*BasinTapWater).Play();
        } else if (_tempTap == 2) {
            bool wasOn = BasinTapWater2->enabled();
            BasinTapWater2->SetEnabled(!wasOn);
            if (wasOn)
                SoundOf(*BasinTapWater2).Stop();
            else
                SoundOf(*BasinTapWater2).Play();
            water2_On = !wasOn;
            water2_Off = wasOn;
            StartRoutine(BasinWater2FlowAnim());
        }
    });
}

// The fade gets the addresses of the alpha and both flags, so a tap during a fade reaches a
// routine that is already running. The alpha is a member and therefore outlasts each single
// routine.
Routine WashRoom::BasinWaterFlowAnim() {
    return patterns::FlagDrivenFade(
        {&_waterColor, &waterOn, &waterOff, {BasinWater}, kBasinFadeInterval});
}

Routine WashRoom::BasinWater2FlowAnim() {
    return patterns::FlagDrivenFade(
        {&_waterColor2, &water2_On, &water2_Off, {BasinWater2}, kBasinFadeInterval});
}

void WashRoom::ToysClicked(int _tempToy) {
    patterns::Guarded(*this, "ToysClicked", [&] {
        // Each toy shows its pressed picture and books its own release 1 s later, so toys pressed
        // together return independently. An unknown number does nothing, not even a sound.
        switch (_tempToy) {
            case 1:
                patterns::PressImagePair(*Frog, *Frog1, kFrogSound);
                Invoke("FrogEnabled", kToyReleaseSeconds);
                break;
            case 2:
                patterns::PressImagePair(*Duck, *Duck1, kSqueakSound);
                Invoke("DuckEnabled", kToyReleaseSeconds);
                break;
            case 3:
                patterns::PressImagePair(*Osworld, *Osworld1, kSqueakSound);
                Invoke("OsworldEnabled", kToyReleaseSeconds);
                break;
            default:
                break;
        }
    });
}

void WashRoom::FrogEnabled() {
    patterns::ReleaseImagePair(*Frog, *Frog1);
}

void WashRoom::DuckEnabled() {
    patterns::ReleaseImagePair(*Duck, *Duck1);
}

void WashRoom::OsworldEnabled() {
    patterns::ReleaseImagePair(*Osworld, *Osworld1);
}

void WashRoom::ToiletDoorClicked() {
    patterns::Guarded(*this, "ToiletDoorClicked", [&] {
        patterns::PlaySound(kDoorSound);
        // Both door halves change in one swap. The result is true when the second group, the open
        // pair, now shows.
        bool opened = patterns::PairSwap({DoorL, DoorR}, {OpenDoorL, OpenDoorR});
        // The seat can be used only while the door is open.
        ToiletSeatCollider->gameObject()->SetActive(opened);
    });
}

void WashRoom::Flush() {
    patterns::Guarded(*this, "Flush", [&] {
        FlushLeverOff->SetEnabled(false);
        FlushLeverOn->SetEnabled(true);
        ToiletWater->SetEnabled(true);
        patterns::PlaySound(kFlushSound);
        // Each flush books its own ending. Flushes at 0 s and 0.5 s put the lever back at 1 s, and
        // the second call at 1.5 s merely sets the same state again.
        Invoke("FlushEnbaled", kFlushSeconds);
    });
}

// Undoes the three picture changes of Flush; a picture added there must be restored here too.
void WashRoom::FlushEnbaled() {
    FlushLeverOff->SetEnabled(true);
    FlushLeverOn->SetEnabled(false);
    ToiletWater->SetEnabled(false);
}

void WashRoom::ToiletRollerClicked() {
    patterns::Guarded(*this, "ToiletRollerClicked", [&] {
        // The roll rustles on every tap, also once it gives no more paper.
        patterns::PlaySound(kPaperSound);
        // Leaves only the guarded step, after the sound has played. `Count` never goes down in
        // this code, so the cap holds for the controller's whole life.
        if (Count >= patterns::kSpawnCap) return;
        _tempPaper = patterns::SpawnAtAnchor(*ToiletPaperTemplates, ToiletPaperPosition->transform);
        // Counted after the spawn, so a spawn that throws does not use up a sheet.
        ++Count;
    });
}

}  // namespace town
