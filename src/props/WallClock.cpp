/*
 * Turns the two hands by a fixed step per frame while `isStart` is set; the tap handler reports
 * progress first, then passes the flag and the audio source to FlipRunning.
 */
#include "props/WallClock.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "props/RunningSound.h"
#include "rewards/AchievementUpdater.h"

namespace town {

TOWN_REGISTER(WallClock)

void WallClock::Describe(ClassBuilder<WallClock>& c) {
    c.Field("Mint", &WallClock::Mint)
        .Required()
        .Field("Hour", &WallClock::Hour)
        .Required()
        .Field("isStart", &WallClock::isStart)
        .State();
    c.Op("StartClock", &WallClock::StartClock);
    c.Requires<AudioSource>();
}

void WallClock::StartClock() {
    // Without a registered progress service the report is skipped and the clock still reacts.
    if (AchievementUpdater* a = AchievementUpdater::Instance.Get())
        a->Add("clock", kProgressPerTap);
    FlipRunning(isStart, *GetComponent<AudioSource>());
}

void WallClock::Update() {
    if (!isStart) return;
    // The step ignores elapsed time: at 5 degrees a frame the minute hand needs 72 frames for a
    // full turn.
    Mint->transform.Rotate({0, 0, kMinuteDegreesPerFrame});
    Hour->transform.Rotate({0, 0, kHourDegreesPerFrame});
}

}  // namespace town
