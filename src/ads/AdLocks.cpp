/*
 * Free functions that act on an ad lock through its transform parent, which is the item being
 * blocked. They keep no state between calls, so the item is looked up afresh each time. The
 * covering check is a routine that taps the lock at five points in thought, through the same
 * lookup a real tap target comes from, and its outcome is a log line.
 */
#include "ads/AdLocks.h"

#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/services/Device.h"
#include "platform/services/Network.h"

namespace town::adlocks {

// A lock without a parent changes nothing. On an item with both components the collider keeps its
// state, as the Button is found first.
void SetItemUsable(GameObject& lock, bool usable) {
    Transform* parent = lock.transform.GetParent();
    if (!parent) return;
    GameObject* item = parent->gameObject();
    if (auto* button = item->GetComponent<Button>())
        button->SetEnabled(usable);
    else if (auto* box = item->GetComponent<BoxCollider2D>())
        box->SetEnabled(usable);
}

// The item is reached through the lock's own transform, so it is freed before the lock is
// destroyed.
void Unlock(GameObject& lock) {
    SetItemUsable(lock, true);
    Destroy(&lock);
}

void ShowPopup(GameObject* popup, bool show) {
    if (popup) popup->SetActive(show);
}

bool Reachable() {
    return Network::Get().IsReachable();
}

void Toast(std::string_view text, bool longDuration) {
    Device::Get().ShowToast(text, longDuration);
}

// Takes a Ref because the lock may be gone after the frame's wait; it is looked up again before
// use. A lock that is inactive or not clickable by then is not checked.
Routine WarnWhenCovered(Ref<GameObject> lock) {
    co_await NextFrame();
    GameObject* o = lock.Get();
    if (!o || !o->activeInHierarchy()) co_return;
    Button* own = o->GetComponent<Button>();
    if (!own || !own->IsClickable()) co_return;
    // The middle, and points halfway to the corners: a cover over part of the lock counts.
    Vec3 centre = o->transform.GetPosition();
    Vec3 k = o->transform.GetLossyScale();
    // A quarter of the size is half the way from middle to edge: a lock 2 wide and 1 high at scale
    // 1 gives dx 0.5 and dy 0.25.
    float dx = 0.25f * o->transform.sizeDelta.x * k.x, dy = 0.25f * o->transform.sizeDelta.y * k.y;
    for (Vec2 d : {Vec2{0, 0}, Vec2{-dx, -dy}, Vec2{dx, -dy}, Vec2{dx, dy}, Vec2{-dx, dy}}) {
        Button* reached =
            PointerInput::ButtonAt(World::Current(), {centre.x + d.x, centre.y + d.y});
        // A null result also differs from `own` and is reported as a picture. The first covered
        // point ends the routine, so one run logs at most one warning.
        if (reached == own) continue;
        Log::Warning(o->GetPath() + ": a tap on this lock reaches " +
                     (reached ? reached->gameObject()->GetPath() : std::string("a picture")) +
                     ", which lies over it: a child cannot open the lock");
        co_return;
    }
}

}  // namespace town::adlocks
