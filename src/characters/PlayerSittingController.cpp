/*
 * Runs a character that can hold items, sit on seats, sleep in beds and go back to its panel.
 * Trigger contacts start each of these, and whether the finger carries the character decides which
 * may happen: items and seats need it let go, the panel needs it carried. Sitting down switches
 * the seat's collider off and remembers the seat in TempChair, so that ChairColliderOn can free it
 * once the character is carried away. A character put to bed is deactivated, and two flags keep it
 * from falling asleep again on waking until it has been carried. While inPanel is set, items,
 * seats and beds are ignored.
 */
#include "characters/PlayerSittingController.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/SoundManager.h"
#include "dragging/DragAndDropTarvo.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "rewards/AchievementUpdater.h"

namespace town {

TOWN_REGISTER(PlayerSittingController)

namespace {

// The sitting character's own item vocabulary (the standing twin's differs).
constexpr std::pair<std::string_view, int> kItems[] = {
    {"CupCake", 0},    {"Milk", 1},    {"ChocoMilk", 2}, {"ColaCan2", 3},    {"ColaCan", 4},
    {"CokeBottle", 5}, {"Token", 6},   {"ChipsBox1", 7}, {"ChipsPacket", 8}, {"ChipsPacket2", 9},
    {"ChipsBox2", 10}, {"Card1", 11},  {"Card2", 12},    {"Card3", 13},      {"Card4", 14},
    {"Card5", 15},     {"Card6", 16},  {"Pencil1", 20},  {"Pencil2", 21},    {"Pencil3", 22},
    {"Pencil4", 23},   {"Pencil", 24}, {"Book", 31},     {"Book1", 32},
};

// Characters that never go to bed.
bool StaysAwake(const std::string& name) {
    return name == "Girl1" || name == "Girl2";
}

// The face components of the character (built with the eating character) take their
// glasses off when the character goes back to the babies' row.
void TakeOffGlasses(GameObject* character) {
    // The face component is matched by type name and called through its operation table, so its
    // header is not needed here. A face type without the operation is passed over.
    character->VisitSubtree(true, [](const GameObject* o) {
        for (auto& c : o->components()) {
            if (c->GetType().name != "PlayerEatingController") continue;
            if (const OpInfo* op = c->GetType().FindOp("DisableGlasses"))
                World::Current().Guard(c.get(), "DisableGlasses", [&] { op->call(c.get(), {}); });
        }
        return true;
    });
}

Status CheckCharacter(const PlayerSittingController& p) {
    if (p.gameObject()->transform.GetChildCount() < 2)
        return Error{
            "a character needs the standing figure as child 0 and the sitting figure "
            "as child 1"};
    return {};
}

}  // namespace

void PlayerSittingController::Describe(ClassBuilder<PlayerSittingController>& c) {
    c.Field("Eyes", &PlayerSittingController::Eyes)
        .Required()
        .Field("SittingEyes", &PlayerSittingController::SittingEyes)
        .Required()
        .Field("PickAbleItems", &PlayerSittingController::PickAbleItems)
        .Field("SitPicker", &PlayerSittingController::SitPicker)
        .Required()
        .Field("StandPicker", &PlayerSittingController::StandPicker)
        .Required()
        .Field("NormalPos", &PlayerSittingController::NormalPos)
        .Required()
        .Field("PickingPos", &PlayerSittingController::PickingPos)
        .Required()
        .Field("inPanel", &PlayerSittingController::inPanel)
        .Field("TempInjury", &PlayerSittingController::TempInjury)
        .Field("TmpDrag", &PlayerSittingController::TmpDrag)
        .State()
        .Field("TempChair", &PlayerSittingController::TempChair)
        .Field("_blank", &PlayerSittingController::_blank)
        .Field("_blank2", &PlayerSittingController::_blank2)
        .Field("_rb", &PlayerSittingController::_rb)
        .Requires<Rigidbody2D>()
        .Requires<BoxCollider2D>();
    c.Op("OpenEyes", &PlayerSittingController::OpenEyes)
        .Op("CloseEyes", &PlayerSittingController::CloseEyes)
        .Op("PickAbleItemsActivated", &PlayerSittingController::PickAbleItemsActivated)
        .Op("ChangePickingSprite", &PlayerSittingController::ChangePickingSprite)
        .Op("ChairColliderOn", &PlayerSittingController::ChairColliderOn)
        .Op("DisableAnimator", &PlayerSittingController::DisableAnimator);
    // A stay sits the character down on a seat and does nothing against anything else.
    c.StayTags({"Chair"});
    c.Validate(CheckCharacter);
}

// The indices have gaps: "Card6" is 16 and "Pencil1" is 20, and no name gives 17 to 19 or 25 to
// 30. An unlisted name gives -1.
int PlayerSittingController::ItemIndex(const std::string& name) {
    for (auto& [item, index] : kItems)
        if (item == name) return index;
    return -1;
}

void PlayerSittingController::Start() {
    figure::FindDragController(TmpDrag);
    OpenEyes();
}

// Tells a carried character from one that has been let go; the contact handlers below depend on
// it.
bool PlayerSittingController::IsHeld() const {
    return figure::IsCarried(TmpDrag.Get(), gameObject());
}

void PlayerSittingController::OpenEyes() {
    figure::Blink(*this, Eyes.Get(), SittingEyes.Get(), false);
}

void PlayerSittingController::CloseEyes() {
    figure::Blink(*this, Eyes.Get(), SittingEyes.Get(), true);
}

// The arm changes to the picking pose even for an unlisted name; just the picture of the held item
// is then left as it was.
void PlayerSittingController::PickAbleItemsActivated(std::string Name) {
    NormalPos->SetEnabled(false);
    PickingPos->SetEnabled(true);
    int index = ItemIndex(Name);
    if (index >= 0) ChangePickingSprite(index);
}

void PlayerSittingController::ChangePickingSprite(int index) {
    // Indices can also come from outside the table, as this is an operation of its own. For the
    // table, "Book1" at 32 needs a list of 33 entries.
    if (index < 0 || index >= static_cast<int>(PickAbleItems.size())) {
        Log::Error("PlayerSittingController on " + gameObject()->GetPath() +
                   ": PickAbleItems has no entry " + std::to_string(index));
        return;
    }
    figure::ShowHeldItem(SitPicker.Get(), StandPicker.Get(), PickAbleItems[index], true);
}

void PlayerSittingController::ShowFigure(bool sitting) {
    figure::Show(gameObject(), sitting);
}

// Stands the character up once it is carried off its seat. Without a remembered seat, in the panel
// or while not carried it does nothing, so it may be called repeatedly.
void PlayerSittingController::ChairColliderOn() {
    GameObject* seat = TempChair.Get();
    if (!seat || inPanel || !IsHeld()) return;
    if (auto* box = seat->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    // Forgotten so that a later call cannot free the seat again after someone else has sat down on
    // it. The local pointer still serves the trace below.
    TempChair = nullptr;
    ShowFigure(false);
    Trace::Emit("character",
                {{"op", "stand"}, {"object", gameObject()->GetPath()}, {"seat", seat->name}});
}

void PlayerSittingController::DisableAnimator() {
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    if (SoundManager* sound = SoundManager::Live()) sound->StopSound();
}

void PlayerSittingController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    // A carried character does not collect the items it passes over. The item's object is switched
    // off, and its name chooses the picture shown in the hand.
    if (o->CompareTag("PickAbleItems") && !IsHeld() && !inPanel) {
        o->SetActive(false);
        PickAbleItemsActivated(o->name);
    }
    // Only a character carried in from outside the panel goes into a row.
    if (o->CompareTag("CharacterPanel") && IsHeld() && !inPanel && TmpDrag->carriedOutOfPanel())
        ReturnToPanel(other);
    // Being carried is no hindrance here: GoToBed takes the character from the finger itself.
    if (o->CompareTag("Bed") && !inPanel && !StaysAwake(name())) GoToBed(other);
}

void PlayerSittingController::GoToBed(Collider2D* bed) {
    const std::string& bedName = bed->gameObject()->name;
    if (std::find(std::begin(kBedNames), std::end(kBedNames), bedName) == std::end(kBedNames))
        return;
    // A character that wakes beside its bed would touch it and fall asleep again at once. IsHeld
    // is asked as well because the contact may come before Update has cleared the flag.
    if (awakeUntilCarried_ && !IsHeld()) return;
    // With no bedTrigger set the answer is NoBedGame, which is logged as an error. Of the other
    // answers, just Asleep goes on; the rest leave the character as it is.
    BedAnswer answer = bedTrigger ? bedTrigger(name(), bedName) : BedAnswer::NoBedGame;
    if (answer == BedAnswer::NoBedGame) {
        Log::Error("PlayerSittingController on " + gameObject()->GetPath() + ": the bed \"" +
                   bedName + "\" has no bed component in this place");
        return;
    }
    if (answer != BedAnswer::Asleep) return;
    // Taken from the finger and left settled, so that it lies still when it wakes.
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(gameObject());
    bed->SetEnabled(false);
    // Set before the object is deactivated, so that OnEnable can tell waking from an ordinary
    // activation.
    asleep_ = true;
    gameObject()->SetActive(false);
    Trace::Emit("character",
                {{"op", "bed"}, {"object", gameObject()->GetPath()}, {"bed", bedName}});
}

// Does nothing on an activation that does not follow a sleep. After one, it trades asleep_ for the
// flag that bars the bed.
void PlayerSittingController::OnEnable() {
    if (!asleep_) return;
    asleep_ = false;
    awakeUntilCarried_ = true;
}

// The first carry after waking lifts the bar, and the next contact with a bed counts again.
void PlayerSittingController::Update() {
    if (awakeUntilCarried_ && IsHeld()) awakeUntilCarried_ = false;
}

// TmpDrag must be set; the caller has already read carriedOutOfPanel through it.
void PlayerSittingController::ReturnToPanel(Collider2D* panel) {
    GameObject* self = gameObject();
    TmpDrag->TakeOver(self);
    // From here on the contact handlers ignore items, beds and seats for this character.
    inPanel = true;
    figure::SetTriggers(self, true);
    // The row has to be assigned first, because the name tested next is that of the new parent.
    // Glasses come off in the row "Baby" and stay on elsewhere.
    if (figure::PlaceInRow(self, panel->gameObject(), kPanelRows, std::size(kPanelRows)) &&
        self->transform.GetParent()->gameObject()->name == "Baby")
        TakeOffGlasses(self);
    Trace::Emit("character", {{"op", "panel"},
                              {"object", self->GetPath()},
                              {"position", Json::array({self->transform.GetLocalPosition().x,
                                                        self->transform.GetLocalPosition().y})}});
}

// Uses the stay and not the enter, since the character usually reaches the seat while still
// carried. The first stay after it is let go seats it.
void PlayerSittingController::OnTriggerStay2D(Collider2D* other) {
    if (!other->CompareTag("Chair") || IsHeld() || inPanel) return;
    SitDown(other);
}

void PlayerSittingController::SitDown(Collider2D* seatCollider) {
    GameObject* seat = seatCollider->gameObject();
    GameObject* self = gameObject();
    const std::string& seatName = seat->name;
    if (seatName == "KingChair")
        if (AchievementUpdater* updater = AchievementUpdater::Instance.Get())
            updater->Add("king", 50);
    // Kept for ChairColliderOn, which needs it to switch the seat's collider back on.
    TempChair = seat;
    figure::Stop(self);
    seatCollider->SetEnabled(false);  // no other character takes this seat meanwhile
    if (DragAndDropTarvo* drag = TmpDrag.Get()) drag->IsSitOnChair = true;
    ShowFigure(true);
    figure::SetTrigger(self, true);
    // Children 0 and 1 are the standing and the sitting figure; the second test covers a character
    // with fewer children.
    for (int i = 0; i < 2 && i < self->transform.GetChildCount(); ++i)
        figure::SetTrigger(self->transform.GetChild(i)->gameObject(), true);

    Transform& t = self->transform;
    // The seat's own position comes first and is final for a seat without a special place.
    // Otherwise the parent is changed with the world position kept, and a local position, if
    // given, replaces it: on "Swing1" the character ends at (0, -285, 0) within the swing.
    t.SetPosition(seat->transform.GetPosition());
    SeatPlace place = PlaceOn(seat);
    if (place.parent) {
        t.SetParent(place.parent, true);
        if (place.local) t.SetLocalPosition(*place.local);
    }
    // Scale and rotation are set after the parent, because they are relative to it and changing
    // the parent can alter them.
    if (place.unitScale) t.SetLocalScale({1, 1, 1});
    if (place.upright) t.SetLocalEulerAngles({0, 0, 0});
    Trace::Emit("character", {{"op", "sit"}, {"object", self->GetPath()}, {"seat", seatName}});
}

// Chooses by the seat's name what the character is attached to and where. An empty find falls back
// on GameObject::Find. The cast is needed because the seat is read as const but may become a
// parent.
PlayerSittingController::SeatPlace PlayerSittingController::PlaceOn(const GameObject* seat,
                                                                    const Finder& find) {
    const std::string& seatName = seat->name;
    Transform* seatT = const_cast<Transform*>(&seat->transform);
    if (seatName == "SeatCoverOff") return {seatT, Vec3{0, 0, 0}};
    if (seatName == "TubCollider_DayCare") {
        if (GameObject* mask =
                find ? find("TubPlayerPosition-Mask") : GameObject::Find("TubPlayerPosition-Mask"))
            return {&mask->transform, Vec3{0, -108, 0}};
        Log::Error("the tub seat needs an object named \"TubPlayerPosition-Mask\"");
        return {};
    }
    // Attached without a local position: the character stays at the seat's position and moves
    // along with it.
    if (seatName == "Chair1_Egypt" || seatName == "Chair2_Egypt" || seatName == "Chair5_Hotel" ||
        seatName == "Chair6_Hotel")
        return {seatT, std::nullopt};
    if (seatName == "Chair_Eating_Beach") return {seatT, Vec3{0, -108, 0}};
    if (seatName == "Plane") {
        // The first child carries the character, not the seat object itself. Without a child the
        // empty place leaves it at the seat's position under its old parent.
        if (seat->transform.GetChildCount() > 0)
            return {seat->transform.GetChild(0), Vec3{0, -40, 0}};
        Log::Error("the seat \"Plane\" needs a child to carry the character");
        return {};
    }
    if (seatName == "Swing1" || seatName == "Swing2") return {seatT, Vec3{0, -285, 0}, true};
    if (seatName == "CsaLeft" || seatName == "CsaRight") return {seatT, Vec3{0, 0, 0}, false, true};
    // An unlisted seat changes neither parent, scale nor rotation.
    return {};
}

// Works out where SitDown would put a character without moving one. For "Chair_Eating_Beach" that
// is the seat's local point (0, -108, 0) in world terms; for "Chair1_Egypt", which has no local
// point, the seat's position.
Vec3 PlayerSittingController::SeatedPosition(const GameObject* seat, const Finder& find) {
    SeatPlace place = PlaceOn(seat, find);
    if (place.parent && place.local) return place.parent->TransformPoint(*place.local);
    return seat->transform.GetPosition();
}

void PlayerSittingController::OnCollisionEnter2D(Collider2D* other) {
    Log::Info("collision");
    GameObject* o = other->gameObject();
    // Becomes a child of the water item with its world placement kept, so it does not jump at the
    // touch and then follows the item.
    if (o->CompareTag("WaterItems")) gameObject()->transform.SetParent(&o->transform, true);
}

}  // namespace town
