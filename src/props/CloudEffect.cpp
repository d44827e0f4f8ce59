#include "props/CloudEffect.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(CloudEffect)

void CloudEffect::Describe(ClassBuilder<CloudEffect>& c) {
    c.Field("finalx", &CloudEffect::finalx)
        .Field("finaly", &CloudEffect::finaly)
        .Field("initialx", &CloudEffect::initialx)
        .Field("initialy", &CloudEffect::initialy)
        .Field("time", &CloudEffect::time);
    c.Op("moveLeft", &CloudEffect::moveLeft);
    c.Validate([](const CloudEffect& e) -> Status {
        if (!(e.time > 0)) return Error{"time must be above 0: the cloud would jump every frame"};
        return {};
    });
}

void CloudEffect::Start() {
    moveLeft();
}

void CloudEffect::moveLeft() {
    StartRoutine(reposition());
    iTween::MoveTo(gameObject(),
                   iTween::Hash("x", finalx, "y", finaly, "time", time, "easeType", "linear"));
}

Routine CloudEffect::reposition() {
    co_await WaitForSeconds(time);
    // The last drift may still have its final step to take: end it, so the jump back
    // stands and the next drift (with the very same pairs) is not taken for a repeat.
    iTween::Stop(gameObject(), "move");
    transform()->SetPosition({initialx, initialy, 0});
    moveLeft();
}

}  // namespace town
