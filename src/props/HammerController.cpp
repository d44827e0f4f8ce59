/*
 * Sinks a peg step by step after the hammer touches it. OnTriggerEnter2D remembers the peg in
 * tempNail and plays the clip, whose call of HammerOut starts Hammering; that routine lowers the
 * peg, sends the hammer back and clears tempNail. While tempNail is set other pegs are turned
 * away, and count limits each accepted peg to one routine.
 */
#include "props/HammerController.h"

#include "dragging/DragAndDropTarvo.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(HammerController)

namespace {

// Takes the hammer out of the finger (when the finger holds it) and leaves it at rest.
void Hold(GameObject& hammer) {
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(&hammer);
    if (auto* body = hammer.GetComponent<Rigidbody2D>()) {
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
    }
}

}  // namespace

void HammerController::Describe(ClassBuilder<HammerController>& c) {
    c.Requires<Animation>();
    c.Requires<AudioSource>();
    c.Requires<Rigidbody2D>();
    c.Requires<BoxCollider2D>();
    c.Field("count", &HammerController::count)
        .State()
        .Field("tempNail", &HammerController::tempNail)
        .State();
    c.Op("HammerOut", &HammerController::HammerOut);
}

void HammerController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* nail = other->gameObject();
    if (nail->name != kNailName) return;
    // A peg that sinks already is not left half-way for another one.
    if (tempNail) return;
    other->SetEnabled(false);
    GetComponent<Animation>()->Play();
    Hold(*gameObject());
    tempNail = nail;
    tempNail.SetLabel("tempNail");
    // Left at 1 from the peg before, count would make HammerOut return at once.
    count = 0;
    GetComponent<AudioSource>()->Play();
}

void HammerController::HammerOut() {
    // Repeated calls for the same peg end here; a second routine would sink it twice as fast.
    if (!tempNail || count != 0) return;
    count = 1;
    StartRoutine(Hammering());
}

Routine HammerController::Hammering() {
    // From a y scale of 1 the peg takes three steps, through 0.9 and 0.8 to about 0.7. One already
    // that low is left as it is.
    while (tempNail->transform.GetLocalScale().y > kSunk) {
        co_await WaitForSeconds(kSinkSeconds);
        float y = tempNail->transform.GetLocalScale().y;
        tempNail->transform.SetLocalScale({1, y - kSinkStep, 0});
    }
    GetComponent<Animation>()->Stop();
    Hold(*gameObject());
    iTween::MoveTo(gameObject(), iTween::Hash("x", kRestX, "y", kRestY, "time", kBackSeconds,
                                              "easeType", "linear", "islocal", true));
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetTrigger(false);
    GetComponent<AudioSource>()->Stop();
    // Cleared last, so a new peg is accepted only after the clip and sound have stopped.
    tempNail = nullptr;
}

}  // namespace town
