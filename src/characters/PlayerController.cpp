/*
 * Runs a character's blinking and its reactions to the colliders it touches. Start finds the drag
 * controller and begins the blink loop; after that the trigger callbacks drive the rest, with
 * food, glasses, hand items and the panel handled on entering and chairs while staying. Two
 * conditions steer the reactions: whether the finger carries the character, and inPanel. Going
 * back to the panel needs a carried character, while eating, glasses, items and sitting need one
 * that is neither carried nor in the panel. TempChair remembers the seat from sitting down until
 * ChairColliderOn frees it.
 */
#include "characters/PlayerController.h"

#include <string_view>

#include "core/SoundManager.h"
#include "dragging/DragAndDropTarvo.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(PlayerController)

namespace {

// Sound numbers passed to SoundManager::PlayObjectsSounds. Besides the table below, EatingAnim
// uses kBite for food.
constexpr int kBite = 14;
constexpr int kDrink = 15;

// One row of the table: an object name, its entry in PickAbleItems and its sound. Several names
// may share an entry, as "cokeBottle" and "cola" both use 18.
struct NamedItem {
    std::string_view name;
    int index;
    int sound;
};

// The standing character's item vocabulary. Entry 3 of PickAbleItems is not used.
constexpr NamedItem kItems[] = {
    {"Cash1", 0, 0},
    {"Cash2", 1, 0},
    {"Cash3", 2, 0},
    {"Bag1", 4, 0},
    {"Bag2", 5, 0},
    {"Bag3", 6, 0},
    {"Bag2_3", 6, 0},
    {"CupPencle", 7, 0},
    {"CupPencle2", 8, 0},
    {"Pencle", 8, 0},
    {"CoffeeCup", 9, kDrink},
    {"CoffeeCup2", 10, kDrink},
    {"ChipsCan", 11, kBite},
    {"ChipsCan2", 12, kBite},
    {"ChipsPacket", 13, kBite},
    {"ChipsPacket2", 14, kBite},
    {"Juice", 15, kDrink},
    {"Juice2", 16, kDrink},
    {"WaterBottel", 17, kDrink},
    {"cokeBottle", 18, kDrink},
    {"cokeBottle2", 18, kDrink},
    {"cokeBottle3", 18, kDrink},
    {"cola", 18, kDrink},
    {"ChocoMilk", 19, kDrink},
    {"ChocoMilk_4", 19, kDrink},
    {"ChocoMilk2_4", 19, kDrink},
    {"Milk", 20, kDrink},
    {"Milk_4", 20, kDrink},
    {"Milk2_4", 20, kDrink},
    {"Can1", 21, kDrink},
    {"Can3_4", 21, kDrink},
    {"Can4_4", 21, kDrink},
    {"Ticket", 21, kDrink},
    {"Can2", 22, kDrink},
    {"Can1_4", 22, kDrink},
    {"Can2_4", 22, kDrink},
    {"JuiceGlass", 23, kDrink},
    {"JuiceGlass2", 24, kDrink},
    {"Bag4", 25, 0},
    {"Bag_3", 25, 0},
    {"Bag5", 26, 0},
    {"Bag1_3", 26, 0},
    {"Bag3_3", 27, 0},
};

// The entrance figure of a place never takes items.
constexpr std::string_view kEntryFigure = "EntryWomen";

// "GLasses1" to "GLasses8", capital L; 0 for any other name.
int GlassesNumber(const std::string& name) {
    // The length test admits exactly one character after the prefix, so "GLasses10" gives 0
    // instead of being read as 1. "GLasses0" and "GLasses9" fail the digit range and give 0 too.
    constexpr std::string_view prefix = "GLasses";
    if (name.size() != prefix.size() + 1 || !name.starts_with(prefix)) return 0;
    char k = name.back();
    return k >= '1' && k <= '8' ? k - '0' : 0;
}

// figure::Show picks the figures by child index and skips a missing one without a message, so the
// count is checked here.
Status CheckCharacter(const PlayerController& p) {
    if (p.gameObject()->transform.GetChildCount() < 2)
        return Error{
            "a character needs the standing figure as child 0 and the sitting figure "
            "as child 1"};
    return {};
}

}  // namespace

void PlayerController::Describe(ClassBuilder<PlayerController>& c) {
    c.Field("Eyes", &PlayerController::Eyes)
        .Required()
        .Field("SittingEyes", &PlayerController::SittingEyes)
        .Required()
        .Field("TmpDrag", &PlayerController::TmpDrag)
        .State()
        .Field("CurrentSceneScript", &PlayerController::CurrentSceneScript)
        .Field("inPanel", &PlayerController::inPanel)
        .Field("Glasses", &PlayerController::Glasses)
        .Field("GlassesSit", &PlayerController::GlassesSit)
        .Required()
        .Field("GlassesStand", &PlayerController::GlassesStand)
        .Required()
        .Field("GlassesPositions", &PlayerController::GlassesPositions)
        .Required("put-on glasses are sent to a random one")
        .Field("PickAbleItems", &PlayerController::PickAbleItems)
        .Field("SitPicker", &PlayerController::SitPicker)
        .Required()
        .Field("StandPicker", &PlayerController::StandPicker)
        .Required()
        .Field("NormalPos", &PlayerController::NormalPos)
        .Required()
        .Field("PickingPos", &PlayerController::PickingPos)
        .Required()
        .Field("StandLips", &PlayerController::StandLips)
        .Required()
        .Field("SitLips", &PlayerController::SitLips)
        .Required()
        .Field("Normal", &PlayerController::Normal)
        .Field("Eating", &PlayerController::Eating)
        .Field("RandPosForGlasses", &PlayerController::RandPosForGlasses)
        .Field("TempChair", &PlayerController::TempChair)
        .Field("tempGlasses", &PlayerController::tempGlasses)
        .State()
        .Requires<Rigidbody2D>()
        .Requires<BoxCollider2D>();
    // figure::Blink schedules "OpenEyes" and "CloseEyes" by these names; renaming one here without
    // changing it there would break the blink loop.
    c.Op("Init", &PlayerController::Init)
        .Op("OpenEyes", &PlayerController::OpenEyes)
        .Op("CloseEyes", &PlayerController::CloseEyes)
        .Op("GlassesActivate", &PlayerController::GlassesActivate)
        .Op("PickAbleItemsActivated", &PlayerController::PickAbleItemsActivated)
        .Op("EntryAnimDestroy", &PlayerController::EntryAnimDestroy)
        .Op("ChairColliderOn", &PlayerController::ChairColliderOn);
    c.Validate(CheckCharacter);
}

// The match is exact and case-sensitive, and the first row that fits wins. "CoffeeCup" gives entry
// 9 with sound 15; an unlisted name gives the default Item with index -1.
PlayerController::Item PlayerController::ItemFor(const std::string& name) {
    for (const NamedItem& i : kItems)
        if (i.name == name) return {i.index, i.sound};
    return {};
}

void PlayerController::Start() {
    Init();
}

// OpenEyes starts the blink: it shows the open eyes and schedules CloseEyes, which schedules
// OpenEyes in turn.
void PlayerController::Init() {
    figure::FindDragController(TmpDrag);
    OpenEyes();
}

bool PlayerController::IsHeld() const {
    return figure::IsCarried(TmpDrag.Get(), gameObject());
}

void PlayerController::OpenEyes() {
    figure::Blink(*this, Eyes.Get(), SittingEyes.Get(), false);
}

void PlayerController::CloseEyes() {
    figure::Blink(*this, Eyes.Get(), SittingEyes.Get(), true);
}

void PlayerController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    bool held = IsHeld();
    if (!held && !inPanel) {
        // Food is eaten only while the finger drags something with the same tag, so brushing
        // against food that lies around does nothing.
        GameObject* dragged = TmpDrag ? TmpDrag->draggedObject.Get() : nullptr;
        for (const char* tag : kFoodTags)
            if (o->CompareTag(tag) && dragged && dragged->CompareTag(tag)) Eat(other, tag);
    }
    if (o->CompareTag("Glasses") && !held && !inPanel) PutOnGlasses(o);
    // IsHeld is true only when a drag controller is set, so TmpDrag can be used after it, here and
    // in ReturnToPanel.
    if (o->CompareTag("CharacterPanel") && IsHeld() && TmpDrag->carriedOutOfPanel())
        ReturnToPanel(other);
    if ((o->CompareTag("PickAbleItems") || o->CompareTag("Bag")) && !IsHeld() && !inPanel &&
        name() != kEntryFigure) {
        // The object itself is switched off; the hand then shows a sprite from PickAbleItems
        // chosen by the object's name.
        o->SetActive(false);
        PickAbleItemsActivated(o->name);
    }
}

void PlayerController::Eat(Collider2D* food, const char* tag) {
    GameObject* o = food->gameObject();
    // Checked before anything changes, so food without an Animator keeps its collider and body.
    auto* animator = o->GetComponent<Animator>();
    if (!animator) {
        Log::Error("the food " + o->GetPath() + " has no Animator to play \"" + tag + "\"");
        return;
    }
    // Without its collider the food cannot trigger a second meal, and without its body physics no
    // longer moves it during the animation.
    if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (auto* body = o->GetComponent<Rigidbody2D>()) Destroy(body);
    // The finger goes on holding the food while it is eaten: draggedObject stays.
    animator->Play(tag);
    // The two routines run side by side: the mouth finishes after about 0.9 s, shortly before the
    // food disappears at 0.99 s.
    StartRoutine(DisableAnimator(animator));
    StartRoutine(EatingAnim());
}

Routine PlayerController::DisableAnimator(Ref<Animator> TempObj) {
    co_await WaitForSeconds(kFoodLifetime);
    // The Ref is looked up again after the wait because the food may have been destroyed
    // meanwhile.
    if (Animator* a = TempObj.Get()) {
        a->SetEnabled(false);
        a->gameObject()->SetActive(false);
    }
}

void PlayerController::SetMouths(const Sprite& mouth) {
    if (Image* lips = StandLips.Get()) lips->sprite = mouth;
    if (Image* lips = SitLips.Get()) lips->sprite = mouth;
}

// The mouth opens at 0 s, closes at 0.2 with the bite sound, opens at 0.4, closes at 0.6, opens at
// 0.8 and closes for good at 0.9.
Routine PlayerController::EatingAnim() {
    SetMouths(Eating);
    co_await WaitForSeconds(0.2);
    SetMouths(Normal);
    if (SoundManager* sound = SoundManager::Live()) sound->PlayObjectsSounds(kBite);
    co_await WaitForSeconds(0.2);
    SetMouths(Eating);
    co_await WaitForSeconds(0.2);
    SetMouths(Normal);
    co_await WaitForSeconds(0.2);
    SetMouths(Eating);
    co_await WaitForSeconds(0.1);
    SetMouths(Normal);
    co_await NextFrame();
}

void PlayerController::PutOnGlasses(GameObject* glasses) {
    if (GlassesPositions.empty()) {
        Log::Error("PlayerController on " + gameObject()->GetPath() +
                   ": GlassesPositions is empty");
        return;
    }
    // The upper bound is exclusive, so the index runs from 0 to size - 1; the test above rules out
    // an empty list.
    RandPosForGlasses = Random::Range(0, static_cast<int>(GlassesPositions.size()));
    if (TmpDrag) TmpDrag->TakeOver(glasses);  // the finger lets go
    auto* body = glasses->GetComponent<Rigidbody2D>();
    // The body is out of the simulation while the glasses jump to their spot and goes back in once
    // they are placed.
    if (body) body->SetSimulated(false);
    if (GameObject* spot = GlassesPositions[RandPosForGlasses].Get())
        glasses->transform.SetPosition(spot->transform.GetPosition());
    GlassesActivate(glasses->name);
    if (body) body->SetSimulated(true);
}

// Maps the name to a sprite for both figures: "GLasses3" uses entry 2 and so needs at least three
// entries in Glasses. On either early return both images keep the state they had.
void PlayerController::GlassesActivate(std::string GlassesName) {
    int k = GlassesNumber(GlassesName);
    if (k == 0) {
        // An unlisted pair has no picture here: show nothing rather than an empty frame.
        Log::Info("Glasses Not Matched");
        return;
    } else if (k > static_cast<int>(Glasses.size())) {
        Log::Error("PlayerController on " + gameObject()->GetPath() + ": Glasses has no entry " +
                   std::to_string(k - 1));
        return;
    } else {
        GlassesSit->sprite = Glasses[k - 1];
        GlassesStand->sprite = Glasses[k - 1];
    }
    GlassesSit->SetEnabled(true);
    GlassesStand->SetEnabled(true);
}

void PlayerController::ReturnToPanel(Collider2D* panel) {
    GameObject* self = gameObject();
    TmpDrag->TakeOver(self);
    // Set while the collision is still being handled: the finger has just been told to let go, and
    // this flag keeps the item test at the end of OnTriggerEnter2D from reacting.
    inPanel = true;
    figure::SetTriggers(self, true);
    // The result is not used: in an unknown group the character still counts as in the panel, but
    // gets no row position.
    figure::PlaceInRow(self, panel->gameObject(), kPanelRows, std::size(kPanelRows));
    Vec3 at = self->transform.GetLocalPosition();
    Trace::Emit("character",
                {{"op", "panel"}, {"object", self->GetPath()}, {"position", {at.x, at.y}}});
}

void PlayerController::PickAbleItemsActivated(std::string Name) {
    // The arm switches to the picking pose before the name is known; an unlisted name switches it
    // straight back and leaves the pickers untouched.
    NormalPos->SetEnabled(false);
    PickingPos->SetEnabled(true);
    Item item = ItemFor(Name);
    if (item.index < 0) {
        PickingPos->SetEnabled(false);
        NormalPos->SetEnabled(true);
        return;
    }
    // The highest entry in the table is 27, so PickAbleItems needs 28 sprites to serve every
    // listed name.
    if (item.index >= static_cast<int>(PickAbleItems.size())) {
        Log::Error("PlayerController on " + gameObject()->GetPath() +
                   ": PickAbleItems has no entry " + std::to_string(item.index));
        return;
    }
    if (item.sound != 0)
        if (SoundManager* sound = SoundManager::Live()) sound->PlayObjectsSounds(item.sound);
    // The pencil shows the pickers' objects and leaves the images as they are.
    figure::ShowHeldItem(SitPicker.Get(), StandPicker.Get(), PickAbleItems[item.index],
                         Name == "Pencle");
}

void PlayerController::EntryAnimDestroy() {
    if (auto* animator = GetComponent<Animator>()) Destroy(animator);
}

// Sitting is tested on staying, not on entering, because a character usually reaches the chair
// while still carried. The calls go on during contact, so it sits down once the finger has let go.
void PlayerController::OnTriggerStay2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    Log::Info(o->name + " : " + o->tag);
    if (!o->CompareTag("Chair") || IsHeld() || inPanel) return;
    Log::Info("Hello");
    TempChair = o;
    other->SetEnabled(false);  // no other character takes this chair meanwhile
    if (DragAndDropTarvo* drag = TmpDrag.Get()) drag->IsSitOnChair = true;
    figure::Show(gameObject(), true);
    Vec3 chair = o->transform.GetPosition();
    // The seat height is added to the chair's position: a chair at y = 1.5 puts the character at
    // 2.2.
    transform()->SetPosition({chair.x, chair.y + kSeatHeight, chair.z});
    // Gravity and velocity go to zero so that the character does not fall from the seat.
    figure::Stop(gameObject());
    Trace::Emit("character",
                {{"op", "sit"}, {"object", gameObject()->GetPath()}, {"seat", o->name}});
}

// Does nothing unless a chair is remembered and the character is being carried outside the panel,
// so it can be called repeatedly.
void PlayerController::ChairColliderOn() {
    GameObject* chair = TempChair.Get();
    if (!chair || inPanel || !IsHeld()) return;
    Log::Info("Exit Chair : " + chair->name);
    if (auto* box = chair->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    // Clearing the reference makes a second call return early; the local pointer still supplies
    // the chair's name for the trace below.
    TempChair = nullptr;
    figure::Show(gameObject(), false);
    Trace::Emit("character",
                {{"op", "stand"}, {"object", gameObject()->GetPath()}, {"seat", chair->name}});
}

}  // namespace town
