/*
 * Takes in litter in two stages. The trigger detaches the item from the drag and physics and makes
 * it a child of the bin, then a timer starts the animation through Dealy. BinItemsDestroy later
 * removes whatever hangs under the bin, so the parent link is the only record of what it holds.
 */
#include "props/BinController.h"

#include "dragging/DragAndDropTarvo.h"
#include "platform/Animation.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Places.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"
#include "rewards/AchievementUpdater.h"

namespace town {

TOWN_REGISTER(BinController)

void BinController::Describe(ClassBuilder<BinController>& c) {
    c.Requires<Animation>();
    c.Op("Dealy", &BinController::Dealy).Op("BinItemsDestroy", &BinController::BinItemsDestroy);
}

void BinController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* item = other->gameObject();
    if (!item->CompareTag("BinItem") && !item->CompareTag("Eatable3Parts")) return;
    if (SceneManager::GetActiveSceneName() == kBeach) {
        if (AchievementUpdater* updater = AchievementUpdater::Instance.Get())
            updater->Add(kAchievement, kProgress);
        else
            Log::Error("BinController: no achievement service to count the garbage");
    }
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(item);
    // Without its body the item is no longer moved by physics and follows the bin as a child.
    if (auto* body = item->GetComponent<Rigidbody2D>()) World::Current().DestroyComponent(body);
    if (auto* box = item->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    item->name = kTakenName;
    item->transform.SetParent(&gameObject()->transform, true);
    Invoke("Dealy", kAnimationDelay);
}

void BinController::Dealy() {
    Animation* animation = GetComponent<Animation>();
    // Stopping first makes a second item restart an animation that is still running.
    animation->Stop();
    animation->SetEnabled(true);
    animation->Play();
}

void BinController::BinItemsDestroy() {
    // The children are listed before any is destroyed, so the indices cannot shift during the
    // loop. Every child goes, not just items taken by the trigger.
    std::vector<GameObject*> items;
    for (int i = 0; i < gameObject()->transform.GetChildCount(); ++i)
        items.push_back(gameObject()->transform.GetChild(i)->gameObject());
    for (GameObject* item : items) World::Current().DestroyObject(item);
}

}  // namespace town
