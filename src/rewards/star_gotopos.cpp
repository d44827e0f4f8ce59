/*
 * Turns a collected star into a lit slot of the star bar. Both press handlers shrink the star,
 * launch a copy towards the bar and schedule stop_p for the moment it arrives; stop_p advances the
 * shared counter, lights that slot and, on the last one, opens the gift box. The chk flag carries
 * from flyingstar_press to stop_p the fact that the flying star needs to be sent off again.
 */
#include "rewards/star_gotopos.h"

#include <string>

#include "dragging/DragAndDropTarvo.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Tween.h"
#include "platform/Tweener.h"
#include "platform/World.h"
#include "rewards/StarKit.h"
#include "rewards/flying_star.h"
#include "rewards/gift_Script.h"

namespace town {

TOWN_REGISTER(star_gotopos)

using namespace starkit;

void star_gotopos::Describe(ClassBuilder<star_gotopos>& c) {
    c.Field("pos", &star_gotopos::pos)
        .Field("copyTemplate", &star_gotopos::copyTemplate)
        .Field("posx", &star_gotopos::posx)
        .Field("gift_box", &star_gotopos::gift_box)
        .Field("stars", &star_gotopos::stars)
        .Field("star", &star_gotopos::star)
        .Field("star_bar", &star_gotopos::star_bar)
        .Field("star_pres", &star_gotopos::star_pres)
        .Field("star_submit", &star_gotopos::star_submit)
        .Field("chk", &star_gotopos::chk)
        .Field("tempObject", &star_gotopos::tempObject);
    c.Op("star_press", &star_gotopos::star_press)
        .Op("flyingstar_press", &star_gotopos::flyingstar_press)
        .Op("stop_p", &star_gotopos::stop_p)
        .Op("stop", &star_gotopos::stop)
        .Op("enable", &star_gotopos::enable)
        .Op("counterzero", &star_gotopos::counterzero);
    c.Validate([](const star_gotopos& s) -> Status {
        if (!s.pos) return Error{"pos is not set"};
        const GameObject* self = s.gameObject();
        if (s.pos.Get() == self || s.pos->transform.IsChildOf(&self->transform))
            return Error{"pos must lie outside the star, which shrinks to nothing when collected"};
        if (!s.copyTemplate) return Error{"copyTemplate is not set"};
        if (!s.copyTemplate->GetComponentInChildren<ParticleSystem>(true))
            return Error{"copyTemplate needs a ParticleSystem (the copy sparkles as it flies)"};
        return {};
    });
}

void star_gotopos::Start() {
    std::string who = "star_gotopos on " + gameObject()->GetPath();
    pos->transform.SetPosition(transform()->GetPosition());
    gift_box = GameObject::FindWithTag(kGiftBoxTag);
    if (!gift_box) Log::Error(who + ": the place has no gift box tagged \"gift_box\"");
    stars = Tagged(kSlotTag);
    if (stars.size() != kSlots)
        Log::Error(who + ": the star bar needs " + std::to_string(kSlots) +
                   " slots tagged \"chk_pos\", the place has " + std::to_string(stars.size()));
    star = Tagged(kStarTag);
    posx = FindNamed("star_bar", who);
    star_bar = posx;
    star_pres = FindNamed("star_press", who);
    star_submit = FindNamed("star_submit", who);
}

GameObject* star_gotopos::SendCopy() {
    // The copy starts where the star is now: the random spots and the flights move stars
    // after they started.
    pos->transform.SetPosition(transform()->GetPosition());
    GameObject* copy = Instantiate(&*copyTemplate, &pos->transform);
    SetScale(*copy, kStarScale);
    tempObject = copy;
    Tweener::DOMove(&copy->transform, posx->transform.GetPosition(), kFlight);
    if (auto* sparkle = copy->GetComponentInChildren<ParticleSystem>()) sparkle->Play();
    // Drawn above the place, under its top layer; world position, rotation and scale kept.
    if (auto* drag = FindObjectOfType<DragAndDropTarvo>())
        copy->transform.SetParent(&drag->ItemParent->transform, true);
    return copy;
}

void star_gotopos::star_press() {
    for (const Ref<GameObject>& s : star)
        if (s) SetButtonEnabled(*s, false);
    PlaySource(*star_pres);
    // Done apart from the loop, because star holds only the objects that were active and tagged
    // when this component started.
    SetButtonEnabled(*gameObject(), false);
    // Shrunk, not deactivated: Tagged returns active objects only, so the gift box can still find
    // this star and bring it back.
    SetScale(*gameObject(), 0);
    SendCopy();
    Invoke("stop_p", kFlight);
    Invoke("stop", kFlight + 0.1f);
    // enable falls due together with stop_p and depends on its result: BarFull can only see the
    // sixth star once stop_p has scaled the last slot.
    Invoke("enable", kFlight);
}

void star_gotopos::flyingstar_press() {
    PlaySource(*star_pres);
    // The flight holds still; the next one starts afresh (flying_star::strt).
    if (iTween::Count(gameObject(), "move") > 0) iTween::Pause(gameObject(), "move");
    // SendCopy has to come before the star is moved away, as it takes the copy's starting point
    // from the star's present position.
    SendCopy();
    Tweener::DOLocalMoveX(transform(), kOutOfView, 0.01f);
    SetScale(*gameObject(), 0);
    chk = true;
    Invoke("stop_p", kFlight);
    Invoke("stop", kFlight);
}

void star_gotopos::stop() {
    if (auto* sparkle = tempObject->GetComponentInChildren<ParticleSystem>()) sparkle->Stop();
}

// Tells a full bar by the last slot's scale: after the sixth star counter is -1 again, yet
// stars[5] stays at scale 1 until reset_bar sets it to 0. A bar with fewer than six slots is never
// full.
bool star_gotopos::BarFull() const {
    return stars.size() >= kSlots && stars[kSlots - 1] &&
           stars[kSlots - 1]->transform.GetLocalScale().x != 0;
}

void star_gotopos::enable() {
    // Once the sixth star has filled the bar the stars wait for the gift box.
    if (BarFull()) return;
    for (const Ref<GameObject>& s : star)
        if (s) SetButtonEnabled(*s, true);
}

void star_gotopos::counterzero() {
    counter = -1;
}

// Lights the next slot when a copy arrives. From counter = 4 the sixth star raises it to 5, scales
// slot 5 to 1, and since 5 equals kSlots - 1 it turns the buttons off, resets counter to -1 and
// opens the box.
void star_gotopos::stop_p() {
    ++counter;
    // counter outlives a place load while the slot list belongs to this place, so the index is
    // tested against the list found here.
    if (counter < 0 || counter >= static_cast<int>(stars.size()))
        throw MissingReference("star bar slot " + std::to_string(counter) + " (the bar has " +
                               std::to_string(stars.size()) + " slots tagged \"chk_pos\")");
    SetScale(*stars[counter], 1);
    if (chk) {
        // The flying star comes back for another flight.
        chk = false;
        if (auto* flight = GetComponent<flying_star>()) flight->SetEnabled(true);
        if (GameObject* flyer = GameObject::FindWithTag(kFlyingStarTag)) {
            Tweener::DOLocalMoveX(&flyer->transform, kOutOfView, 0.01f);
            SetScale(*flyer, kStarScale);
            // strt cancels the interrupted cycle and its paused tween, so the next flight comes
            // after a full rest of 8 s.
            if (auto* flight = flyer->GetComponent<flying_star>()) flight->strt();
        }
    }
    if (counter == kSlots - 1) {
        for (const Ref<GameObject>& s : star)
            if (s) SetButtonEnabled(*s, false);
        counter = -1;
        SetButtonEnabled(*star_bar, false);
        PlaySource(*star_submit);
        SetScale(*stars[kSlots - 1], 1);
        auto* box = gift_box->GetComponent<gift_Script>();
        if (!box) throw MissingReference("no gift_Script on " + gift_box->GetPath());
        box->box_open();
    }
}

Json star_gotopos::DumpState() const {
    Json state = Component::DumpState();
    // A static member, so it is not among the fields that Describe lists and is added by hand.
    state["counter"] = counter;
    return state;
}

}  // namespace town
