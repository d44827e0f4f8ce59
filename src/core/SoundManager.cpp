/*
 * Plays the game's sounds by number, from lists and in piano order, all through one audio source
 * on its own object. Awake makes the first copy the shared service and removes later ones, and
 * Start binds the source. The public play calls pick a clip by table lookup, random draw or a
 * stepping index, then hand it to Play, which sets it on the source and starts it. Two static
 * tables describe the same clip fields, one ordered by sound number and one by declaration, and
 * the description and the validation are built from them.
 */
#include "core/SoundManager.h"

#include <string>

#include "core/SoundSetting.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace town {

TOWN_REGISTER(SoundManager)

namespace {

using ClipMember = AudioClip SoundManager::*;

// Ties a clip field to its name through a pointer to member, so one static table serves any
// SoundManager object; the clip itself is read only when the pointer is applied to an instance.
struct NumberedSound {
    ClipMember field;
    const char* name;
};

// The sound numbers shared by every caller of PlayObjectsSounds. Entry k - 1 is number k.
#define TOWN_SOUND(f) \
    { &SoundManager::f, #f }
// The position here is the sound number callers pass, so inserting or reordering a row changes
// what existing numbers play. The order differs from kClipFields: number 2 is Lamp here, while the
// second row there is printer.
constexpr NumberedSound kSounds[SoundManager::kSoundCount] = {
    TOWN_SOUND(TelePhone),          // 1
    TOWN_SOUND(Lamp),               // 2
    TOWN_SOUND(printer),            // 3
    TOWN_SOUND(CoconutFalling),     // 4
    TOWN_SOUND(CoffeePour),         // 5
    TOWN_SOUND(SandInBucket),       // 6
    TOWN_SOUND(SandOutFromBucket),  // 7
    TOWN_SOUND(BeachCrap),          // 8
    TOWN_SOUND(flush),              // 9
    TOWN_SOUND(Cabin),              // 10
    TOWN_SOUND(Ball1),              // 11
    TOWN_SOUND(Ball2),              // 12
    TOWN_SOUND(Curtain),            // 13
    TOWN_SOUND(Eat),                // 14
    TOWN_SOUND(Drink),              // 15
    TOWN_SOUND(Door),               // 16
    TOWN_SOUND(Octopus),            // 17
    TOWN_SOUND(Umberallah),         // 18
    TOWN_SOUND(EgyptAnimal),        // 19
    TOWN_SOUND(VacumeCleaner),      // 20
    TOWN_SOUND(Token),              // 21
    TOWN_SOUND(SelectItem),         // 22
    TOWN_SOUND(paintingSound),      // 23
    TOWN_SOUND(TissueOut),          // 24
    TOWN_SOUND(TvClicked),          // 25
    TOWN_SOUND(Horse),              // 26
    TOWN_SOUND(trainHorn),          // 27
    TOWN_SOUND(Ouch),               // 28
    TOWN_SOUND(Toy),                // 29
    TOWN_SOUND(ToyFrog),            // 30
    TOWN_SOUND(WaterDropSound),     // 31
    TOWN_SOUND(BedToys),            // 32
    TOWN_SOUND(Celebration),        // 33
    TOWN_SOUND(LiftDoor),           // 34
    TOWN_SOUND(CampOpening),        // 35
    TOWN_SOUND(AirPump),            // 36
    TOWN_SOUND(FishingRod),         // 37
    TOWN_SOUND(EggCrack),           // 38
    TOWN_SOUND(EggBroken),          // 39
    TOWN_SOUND(WallBell),           // 40
};
#undef TOWN_SOUND

// The clip fields in their declared order, for design data and the trace.
constexpr NumberedSound kClipFields[SoundManager::kSoundCount] = {
    {&SoundManager::TelePhone, "TelePhone"},
    {&SoundManager::printer, "printer"},
    {&SoundManager::Lamp, "Lamp"},
    {&SoundManager::CoffeePour, "CoffeePour"},
    {&SoundManager::flush, "flush"},
    {&SoundManager::Cabin, "Cabin"},
    {&SoundManager::Curtain, "Curtain"},
    {&SoundManager::Door, "Door"},
    {&SoundManager::Drink, "Drink"},
    {&SoundManager::Eat, "Eat"},
    {&SoundManager::VacumeCleaner, "VacumeCleaner"},
    {&SoundManager::Token, "Token"},
    {&SoundManager::SelectItem, "SelectItem"},
    {&SoundManager::paintingSound, "paintingSound"},
    {&SoundManager::TissueOut, "TissueOut"},
    {&SoundManager::TvClicked, "TvClicked"},
    {&SoundManager::Horse, "Horse"},
    {&SoundManager::trainHorn, "trainHorn"},
    {&SoundManager::Ouch, "Ouch"},
    {&SoundManager::Toy, "Toy"},
    {&SoundManager::ToyFrog, "ToyFrog"},
    {&SoundManager::WaterDropSound, "WaterDropSound"},
    {&SoundManager::BedToys, "BedToys"},
    {&SoundManager::Celebration, "Celebration"},
    {&SoundManager::LiftDoor, "LiftDoor"},
    {&SoundManager::Ball1, "Ball1"},
    {&SoundManager::Ball2, "Ball2"},
    {&SoundManager::CoconutFalling, "CoconutFalling"},
    {&SoundManager::SandInBucket, "SandInBucket"},
    {&SoundManager::SandOutFromBucket, "SandOutFromBucket"},
    {&SoundManager::BeachCrap, "BeachCrap"},
    {&SoundManager::Octopus, "Octopus"},
    {&SoundManager::Umberallah, "Umberallah"},
    {&SoundManager::EgyptAnimal, "EgyptAnimal"},
    {&SoundManager::CampOpening, "CampOpening"},
    {&SoundManager::AirPump, "AirPump"},
    {&SoundManager::FishingRod, "FishingRod"},
    {&SoundManager::EggCrack, "EggCrack"},
    {&SoundManager::EggBroken, "EggBroken"},
    {&SoundManager::WallBell, "WallBell"},
};

// Every number can be bound to a control, so every clip must be there; the numbers may be
// few, but each one there is played.
Status CheckService(const SoundManager& s) {
    // An empty list passes, because the loop then has nothing to reject; a gap inside the list
    // does not. The message uses the zero-based index, so Numbers[2] is the clip for number 3.
    for (size_t i = 0; i < s.Numbers.size(); ++i)
        if (!s.Numbers[i]) return Error{"Numbers[" + std::to_string(i) + "]: no clip"};
    // Runs from 1 to kSoundCount inclusive, the range ClipField accepts, so neither lookup below
    // can return null. The first missing clip ends the check, and later ones are reported only
    // once it is filled.
    for (int n = 1; n <= SoundManager::kSoundCount; ++n)
        if (!(s.*SoundManager::ClipField(n)))
            return Error{std::string(SoundManager::ClipFieldName(n)) + ": no clip for sound " +
                         std::to_string(n)};
    return {};
}

}  // namespace

void SoundManager::Describe(ClassBuilder<SoundManager>& c) {
    // The players draw from their lists, and every sound plays through this object's
    // audio source.
    const char* drawn = "a player draws from it";
    c.Field("clickSound", &SoundManager::clickSound)
        .Required(drawn)
        .Field("PianoClickes", &SoundManager::PianoClickes)
        .Required(drawn)
        .Field("Numbers", &SoundManager::Numbers)
        .Field("BabySounds", &SoundManager::BabySounds)
        .Required(drawn)
        .Field("BabyLaughing", &SoundManager::BabyLaughing)
        .Required(drawn)
        .Field("DragonsRoar", &SoundManager::DragonsRoar)
        .Required(drawn)
        .Field("Controller", &SoundManager::Controller)
        .Requires<AudioSource>();
    // Registers the forty single clips from the table, so a clip field missing there would not be
    // described under its name, even if it had a sound number.
    for (const NumberedSound& clip : kClipFields) c.Field(clip.name, clip.field);
    c.Field("tempPianoIndex", &SoundManager::tempPianoIndex)
        .State()
        .Field("tempNumber", &SoundManager::tempNumber)
        .State();
    c.Op("PlayObjectsSounds", &SoundManager::PlayObjectsSounds)
        .Op("playClick", &SoundManager::playClick)
        .Op("PlayPiano", &SoundManager::PlayPiano)
        .Op("NumbersClicked", &SoundManager::NumbersClicked)
        .Op("PlayBabySounds", &SoundManager::PlayBabySounds)
        .Op("PlayLaughSounds", &SoundManager::PlayLaughSounds)
        .Op("PlayDragonRoar", &SoundManager::PlayDragonRoar)
        .Op("StopSound", &SoundManager::StopSound);
    c.Validate(CheckService);
}

// Returns a pointer to member rather than a clip, so the caller applies it to its own object.
// Numbers outside 1 to kSoundCount give null, which must be tested before use. Number 1 reads
// entry 0, TelePhone, and number 40 reads entry 39, WallBell.
AudioClip SoundManager::*SoundManager::ClipField(int number) {
    if (number < 1 || number > kSoundCount) return nullptr;
    return kSounds[number - 1].field;
}

// Follows the same range rule as ClipField; a null result must not be turned into a std::string.
const char* SoundManager::ClipFieldName(int number) {
    if (number < 1 || number > kSoundCount) return nullptr;
    return kSounds[number - 1].name;
}

// Gives null, after logging, until a service has run Awake, so callers have to test the result
// before playing through it.
SoundManager* SoundManager::Live() {
    SoundManager* s = Instance.Get();
    if (!s) Log::Error("no sound service: a SoundManager object must come before any sound");
    return s;
}

void SoundManager::Awake() {
    if (Instance) {
        // A later place brought its own copy: the first service stays in charge. Switching
        // the copy off first keeps it from starting before it goes at the end of the frame.
        gameObject()->SetActive(false);
        Destroy(gameObject());
        // Leaving here keeps the copy from overwriting Instance and from being marked to survive
        // place loads.
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    // The grown-ups' sound switch of an earlier run holds from the first sound on.
    SoundSetting::Apply();
}

// Replaces whatever the design data put in Controller with the source on this same object.
void SoundManager::Start() {
    Controller = GetComponent<AudioSource>();
    Controller.SetLabel("Controller");
}

// The comparison matters for a rejected copy: its destruction must leave the registration of the
// first service in place.
void SoundManager::OnDestroy() {
    // The service is removed only with its world; forgetting it keeps a stale id from
    // resolving to an unrelated object of the next world.
    if (Instance.Get() == this) Instance = nullptr;
}

// The last step of every play call. The source holds one clip at a time, so a new sound takes the
// place of the previous one instead of being mixed with it.
void SoundManager::Play(const AudioClip& clip) {
    // Before Start the field may still hold the design data's value: use this object's own
    // source then, as Start will.
    AudioSource* channel = Controller.Get();
    if (!channel) channel = GetComponent<AudioSource>();
    if (!channel) {
        Log::Error("SoundManager on " + gameObject()->GetPath() + ": no AudioSource to play on");
        return;
    }
    channel->SetClip(clip);
    channel->Play();
}

// Draws one clip from the list; listName serves only the error message. With keep set, the drawn
// index is stored in tempNumber, which all lists drawn that way share, so it tells the last index
// but not the list it came from.
void SoundManager::PlayRandom(const std::vector<AudioClip>& list, const char* listName, bool keep) {
    if (list.empty()) {
        Log::Error(std::string("SoundManager: ") + listName + " is empty");
        return;
    }
    // The index goes straight into the list, so the upper bound has to be exclusive: four clips
    // give 0 to 3. The empty list was turned away above because it has no valid index.
    int r = Random::Range(0, static_cast<int>(list.size()));
    if (keep) tempNumber = r;
    Play(list[r]);
}

void SoundManager::PlayObjectsSounds(int ObjIndex) {
    AudioClip SoundManager::*field = ClipField(ObjIndex);
    if (!field) return;  // not a sound number: whatever plays goes on
    Play(this->*field);
}

// Passes false for keep, so a click leaves the index of the last baby, laugh or dragon sound in
// tempNumber untouched.
void SoundManager::playClick() {
    PlayRandom(clickSound, "clickSound", false);
}

// Plays the list in order, one clip per call, and starts over after the last. With three clips,
// successive calls from index 0 play 0, 1, 2, 0.
void SoundManager::PlayPiano() {
    if (PianoClickes.empty()) {
        Log::Error("SoundManager: PianoClickes is empty");
        return;
    }
    int last = static_cast<int>(PianoClickes.size()) - 1;
    // The index is a described field and may not fit the present list; a value of 7 with three
    // clips restarts at 0 instead of reading past the end.
    if (tempPianoIndex < 0 || tempPianoIndex > last) tempPianoIndex = 0;
    Play(PianoClickes[tempPianoIndex]);
    tempPianoIndex = tempPianoIndex >= last ? 0 : tempPianoIndex + 1;
}

// Numbers count from 1 while the list counts from 0, so 1 plays Numbers[0]. Unlike
// PlayObjectsSounds, a number out of range is logged; in both cases the current sound is left
// alone.
void SoundManager::NumbersClicked(int number) {
    if (number < 1 || number > static_cast<int>(Numbers.size())) {
        Log::Error("SoundManager.NumbersClicked: no number " + std::to_string(number) +
                   " (the list has " + std::to_string(Numbers.size()) + ")");
        return;
    }
    Play(Numbers[number - 1]);
}

void SoundManager::PlayBabySounds() {
    PlayRandom(BabySounds, "BabySounds", true);
}

void SoundManager::PlayLaughSounds() {
    PlayRandom(BabyLaughing, "BabyLaughing", true);
}

void SoundManager::PlayDragonRoar() {
    PlayRandom(DragonsRoar, "DragonsRoar", true);
}

// Works before Start too, through the same fallback as Play, but returns without logging when
// there is no source, since nothing can be playing here.
void SoundManager::StopSound() {
    AudioSource* channel = Controller.Get();
    if (!channel) channel = GetComponent<AudioSource>();
    if (!channel) return;
    channel->Stop();
    // Emptying the clip after stopping leaves the source without the old sound, so starting it
    // again needs a new clip from Play.
    channel->SetClip(AudioClip{});
}

}  // namespace town
