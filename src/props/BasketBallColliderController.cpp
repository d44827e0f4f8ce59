/*
 * Runs each throw as a chain of calls. The trigger starts a throw or queues the ball, Dealy
 * follows on a timer, and EnableBallCollider ends the throw and pulls in the next waiting ball.
 * Both ways in go through StartThrow, so a queued ball gets the same delay and cheer.
 */
#include "props/BasketBallColliderController.h"

#include "core/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(BasketBallColliderController)

void BasketBallColliderController::Describe(ClassBuilder<BasketBallColliderController>& c) {
    c.Op("Dealy", &BasketBallColliderController::Dealy)
        .Op("EnableBallCollider", &BasketBallColliderController::EnableBallCollider);
    c.Requires<Animation>();
}

void BasketBallColliderController::OnTriggerEnter2D(Collider2D* collision) {
    GameObject& other = *collision->gameObject();
    if (!other.CompareTag("Ball")) return;
    if (busy()) return Queue(other);  // one ball at a time: this one goes next
    StartThrow(other, collision);
}

void BasketBallColliderController::StartThrow(GameObject& ball, Collider2D* entered) {
    TakeIn(ball, entered, "BasketBall", 1);
    Invoke("Dealy", kThrowDelay);
}

void BasketBallColliderController::Dealy() {
    if (SoundManager* sound = SoundManager::Live()) sound->PlayObjectsSounds(kCheerSound);
    GetComponent<Animation>()->Play();
}

void BasketBallColliderController::EnableBallCollider() {
    GameObject* copy = GiveBack();
    if (!copy) return;
    copy->transform.SetLocalPosition(kExit);
    // A waiting ball fires no new trigger event here, so its collider is fetched from the ball
    // itself.
    if (GameObject* next = NextWaiting()) StartThrow(*next, next->GetComponent<Collider2D>());
}

}  // namespace town
