/*
 * Turns taps on the room's props into door swaps, toggles, sounds and timed effects. Simple props
 * change within the tap itself; the flush, the basins and the toys start a routine that goes on
 * after the handler has returned. CheckRoom tests what those handlers rely on beyond the parts
 * being present, such as the images on a stream's children. Basin buttons count from 1, while toys
 * and lamps count from 0 and log an index that is out of range.
 */
#include "places/HotelRoom.h"

#include <string>

#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/UiImage.h"
#include "rewards/AchievementUpdater.h"

namespace town {

TOWN_REGISTER(HotelRoom)

namespace {

// Sound numbers of the room's props.
constexpr int kLampSound = 2;
constexpr int kPourSound = 5;
constexpr int kFlushSound = 9;
constexpr int kDoorSound = 16;
constexpr int kTissueSound = 24;
constexpr int kHorseSound = 26;
constexpr int kToySound = 29;
constexpr int kLiftSound = 34;

constexpr const char* kHorseAchievement = "horse";
constexpr float kHorseProgress = 50;

// The stream's children whose images are hidden when a tap is turned off.
constexpr int kStreamChildren[] = {3, 4};

// Basin numbers on the buttons are 1 and 2; -1 for anything else.
int BasinIndex(int number) {
    // Turns 1 into entry 0 and 2 into entry 1; 0 or 3 gives -1, which the two basin handlers take
    // as a sign to start nothing.
    return number == 1 || number == 2 ? number - 1 : -1;
}

// Returns a reference, so callers need no null test of their own; a missing audio source is
// reported under the field's name. It is looked up afresh at each call and not kept.
AudioSource& SoundOn(const Component& c, const char* field) {
    auto* audio = c.GetComponent<AudioSource>();
    if (!audio) ThrowMissing("AudioSource", field);
    return *audio;
}

// A missing child and a child without an image end the same way, in ThrowMissing, so the caller
// can use the result directly.
Image& StreamImage(const Animation& stream, int child) {
    Transform* t = stream.transform()->GetChild(child);
    Image* image = t ? t->gameObject()->GetComponent<Image>() : nullptr;
    if (!image) ThrowMissing("Image", "waterFromTab child");
    return *image;
}

// Tests the parts that BasinStart and BasinStop use later, so that a gap in the design data is
// reported with its basin's index and not first met at a tap.
Status CheckBasin(const HotelRoom::Basin& b, const std::string& at) {
    if (!b.basinWater->GetComponent<AudioSource>())
        return Error{at + ".basinWater needs an AudioSource on its object (the running water)"};
    const Transform* stream = b.waterFromTab->transform();
    for (int child : kStreamChildren) {
        // The count is compared before the child is asked for. A stream with four children passes
        // for child 3 and fails for child 4.
        Transform* t = child < stream->GetChildCount() ? stream->GetChild(child) : nullptr;
        if (!t || !t->gameObject()->GetComponent<Image>())
            return Error{at + ".waterFromTab needs an Image on its child " + std::to_string(child) +
                         " (at least five children)"};
    }
    return {};
}

// Every part is marked required in Describe; these are the checks beyond presence.
Status CheckRoom(const HotelRoom& h) {
    // LiftDoorClicked reaches this parameter by name, so the name has to exist in the animator as
    // an integer.
    if (Status s = placecheck::HasIntParameter(h.liftDoor, "liftDoor", HotelRoom::kLiftParameter);
        !s)
        return s;
    if (!h.showerParticle->GetComponent<AudioSource>())
        return Error{"showerParticle needs an AudioSource on its object (the running water)"};
    // BasinIndex gives 0 or 1, so with two entries the lookups in the basin routines stay within
    // the list.
    if (h.basin.size() < 2) return Error{"basin needs two entries, one for each basin number"};
    for (size_t i = 0; i < h.basin.size(); ++i)
        if (Status s = CheckBasin(h.basin[i], "basin[" + std::to_string(i) + "]"); !s) return s;
    return {};
}

}  // namespace

void HotelRoom::Describe(ClassBuilder<HotelRoom>& c) {
    // Among the design fields, toys alone is not marked required: a room may have none, and
    // ChangeSprite then logs any toy index it is given. The last three fields are filled by the
    // handlers and marked as state.
    c.Field("mainDoorOpen", &HotelRoom::mainDoorOpen)
        .Required()
        .Field("mainDoorClose", &HotelRoom::mainDoorClose)
        .Required()
        .Field("cabinOpenL", &HotelRoom::cabinOpenL)
        .Required()
        .Field("cabinOpenR", &HotelRoom::cabinOpenR)
        .Required()
        .Field("cabinCloseL", &HotelRoom::cabinCloseL)
        .Required()
        .Field("cabinCloseR", &HotelRoom::cabinCloseR)
        .Required()
        .Field("cabinMask", &HotelRoom::cabinMask)
        .Required()
        .Field("cabinItemParent", &HotelRoom::cabinItemParent)
        .Required()
        .Field("liftDoor", &HotelRoom::liftDoor)
        .Required()
        .Field("horse", &HotelRoom::horse)
        .Required()
        .Field("CoffeeJug", &HotelRoom::CoffeeJug)
        .Required()
        .Field("doorLOpen", &HotelRoom::doorLOpen)
        .Required()
        .Field("doorROpen", &HotelRoom::doorROpen)
        .Required()
        .Field("doorLClose", &HotelRoom::doorLClose)
        .Required()
        .Field("doorRClose", &HotelRoom::doorRClose)
        .Required()
        .Field("flushLeverOn", &HotelRoom::flushLeverOn)
        .Required()
        .Field("flushLeverOff", &HotelRoom::flushLeverOff)
        .Required()
        .Field("flushWater", &HotelRoom::flushWater)
        .Required()
        .Field("seatOff", &HotelRoom::seatOff)
        .Required()
        .Field("seatOn", &HotelRoom::seatOn)
        .Required()
        .Field("showerParticle", &HotelRoom::showerParticle)
        .Required()
        .Field("basin", &HotelRoom::basin)
        .Required()
        .Field("toys", &HotelRoom::toys)
        .Field("lampLights", &HotelRoom::lampLights)
        .Required()
        .Field("tissuePosition", &HotelRoom::tissuePosition)
        .Required()
        .Field("tissueTemplate", &HotelRoom::tissueTemplate)
        .Required()
        .Field("tissueCount", &HotelRoom::tissueCount)
        .State()
        .Field("tempTissue", &HotelRoom::tempTissue)
        .State()
        .Field("tempColliders", &HotelRoom::tempColliders)
        .State();
    c.Op("MainDoorClicked", &HotelRoom::MainDoorClicked)
        .Op("ToiletDoorClicked", &HotelRoom::ToiletDoorClicked)
        .Op("ToiletSeatClicked", &HotelRoom::ToiletSeatClicked)
        .Op("FlushLeverClicked", &HotelRoom::FlushLeverClicked)
        .Op("BasinOnClicked", &HotelRoom::BasinOnClicked)
        .Op("BasinOffClicked", &HotelRoom::BasinOffClicked)
        .Op("ToysClicked", &HotelRoom::ToysClicked)
        .Op("TissueClicked", &HotelRoom::TissueClicked)
        .Op("ShowerClicked", &HotelRoom::ShowerClicked)
        .Op("CabinetDoorClicked", &HotelRoom::CabinetDoorClicked)
        .Op("LampClicked", &HotelRoom::LampClicked)
        .Op("LiftDoorClicked", &HotelRoom::LiftDoorClicked)
        .Op("HorseClicked", &HotelRoom::HorseClicked)
        .Op("CoffeeJugClicked", &HotelRoom::CoffeeJugClicked)
        .Op("CabinColliderController", &HotelRoom::CabinColliderController);
    c.Validate(CheckRoom);
}

void HotelRoom::MainDoorClicked() {
    patterns::PlaySound(kDoorSound);
    patterns::PairSwap({mainDoorClose}, {mainDoorOpen});
}

void HotelRoom::ToiletDoorClicked() {
    patterns::PlaySound(kDoorSound);
    patterns::PairSwap({doorROpen, doorLOpen}, {doorRClose, doorLClose});
}

void HotelRoom::ToiletSeatClicked() {
    patterns::PairSwap({seatOff}, {seatOn});
}

void HotelRoom::FlushLeverClicked() {
    StartRoutine(Flush());
}

// Both halves set fixed values and do not toggle, so overlapping runs still end with the lever
// back and the water hidden. With taps at 0 s and 1 s, the first run hides the water at 2 s and
// the second sets the same values again at 3 s.
Routine HotelRoom::Flush() {
    patterns::PlaySound(kFlushSound);
    flushLeverOff->SetEnabled(false);
    flushLeverOn->SetEnabled(true);
    flushWater->SetEnabled(true);
    co_await WaitForSeconds(kFlushSeconds);
    flushLeverOff->SetEnabled(true);
    flushLeverOn->SetEnabled(false);
    flushWater->SetEnabled(false);
    // Silences whatever the shared channel plays now, not only the flush.
    patterns::StopSound();
}

void HotelRoom::BasinOnClicked(int _tempBasin) {
    int index = BasinIndex(_tempBasin);
    if (index >= 0) StartRoutine(BasinStart(index));
}

void HotelRoom::BasinOffClicked(int _tempBasin) {
    int index = BasinIndex(_tempBasin);
    if (index >= 0) StartRoutine(BasinStop(index));
}

Routine HotelRoom::BasinStart(int index) {
    // A copy, not a reference: the routine is suspended during the fade, and its own refs stay
    // valid whatever happens to the list meanwhile.
    Basin b = basin.at(index);
    // Every start fades in from nothing, also over water that is already full.
    b.basinWater->color = Color{1, 1, 1, 0};
    // A stop leaves this image enabled, so the line matters when the design data has it switched
    // off at the first start.
    b.basinWater->SetEnabled(true);
    b.waterFromTab->Play();
    SoundOn(*b.basinWater, "basinWater").Play();
    co_await patterns::AlphaFadeIn(b.basinWater);
}

// The stream and its sound end at once, while the standing water takes the length of the fade to
// go.
Routine HotelRoom::BasinStop(int index) {
    Basin b = basin.at(index);
    b.waterFromTab->Stop();
    SoundOn(*b.basinWater, "basinWater").Stop();
    // BasinStart does not switch these two images on again itself; it only plays the stream.
    for (int child : kStreamChildren) StreamImage(*b.waterFromTab, child).SetEnabled(false);
    // The water image stays enabled, fully transparent.
    co_await patterns::AlphaFadeOut(b.basinWater);
}

void HotelRoom::ToysClicked(int _tempToy) {
    StartRoutine(ChangeSprite(_tempToy));
}

Routine HotelRoom::ChangeSprite(int _index) {
    // The range is tested inside the routine, so a bad index still starts one, which logs and ends
    // before any sound or picture change. With three toys, 0 to 2 are valid and 3 is logged.
    if (_index < 0 || _index >= static_cast<int>(toys.size())) {
        Log::Error("HotelRoom on " + gameObject()->GetPath() + ": no toy " +
                   std::to_string(_index) + " (toys has " + std::to_string(toys.size()) + ")");
        co_return;
    }
    // Copied for the same reason as the basin entry: the press and the release lie on either side
    // of a wait.
    Toys toy = toys[_index];
    co_await patterns::PressAndRelease(toy.myImage, toy.pressed, toy.notPressed, kToySound);
}

// A null result means that no tissue was made; tempTissue then keeps the one pulled before. The
// count is handed to the pattern, and no other method here changes it.
void HotelRoom::TissueClicked() {
    if (GameObject* tissue = patterns::CappedSpawn(tissueCount, *tissueTemplate,
                                                   tissuePosition->transform, kTissueSound))
        tempTissue = tissue;
}

void HotelRoom::ShowerClicked() {
    patterns::EffectToggle(*showerParticle);
}

void HotelRoom::CabinetDoorClicked() {
    patterns::PlaySound(kDoorSound);
    bool opened = patterns::PairSwap({cabinCloseL, cabinCloseR}, {cabinOpenL, cabinOpenR});
    // The mask and the colliders follow the one result of the swap, so they cannot disagree: open
    // means mask off and items touchable, closed means mask on and items out of reach.
    cabinMask->SetEnabled(!opened);
    CabinColliderController(opened);
}

void HotelRoom::CabinColliderController(bool isEnable) {
    // Without this, boxes from an earlier call would stay in the list, and an item carried out
    // since then would be switched along with the cabinet's contents.
    tempColliders.clear();
    for (BoxCollider2D* box : cabinItemParent->GetComponentsInChildren<BoxCollider2D>(false))
        tempColliders.emplace_back(box);
    for (const Ref<BoxCollider2D>& box : tempColliders) box->SetEnabled(isEnable);
}

// An index outside the list returns before the sound, so such a tap is silent and leaves the lamps
// as they were.
void HotelRoom::LampClicked(int Lightindex) {
    if (Lightindex < 0 || Lightindex >= static_cast<int>(lampLights.size())) {
        Log::Error("HotelRoom on " + gameObject()->GetPath() + ": no lamp " +
                   std::to_string(Lightindex) + " (lampLights has " +
                   std::to_string(lampLights.size()) + ")");
        return;
    }
    patterns::PlaySound(kLampSound);
    patterns::EnableToggle(*lampLights[Lightindex]);
}

void HotelRoom::LiftDoorClicked() {
    patterns::PlaySound(kLiftSound);
    patterns::StateCycle(*liftDoor, kLiftParameter);
}

// Counting does not depend on what the animation does: one tap to start and one to stop add 50
// each, 100 in all. Without the achievement service the tap is logged and the horse still reacts.
void HotelRoom::HorseClicked() {
    // Every tap counts, also the one that stops the horse.
    if (AchievementUpdater* updater = AchievementUpdater::Instance.Get())
        updater->Add(kHorseAchievement, kHorseProgress);
    else
        Log::Error("HotelRoom: no achievement service to count the horse ride");
    patterns::PlayOrStop(*horse, kHorseSound);
}

void HotelRoom::CoffeeJugClicked() {
    patterns::PlayIfIdle(*CoffeeJug, kPourSound);
}

}  // namespace town
