/*
 * Drives a car back and forth between two x limits while isStart is set, and switches its horn.
 * StartCar flips isStart and the smoke together, and Update does nothing until then. The flags
 * left and right pick the heading, and the sign of the x scale must agree with it: positive going
 * left, negative going right.
 */
#include "flow/MoveLeftRight.h"

#include "ads/AssignAdIds_KZ.h"
#include "flow/PlaceNames.h"
#include "platform/GameObject.h"
#include "platform/Places.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(MoveLeftRight)

void MoveLeftRight::Describe(ClassBuilder<MoveLeftRight>& c) {
    c.Field("Left_X_Pos", &MoveLeftRight::Left_X_Pos)
        .Field("Right_X_Pos", &MoveLeftRight::Right_X_Pos)
        .Field("tempScale", &MoveLeftRight::tempScale)
        .Field("MovingSpeed", &MoveLeftRight::MovingSpeed)
        .Field("tyre1", &MoveLeftRight::tyre1)
        .Field("tyre2", &MoveLeftRight::tyre2)
        .Field("Smoke", &MoveLeftRight::Smoke)
        .Field("left", &MoveLeftRight::left)
        .Field("right", &MoveLeftRight::right)
        .Field("isStart", &MoveLeftRight::isStart)
        .Field("carHorn", &MoveLeftRight::carHorn)
        .Field("playhorn", &MoveLeftRight::playhorn);
    c.Op("StartCar", &MoveLeftRight::StartCar)
        .Op("PlayCarHorn", &MoveLeftRight::PlayCarHorn)
        .Op("PlayCrabSound", &MoveLeftRight::PlayCrabSound);
    c.Validate([](const MoveLeftRight& m) -> Status {
        // A turn only negates tempScale, so 0 would stay 0 for good.
        if (m.tempScale == 0)
            return Error{"tempScale is 0: the car would vanish at its first turn"};
        return {};
    });
}

void MoveLeftRight::Start() {
    if (SceneManager::GetActiveSceneName() == kSelectionPlace) StartCar();
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->ShowBanner();
}

void MoveLeftRight::StartCar() {
    // This is a toggle: a second call stops the car and its smoke.
    isStart = !isStart;
    if (ParticleSystem* smoke = Smoke.Get()) {
        if (isStart)
            smoke->Play();
        else
            smoke->Stop();
    }
}

void MoveLeftRight::Update() {
    if (!isStart) return;
    for (GameObject* tyre : {tyre1.Get(), tyre2.Get()})
        if (tyre) tyre->transform.Rotate({0, 0, kWheelDegreesPerFrame});
    Transform& t = *transform();
    // Scaled by frame time, so the speed holds at any frame rate; the wheels turn a fixed angle
    // per frame instead.
    float step = MovingSpeed * Time::deltaTime();
    if (left) {
        Vec3 p = t.GetLocalPosition();
        // The limit is tested before the move, so the car may pass it by less than one step. With
        // a limit of -100 and a step of 6, -97 goes to -103, and the next frame turns.
        if (t.GetLocalScale().x > 0 && p.x > Left_X_Pos) {
            t.SetLocalPosition({p.x - step, p.y, 0});
        } else {
            // tempScale must start with the sign of the object's own x scale, or the flip would
            // not face the car the new way.
            tempScale = -tempScale;
            left = false;
            right = true;
            t.SetLocalScale({tempScale, t.GetLocalScale().y, 0});
        }
    }
    // Not an else: a car that has just turned at the left limit takes its first step right in the
    // same frame. A turn at the right limit waits for the next frame to move.
    if (right) {
        Vec3 p = t.GetLocalPosition();
        if (t.GetLocalScale().x < 0 && p.x < Right_X_Pos) {
            t.SetLocalPosition({p.x + step, p.y, 0});
        } else {
            tempScale = -tempScale;
            left = true;
            right = false;
            t.SetLocalScale({tempScale, t.GetLocalScale().y, 0});
        }
    }
}

void MoveLeftRight::PlayCarHorn() {
    playhorn = !playhorn;
    if (!playhorn) {
        // Drops the pending stop when a second tap comes early. Tapped at 0 and 2 s, the call left
        // for 5 s would otherwise switch the horn on again.
        CancelInvoke("PlayCarHorn");
        carHorn->Stop();
    } else {
        carHorn->Play();
        Invoke("PlayCarHorn", kHornSeconds);  // which stops it again
    }
}

void MoveLeftRight::PlayCrabSound() {
    playhorn = !playhorn;
    if (!playhorn)
        carHorn->Stop();
    else
        carHorn->Play();
}

}  // namespace town
