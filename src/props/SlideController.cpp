/*
 * A trigger entry takes one of two paths by tag. A toy goes through TakeIn, a short delay and the
 * slide's animation; EnableBallCollider then places the copy and starts the next waiting toy, so
 * rides follow one another while the queue has a toy to give. A character is put under the slide
 * and plays its own clip, with no busy check, queue or copy. The object's name picks both the
 * character's clip and the toy's landing spot.
 */
#include "props/SlideController.h"

#include <string>

#include "core/SoundManager.h"
#include "dragging/DragAndDropTarvo.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(SlideController)

void SlideController::Describe(ClassBuilder<SlideController>& c) {
    c.Op("Dealy", &SlideController::Dealy)
        .Op("EnableBallCollider", &SlideController::EnableBallCollider);
    c.Requires<Animation>();
}

void SlideController::OnTriggerEnter2D(Collider2D* collision) {
    GameObject& other = *collision->gameObject();
    const std::string& slide = gameObject()->name;
    if (other.CompareTag("Player")) {
        if (busy()) return Queue(other);  // one toy at a time: this one rides next
        StartRide(other, collision);
    } else if (other.CompareTag("Character")) {
        if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(&other);
        other.transform.SetParent(transform(), true);
        other.transform.SetSiblingIndex(0);
        Animator* animator = other.GetComponent<Animator>();
        if (animator) animator->SetEnabled(true);
        if (SoundManager* sound = SoundManager::Live()) sound->PlayLaughSounds();
        // A character without an animator still gets the new parent and the laugh, but no clip.
        if (!animator) return;
        if (slide == "Slide")
            animator->Play("CharacterBig");
        else if (slide == "SmallSlide")
            animator->Play("CharacterSmallSlide");
    }
}

void SlideController::StartRide(GameObject& toy, Collider2D* entered) {
    TakeIn(toy, entered, "Bunny", 0);
    // TakeIn has already made busy() true, so a toy that arrives during this delay is queued.
    Invoke("Dealy", kRideDelay);
}

void SlideController::Dealy() {
    GetComponent<Animation>()->Play();
}

void SlideController::EnableBallCollider() {
    GameObject* copy = GiveBack();
    if (!copy) return;
    const std::string& slide = gameObject()->name;
    if (slide == "Slide")
        copy->transform.SetLocalPosition(kSlideExit);
    else if (slide == "SmallSlide")
        copy->transform.SetLocalPosition(kSmallSlideExit);
    if (GameObject* next = NextWaiting()) StartRide(*next, next->GetComponent<Collider2D>());
}

}  // namespace town
