/*
 * Start fixes both ends and launches a routine that alternates between them. Each leg starts a
 * tween, waits out its time and then waits until the object has no move tween left, so the next
 * leg begins only after that. The gem call is separate and acts on another object, found by name.
 */
#include "props/ToAndFro.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/SpriteToolkit.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(ToAndFro)

void ToAndFro::Describe(ClassBuilder<ToAndFro>& c) {
    c.Field("xAxis", &ToAndFro::xAxis)
        .Field("yAxis", &ToAndFro::yAxis)
        .Field("time", &ToAndFro::time);
    c.Op("onGems", &ToAndFro::onGems);
    c.Validate([](const ToAndFro& t) -> Status {
        // Written as a negation so that NaN is refused along with 0 and negative times.
        if (!(t.time > 0)) return Error{"time must be above 0"};
        return {};
    });
}

void ToAndFro::Start() {
    home_ = transform()->GetPosition();
    away_ = {home_.x + xAxis, home_.y + yAxis, home_.z};
    StartRoutine(Swing());
}

Routine ToAndFro::Swing() {
    co_await WaitForSeconds(0.1f);
    for (;;) {
        co_await MoveAndWait(away_);
        co_await MoveAndWait(home_);
    }
}

// One movement, waited out until the tween has taken its last step, so each end is reached
// exactly before the swing turns.
Routine ToAndFro::MoveAndWait(Vec3 to) {
    iTween::MoveTo(gameObject(),
                   iTween::Hash("x", to.x, "y", to.y, "time", time, "easeType", "linear"));
    co_await WaitForSeconds(time);
    co_await WaitUntil([this] { return iTween::Count(gameObject(), "moveto") == 0; });
}

void ToAndFro::onGems(int i) {
    GameObject* gem = GameObject::Find("gm" + std::to_string(i));
    if (!gem) return;
    // Alpha 0 hides the sprite while its object stays active.
    if (auto* sprite = gem->GetComponent<tk2dSprite>()) sprite->color = Color{1, 1, 1, 0};
}

}  // namespace town
