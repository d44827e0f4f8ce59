/*
 * StartTrain is the one switch: it sounds the horn and flips IsStart together with the running
 * sound, and Update moves the train only while IsStart is true. Start calls it once, so a train
 * loaded with IsStart false sets off at once.
 */
#include "props/Train.h"

#include "core/SoundManager.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "props/RunningSound.h"

namespace town {

TOWN_REGISTER(Train)

void Train::Describe(ClassBuilder<Train>& c) {
    c.Field("StartPosition", &Train::StartPosition)
        .Field("EndingPosition", &Train::EndingPosition)
        .Field("Speed", &Train::Speed)
        .Field("Tyres", &Train::Tyres)
        .Field("trainHorn", &Train::trainHorn)
        .Field("trainSound", &Train::trainSound)
        .Field("IsStart", &Train::IsStart)
        .State();
    c.Op("StartTrain", &Train::StartTrain);
    c.Requires<AudioSource>();
}

void Train::Start() {
    StartTrain();
}

void Train::StartTrain() {
    if (SoundManager* sound = SoundManager::Live()) sound->PlayObjectsSounds(kHornSound);
    FlipRunning(IsStart, *GetComponent<AudioSource>());
}

void Train::Update() {
    if (!IsStart) return;
    // The wheels turn by a fixed step per frame, while the train's own movement is scaled by frame
    // time.
    for (const Ref<GameObject>& tyre : Tyres)
        if (GameObject* t = tyre.Get()) t->transform.Rotate({0, 0, kWheelDegreesPerFrame});
    Transform& t = *transform();
    Vec3 p = t.GetLocalPosition();
    // Travel is towards lower x: at Speed 2 a frame of 0.5 s takes x from 4 to 3. Once x is at or
    // below EndingPosition, the next frame puts it back at StartPosition.
    if (p.x > EndingPosition)
        t.SetLocalPosition({p.x - Speed * Time::deltaTime(), p.y, p.z});
    else
        t.SetLocalPosition({StartPosition, p.y, p.z});
}

}  // namespace town
