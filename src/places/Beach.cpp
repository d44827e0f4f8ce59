/*
 * Turns taps on the beach's props into sounds, animations and changes of place, largely through
 * the shared calls in patterns. The buckets and balls go through CycleWithSound, which pairs the
 * next animator state with its sound; the cracker, star fish and creakers go through PlayOrStop.
 * The octopus and the whale take time, so their handlers start routines that wait between steps.
 * CheckBeach tests in advance the buttons, animations and parameters these handlers rely on.
 */
#include "places/Beach.h"

#include <optional>
#include <string>

#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Places.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(Beach)

namespace {

// Sound numbers of the beach's props.
constexpr int kCoconutSound = 4;
constexpr int kSandInSound = 6;
constexpr int kSandOutSound = 7;
constexpr int kCreakerSound = 8;
constexpr int kBallSound1 = 11;
constexpr int kBallSound2 = 12;
constexpr int kOctopusSound = 17;
constexpr int kSqueakSound = 29;

constexpr const char* kStateParameter = "State";
constexpr const char* kBall2Parameter = "Ball2Parameter";

// A state cycle whose sound follows the value the tap sets: `in` for 1, `out` for 2. A
// value outside the cycle leaves the animator alone and plays nothing.
enum class Order { SoundFirst, ParameterFirst };
void CycleWithSound(Animator& animator, const char* parameter, int in, int out, Order order) {
    std::optional<int> next = patterns::NextCycleState(animator.GetInteger(parameter));
    if (!next) return;
    // The sound follows the new state, not the old one: for the sand bucket a next state of 1
    // plays sound 6 and a next state of 2 plays sound 7.
    int sound = *next == 1 ? in : out;
    if (order == Order::SoundFirst) patterns::PlaySound(sound);
    animator.SetInteger(parameter, *next);
    if (order == Order::ParameterFirst) patterns::PlaySound(sound);
}

// The octopus moves by speed x the frame's length each step, with z at 0.
void MoveOctopus(GameObject& octopus, float dy) {
    Vec3 p = octopus.transform.GetLocalPosition();
    octopus.transform.SetLocalPosition({p.x, p.y + dy, 0});
}

// These are the checks beyond presence: the references used here are marked Required in Describe.
// The first check that fails is returned and the later ones are not run.
Status CheckBeach(const Beach& b) {
    using placecheck::Carries;
    using placecheck::HasIntParameter;
    // At 0 the first loop of OctopusDive would never end, and below 0 it would move the octopus
    // up, away from kDiveBottom. Either way its button would stay disabled.
    if (b.octopusDiveSpeed <= 0)
        return Error{"octopusDiveSpeed must be above 0 (the octopus would never come back)"};
    if (!b.octopus->GetComponentInChildren<Button>(true))
        return Error{"octopus needs a Button on it or below it (the dive's control)"};
    if (Status s = Carries<ParticleSystem>(b.whaleWater, "whaleWater", "the whale's spout"); !s)
        return s;
    // Searched upwards from the spout, the same way WhaleDive finds the swim it stops.
    if (!b.whaleWater->GetComponentInParent<Animation>())
        return Error{"whaleWater needs an Animation on it or an ancestor (the whale's swim)"};
    if (Status s = HasIntParameter(b.bucketSand, "bucketSand", kStateParameter); !s) return s;
    if (Status s = HasIntParameter(b.bucketFort, "bucketFort", kStateParameter); !s) return s;
    if (Status s = HasIntParameter(b.ball1Anim, "ball1Anim", kStateParameter); !s) return s;
    return HasIntParameter(b.ball2Anim, "ball2Anim", kBall2Parameter);
}

}  // namespace

void Beach::Describe(ClassBuilder<Beach>& c) {
    c.Field("tree", &Beach::tree)
        .Required()
        .Field("coconutGeneratePos", &Beach::coconutGeneratePos)
        .Required()
        .Field("coconut", &Beach::coconut)
        .Required()
        .Field("octopus", &Beach::octopus)
        .Required()
        .Field("octopusDiveSpeed", &Beach::octopusDiveSpeed)
        .Field("cracker1", &Beach::cracker1)
        .Required()
        .Field("starFish", &Beach::starFish)
        .Required()
        .Field("bucketSand", &Beach::bucketSand)
        .Required()
        .Field("bucketFort", &Beach::bucketFort)
        .Required()
        .Field("whaleWater", &Beach::whaleWater)
        .Required()
        .Field("ball1Anim", &Beach::ball1Anim)
        .Required()
        .Field("ball2Anim", &Beach::ball2Anim)
        .Required()
        .Field("beachCreaker1", &Beach::beachCreaker1)
        .Required()
        .Field("beachCreaker2", &Beach::beachCreaker2)
        .Required()
        .Field("count", &Beach::count)
        .State()
        .Field("tempCoco", &Beach::tempCoco)
        .State();
    c.Op("TreeClicked", &Beach::TreeClicked)
        .Op("Cracker1Clicked", &Beach::Cracker1Clicked)
        .Op("StarFishClicked", &Beach::StarFishClicked)
        .Op("OctopusClicked", &Beach::OctopusClicked)
        .Op("BucketClicked", &Beach::BucketClicked)
        .Op("BucketFortClicked", &Beach::BucketFortClicked)
        .Op("WhaleClicked", &Beach::WhaleClicked)
        .Op("SurfBoardClicked", &Beach::SurfBoardClicked)
        .Op("BallClicked", &Beach::BallClicked)
        .Op("Ball2Clicked", &Beach::Ball2Clicked)
        .Op("CreakerClicked", &Beach::CreakerClicked);
    c.Validate(CheckBeach);
}

// The sound answers every tap, but a coconut comes only from a tap that starts the shake. Such
// taps 1 to 5 raise count to 5; a sixth still shakes the tree but adds no coconut. tempCoco refers
// to the latest coconut only.
void Beach::TreeClicked() {
    patterns::PlaySound(kCoconutSound);
    if (tree->isPlaying()) return;
    tree->Play();
    if (count >= kCoconutCap) return;
    ++count;
    tempCoco = patterns::SpawnAtAnchor(*coconut, coconutGeneratePos->transform);
}

void Beach::Cracker1Clicked() {
    patterns::PlayOrStop(*cracker1);
}

// The range check comes before the sound, so a bad index throws with nothing played. With three
// star fish, 0 to 2 pass while -1 and 3 throw.
void Beach::StarFishClicked(int _index) {
    // The index comes from a button's argument: one outside the list is a fault of the data.
    if (_index < 0 || _index >= static_cast<int>(starFish.size()))
        throw MissingReference("Beach.starFish[" + std::to_string(_index) + "]: no such star fish");
    patterns::PlaySound(kSqueakSound);  // on every tap, the stopping one too
    patterns::PlayOrStop(*starFish[_index]);
}

void Beach::OctopusClicked() {
    StartRoutine(OctopusDive());
}

Routine Beach::OctopusDive() {
    patterns::PlaySound(kOctopusSound);
    // Held across the waits, so the button disabled here is the one enabled at the end.
    // OctopusClicked has no guard of its own: the disabled button is what keeps a second tap from
    // starting another routine that moves the same octopus.
    Ref<Button> button = &patterns::PropButton(*octopus);
    button->SetEnabled(false);
    // Each step moves by one frame's length, not by the 0.1 s waited. At 60 frames a second and
    // speed 600 that is 10 units, so a dive from y 10 takes 33 steps and ends at -320, the first
    // position not above -311.
    while (octopus->transform.GetLocalPosition().y > kDiveBottom) {
        co_await WaitForSeconds(kDiveStep);
        MoveOctopus(*octopus, -Time::deltaTime() * static_cast<float>(octopusDiveSpeed));
    }
    co_await WaitForSeconds(kOctopusRest);
    // The rise stops at the first position at or above kDiveTop, so the octopus can come to rest
    // slightly higher than 10, and the next dive starts from there.
    while (octopus->transform.GetLocalPosition().y < kDiveTop) {
        co_await WaitForSeconds(kDiveStep);
        MoveOctopus(*octopus, Time::deltaTime() * static_cast<float>(octopusDiveSpeed));
    }
    button->SetEnabled(true);
}

void Beach::BucketClicked() {
    CycleWithSound(*bucketSand, kStateParameter, kSandInSound, kSandOutSound, Order::SoundFirst);
}

void Beach::BucketFortClicked() {
    CycleWithSound(*bucketFort, kStateParameter, kSandInSound, kSandOutSound,
                   Order::ParameterFirst);
}

void Beach::BallClicked() {
    CycleWithSound(*ball1Anim, kStateParameter, kBallSound1, kBallSound2, Order::ParameterFirst);
}

// Ball 2 shares ball 1's sounds but its animator has a parameter name of its own, the one
// CheckBeach looks for; the two have to change together.
void Beach::Ball2Clicked() {
    CycleWithSound(*ball2Anim, kBall2Parameter, kBallSound1, kBallSound2, Order::SoundFirst);
}

void Beach::WhaleClicked() {
    StartRoutine(WhaleDive());
}

Routine Beach::WhaleDive() {
    if (auto* swim = whaleWater->GetComponentInParent<Animation>()) swim->Stop();
    if (auto* spout = whaleWater->GetComponent<ParticleSystem>()) spout->Play();
    co_await WaitForSeconds(kWhaleDelay);
    SceneManager::LoadScene(kUnderWater);
}

void Beach::SurfBoardClicked() {
    SceneManager::LoadScene(kWaterSurfing);
}

void Beach::CreakerClicked(int index) {
    Animation* creaker = index == 1 ? &*beachCreaker1 : index == 2 ? &*beachCreaker2 : nullptr;
    if (!creaker) return;
    // The creak depends on what PlayOrStop returns, unlike the star fish's squeak, which plays
    // before the call and whatever its result.
    if (patterns::PlayOrStop(*creaker)) patterns::PlaySound(kCreakerSound);
}

}  // namespace town
