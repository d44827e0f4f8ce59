// The one sound-effect player of the game. Every place, character and prop plays its short
// effects through SoundManager::Instance, by sound number (1 to 40, the table in
// SoundManager.cpp) or through one of the list players. Everything goes through a single
// audio source: a new sound cuts off the one playing, whoever started it.
//
// The first sound-service object created registers itself and survives place loads; the
// copies in places loaded later remove their own objects, so the piano index lives for the
// whole run. Every clip is named after the field that holds it ("Door" for Door), so the
// trace shows which numbered sound played.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class AudioSource;

class SoundManager : public Component {
    TOWN_COMPONENT(SoundManager, Component)
  public:
    static void Describe(ClassBuilder<SoundManager>& c);

    // The live sound service; absent before the first sound-service object is created.
    static inline Ref<SoundManager> Instance;
    // For callers that play a sound: the live service, or nullptr with an error in the log
    // (a place without a sound-service object is a design fault; the caller goes on).
    static SoundManager* Live();

    std::vector<AudioClip> clickSound;    // playClick draws one
    std::vector<AudioClip> PianoClickes;  // PlayPiano plays them in order, cycling
    std::vector<AudioClip> Numbers;       // entry k - 1 says the number k
    std::vector<AudioClip> BabySounds;
    std::vector<AudioClip> BabyLaughing;
    std::vector<AudioClip> DragonsRoar;
    // The single channel; replaced by this object's audio source when the service starts.
    Ref<AudioSource> Controller;

    // The single effects, in declared order; the sound numbers do not follow this order.
    AudioClip TelePhone, printer, Lamp, CoffeePour, flush, Cabin, Curtain, Door, Drink, Eat,
        VacumeCleaner, Token, SelectItem, paintingSound, TissueOut, TvClicked, Horse, trainHorn,
        Ouch, Toy, ToyFrog, WaterDropSound, BedToys, Celebration, LiftDoor, Ball1, Ball2,
        CoconutFalling, SandInBucket, SandOutFromBucket, BeachCrap, Octopus, Umberallah,
        EgyptAnimal, CampOpening, AirPump, FishingRod, EggCrack, EggBroken, WallBell;

    int tempPianoIndex = 0;  // the next piano note
    int tempNumber = 0;      // the index drawn by the last random list player

    static constexpr int kSoundCount = 40;
    // The clip field behind a sound number; nullptr outside 1 to 40.
    static AudioClip SoundManager::*ClipField(int number);
    static const char* ClipFieldName(int number);

    // Plays the clip of sound number `ObjIndex`; any other number leaves the channel alone.
    void PlayObjectsSounds(int ObjIndex);
    void playClick();
    void PlayPiano();
    // Says `number` (1-based).
    void NumbersClicked(int number);
    void PlayBabySounds();
    void PlayLaughSounds();
    void PlayDragonRoar();
    // Stops the channel and clears its clip.
    void StopSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Play(const AudioClip& clip);
    // A random entry of `list` (its index kept in tempNumber when `keep` is set).
    void PlayRandom(const std::vector<AudioClip>& list, const char* listName, bool keep);
};

}  // namespace town
