/*
 * Runs the prize cycle of the gift box: pop up, open on a tap, hand out one item, close. Opening
 * builds a candidate list from the stored cycle flag and each item's own unlock key, raises the
 * drawn item and remembers where it lay so that it can be put back. The tagged stars and slots are
 * gathered again on each physics step, and the delayed star reset works on whatever those lists
 * hold when it fires. The counter in star_gotopos is shared state that an opening resets together
 * with the bar.
 */
#include "rewards/gift_Script.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "rewards/StarKit.h"
#include "rewards/itemchk.h"
#include "rewards/star_gotopos.h"

namespace town {

TOWN_REGISTER(gift_Script)
TOWN_REGISTER(gift_boxsave)

using namespace starkit;

namespace {

constexpr float kBoxScale = 3;
constexpr float kLidOpen = 150;  // degrees
constexpr float kRise = 70;      // local y the given item rises to

Status CheckBox(const gift_Script& g) {
    if (!g.lid) return Error{"lid is not set"};
    if (!g.giftbox) return Error{"giftbox is not set"};
    const GameObject* self = g.gameObject();
    if (self != g.giftbox.Get() && !self->transform.IsChildOf(&g.giftbox->transform))
        return Error{
            "the box's button must lie on or under giftbox, so that the hidden box "
            "takes no tap"};
    if (!self->GetComponent<Button>()) return Error{"needs a Button on its object (the box)"};
    // gift_box relies on both components of each item: it uses the itemchk without a null test,
    // and SetButtonEnabled throws when there is no Button.
    for (size_t i = 0; i < g.items.size(); ++i) {
        std::string at = "items[" + std::to_string(i) + "]";
        if (!g.items[i]) return Error{at + " is not set"};
        if (!g.items[i]->GetComponent<itemchk>()) return Error{at + " needs an itemchk"};
        if (!g.items[i]->GetComponent<Button>()) return Error{at + " needs a Button"};
    }
    return {};
}

}  // namespace

void gift_Script::Describe(ClassBuilder<gift_Script>& c) {
    c.Field("lid", &gift_Script::lid)
        .Field("giftbox", &gift_Script::giftbox)
        .Field("items", &gift_Script::items)
        .Field("stars", &gift_Script::stars)
        .Field("chk_pos", &gift_Script::chk_pos)
        .Field("randomno", &gift_Script::randomno)
        .Field("chk", &gift_Script::chk);
    c.Op("box_open", &gift_Script::box_open)
        .Op("gift_box", &gift_Script::gift_box)
        .Op("w8_sound", &gift_Script::w8_sound)
        .Op("resetpos", &gift_Script::resetpos)
        .Op("reset_bar", &gift_Script::reset_bar)
        .Op("reset_box", &gift_Script::reset_box)
        .Op("zerostar", &gift_Script::zerostar);
    c.Validate(CheckBox);
}

void gift_Script::RefreshTagged() {
    stars = Tagged(kStarTag);
    chk_pos = Tagged(kSlotTag);
}

void gift_Script::Start() {
    if (chk) return;
    Invoke("resetpos", kStarsBack);
    // The lists are refreshed by the physics steps, which come after the start.
    RefreshTagged();
    reset_bar();
}

void gift_Script::FixedUpdate() {
    RefreshTagged();
}

// Scale 0 is the unlit state that star_gotopos::BarFull tests for; the slots stay active, so the
// tag search still finds them.
void gift_Script::reset_bar() {
    for (const Ref<GameObject>& slot : chk_pos)
        if (slot) SetScale(*slot, 0);
}

void gift_Script::resetpos() {
    for (const Ref<GameObject>& s : stars) {
        if (!s) continue;
        SetScale(*s, kStarScale);
        SetButtonEnabled(*s, true);
    }
}

void gift_Script::zerostar() {
    for (const Ref<GameObject>& s : stars)
        if (s) SetScale(*s, 0);
}

void gift_Script::box_open() {
    iTween::ScaleTo(&*giftbox, iTween::Hash("x", kBoxScale, "y", kBoxScale, "islocal", true,
                                            "easeType", "easeOutBack", "time", 1.0f));
    giftbox->SetActive(true);
    Invoke("w8_sound", 0.4f);
}

void gift_Script::w8_sound() {
    PlaySourceOf("gift_pop", "gift_Script on " + gameObject()->GetPath());
}

void gift_Script::gift_box() {
    MyList.clear();
    // Off until reset_box, so further taps on the open box cannot draw another item.
    SetButtonEnabled(*gameObject(), false);
    PlaySourceOf("gift_press", "gift_Script on " + gameObject()->GetPath());
    iTween::RotateTo(&*lid, iTween::Hash("z", kLidOpen, "islocal", true, "easeType",
                                         "easeOutBounce", "time", 0.75f));
    int c = Prefs::GetInt(kCycleKey, 0);
    if (c == 1) {
        MyList = items;
    } else {
        // Before the cycle is complete only locked items are candidates. With three items of which
        // one is unlocked, MyList gets the other two.
        for (const Ref<GameObject>& item : items)
            if (!item->GetComponent<itemchk>()->ItemUnlocked()) MyList.push_back(item);
        if (!MyList.empty()) chk = true;
    }
    if (MyList.empty() && !items.empty()) {
        // Every item here was unlocked some other way: the cycle is complete, and the box
        // gives one of them, instead of nothing.
        Prefs::SetInt(kCycleKey, 1);
        MyList = items;
    }
    if (!MyList.empty()) {
        // The upper bound is exclusive: three candidates give an index from 0 to 2.
        randomno = Random::Range(0, static_cast<int>(MyList.size()));
        GameObject& g = *MyList[randomno];
        // The previous gift goes back before givenFrom_ is read. If the same item is drawn twice
        // without a reset_box between, its place in the box is recorded, not the raised one at y =
        // 70.
        ReturnGiven();
        given_ = &g;
        givenFrom_ = g.transform.GetLocalPosition();
        g.SetActive(true);
        SetButtonEnabled(g, true);
        g.GetComponent<itemchk>()->unlock();
        iTween::MoveTo(
            &g, iTween::Hash("y", kRise, "islocal", true, "easeType", "easeOutBack", "time", 0.5f));
    }
    // The stars come back for the next gift (also from a box with nothing to give).
    Invoke("resetpos", kStarsBack);
    reset_bar();
    // The bar is empty now, so the next star must light slot 0; stop_p adds one before it uses the
    // counter.
    star_gotopos::counter = -1;
    // The item just given was the last locked one.
    if (MyList.size() == 1 && Prefs::GetInt(kCycleKey, 0) != 1) Prefs::SetInt(kCycleKey, 1);
}

void gift_Script::ReturnGiven() {
    if (!given_) return;
    // A rise still running would go on moving the item after its position is set.
    iTween::Stop(given_, "move");
    given_->transform.SetLocalPosition(givenFrom_);
    given_ = nullptr;
}

void gift_Script::reset_box() {
    lid->transform.SetLocalEulerAngles({0, 0, 0});
    SetScale(*giftbox, 0);
    SetButtonEnabled(*gameObject(), true);
    // The gift goes back inside, so the box pops up closed next time.
    ReturnGiven();
}

}  // namespace town
