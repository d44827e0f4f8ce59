/*
 * Runs an endless coroutine that alternates resting and flying along a randomly chosen path,
 * switching the sparkle on and off around each flight. One routine handle guards the cycle: a
 * restart cancels the old routine and its tweens before it launches a new one, so control returns
 * to the first rest.
 */
#include "rewards/flying_star.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/iTweenPath.h"

namespace town {

TOWN_REGISTER(flying_star)

void flying_star::Describe(ClassBuilder<flying_star>& c) {
    c.Op("strt", &flying_star::strt).Op("stop", &flying_star::stop);
    c.Validate([](const flying_star& f) -> Status {
        if (!f.GetComponent<ParticleSystem>())
            return Error{"needs a ParticleSystem on its object (the sparkle of a flight)"};
        return {};
    });
}

void flying_star::Start() {
    strt();
}

void flying_star::strt() {
    if (cycle_) {
        StopRoutine(cycle_);
        stop();
    }
    cycle_ = StartRoutine(Cycle());
}

void flying_star::stop() {
    iTween::Stop(gameObject());
}

Routine flying_star::Cycle() {
    for (;;) {
        co_await WaitForSeconds(kRest);
        if (auto* sparkle = GetComponent<ParticleSystem>()) sparkle->Play();
        iTween::Resume(gameObject());
        // Range leaves out its upper bound for whole numbers, so kPaths + 1 = 5 gives 1 to 4.
        std::string path = kPathPrefix + std::to_string(Random::Range(1, kPaths + 1));
        iTween::MoveTo(gameObject(), iTween::Hash("path", iTweenPath::GetPath(path), "time",
                                                  kFlight, "easetype", "linear"));
        co_await WaitForSeconds(kRest);
        if (auto* sparkle = GetComponent<ParticleSystem>()) sparkle->Stop();
    }
}

}  // namespace town
