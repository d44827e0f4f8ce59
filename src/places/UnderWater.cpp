#include "places/UnderWater.h"

#include <string>

#include "flow/MoveLeftRight.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(UnderWater)

namespace {

constexpr const char* kFishAchievement = "underground";
constexpr float kFishProgress = 50;
constexpr const char* kOctopusFlicker = "OctopusImageChanges";

// A growing fish gets bigger by `step` a frame in the direction it faces, until its y scale
// reaches full size; then (or when it was not growing) the flag is cleared.
void GrowFish(Transform& fish, bool& growing, float step) {
    Vec3 s = fish.GetLocalScale();
    if (growing && s.y < UnderWater::kFishFullScale)
        fish.SetLocalScale({s.x > 0 ? s.x + step : s.x - step, s.y + step, 0});
    else
        growing = false;
}

// A fish swims towards the edge it heads for; there it turns: the heading flips, and so does
// the sign of its rest scale, which it takes (undoing any growth).
void SwimFish(Transform& fish, bool& left, bool& right, float& restScale, float step) {
    auto turn = [&](bool toLeft) {
        left = toLeft;
        right = !toLeft;
        restScale = -restScale;
        fish.SetLocalScale({restScale, UnderWater::kFishRestScale, 0});
    };
    if (left) {
        Vec3 p = fish.GetLocalPosition();
        if (p.x > UnderWater::kFishLeftEdge)
            fish.SetLocalPosition({p.x - step, p.y, p.z});
        else
            turn(false);
    }
    if (right) {
        Vec3 p = fish.GetLocalPosition();
        if (p.x < UnderWater::kFishRightEdge)
            fish.SetLocalPosition({p.x + step, p.y, p.z});
        else
            turn(true);
    }
}

// Every part is marked required in Describe; these are the checks beyond presence.
Status CheckUnderWater(const UnderWater& u) {
    if (u.scallingSpeed <= 0)
        return Error{"scallingSpeed must be above 0 (a tapped fish would never grow)"};
    if (u.MovingSpeed <= 0) return Error{"MovingSpeed must be above 0 (the fish would stand)"};
    if (u.seaHorseTailFin && u.seaHorseTailFin->transform.GetLocalScale().x >= u.kFinGrowsBelow)
        return Error{"seaHorseTailFin's x scale must be below 1.1 (the fin would never beat)"};
    return {};
}

}  // namespace

void UnderWater::Describe(ClassBuilder<UnderWater>& c) {
    c.Field("seaHorseTailFin", &UnderWater::seaHorseTailFin)
        .Required()
        .Field("tailController", &UnderWater::tailController)
        .State()
        .Field("underWaterCrap", &UnderWater::underWaterCrap)
        .Required()
        .Field("starFish", &UnderWater::starFish)
        .Required()
        .Field("octopusA", &UnderWater::octopusA)
        .Required()
        .Field("octopusB", &UnderWater::octopusB)
        .Required()
        .Field("octopus2", &UnderWater::octopus2)
        .Required()
        .Field("fish1", &UnderWater::fish1)
        .Required()
        .Field("fish2", &UnderWater::fish2)
        .Required()
        .Field("tempScale", &UnderWater::tempScale)
        .State()
        .Field("scallingSpeed", &UnderWater::scallingSpeed)
        .Field("MovingSpeed", &UnderWater::MovingSpeed)
        .Field("tempScale2", &UnderWater::tempScale2)
        .State()
        .Field("fishA", &UnderWater::fishA)
        .State()
        .Field("fishB", &UnderWater::fishB)
        .State()
        .Field("left", &UnderWater::left)
        .State()
        .Field("right", &UnderWater::right)
        .State()
        .Field("left2", &UnderWater::left2)
        .State()
        .Field("right2", &UnderWater::right2)
        .State();
    c.Op("SmallFishClicked", &UnderWater::SmallFishClicked)
        .Op("CrapClicked", &UnderWater::CrapClicked)
        .Op("StarFishClicked", &UnderWater::StarFishClicked)
        .Op("OctopusClicked", &UnderWater::OctopusClicked)
        .Op("OctopusImageChanges", &UnderWater::OctopusImageChanges);
    c.Validate(CheckUnderWater);
}

void UnderWater::Start() {
    left = true;
    left2 = true;
    OctopusImageChanges();
}

void UnderWater::Update() {
    float d = Time::deltaTime();
    float grow = d * static_cast<float>(scallingSpeed);
    float swim = d * static_cast<float>(MovingSpeed);
    GrowFish(fish1->transform, fishA, grow);
    GrowFish(fish2->transform, fishB, grow);
    SwimFish(fish1->transform, left, right, tempScale, swim);
    SwimFish(fish2->transform, left2, right2, tempScale2, swim);
    BeatFin(grow);
}

// The fin narrows to 0.5 while tailController holds and widens to 1 otherwise; each end
// flips the flag, so it beats between the two.
void UnderWater::BeatFin(float step) {
    Transform& fin = seaHorseTailFin->transform;
    Vec3 s = fin.GetLocalScale();
    if (tailController) {
        if (s.x > kFinNarrow) {
            fin.SetLocalScale({s.x - step, s.y, 0});
            if (s.x - step <= kFinNarrow) tailController = false;
        }
        return;
    }
    if (s.x < kFinGrowsBelow) {
        fin.SetLocalScale({s.x + step, s.y, 0});
        if (s.x + step >= kFinWide) tailController = true;
    }
}

void UnderWater::SmallFishClicked(int fishNum) {
    patterns::ReportProgress(kFishAchievement, kFishProgress);
    if (fishNum == 1)
        fishA = true;
    else if (fishNum == 2)
        fishB = true;
}

void UnderWater::CrapClicked() {
    // Only the walk's flag flips; the exhaust that the mover's own StartCar switches is left
    // alone.
    underWaterCrap->isStart = !underWaterCrap->isStart;
}

void UnderWater::StarFishClicked() {
    patterns::PlayOrStop(*starFish);
}

void UnderWater::OctopusClicked() {
    octopus2->Play();
}

void UnderWater::OctopusImageChanges() {
    if (IsInvoking(kOctopusFlicker)) return;  // the chain runs already
    patterns::PairSwap({octopusA}, {octopusB});
    Invoke(kOctopusFlicker, kOctopusSeconds);
}

}  // namespace town
