/*
 * Turns contacts with a character's face into eating, drinking and wearing things. The contact
 * handlers pass to Enter and Exit, which sort the other object by its tag and ask the drag
 * controller found in Start what the finger holds. Food starts a chewing routine, kept in eating_
 * so that a new touch or the food's leaving can stop it halfway. A drink is passed to the glass's
 * own component, while glasses and hats are parked at a random spot and shown on both the sitting
 * and the standing figure by name.
 */
#include "characters/PlayerEatingController.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "characters/PlayerSittingController.h"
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

TOWN_REGISTER(PlayerEatingController)

namespace {

// Names of glasses objects and the Glasses entry each one wears. Some animal and
// chocolate figures of other places wear glasses of their own through the same table.
constexpr std::pair<std::string_view, int> kGlasses[] = {
    {"Glasses4", 0}, {"LionFemale", 0}, {"Chocni", 0},   {"Chocni4", 0},  {"Glasses3", 1},
    {"Monkey", 1},   {"Chocni2", 1},    {"Chocni3", 1},  {"Glasses2", 2}, {"LionMale_Spin", 2},
    {"Glasses1", 3}, {"Glasses5", 4},   {"Glasses6", 5},
};

// Hats are listed in the opposite order of their names.
constexpr std::pair<std::string_view, int> kHats[] = {
    {"Hat1", 3}, {"Hat2", 2}, {"Hat3", 1}, {"Hat4", 0}};

// Works for both tables and wants the exact name: "Monkey" gives 1 among the glasses, "Hat1" gives
// 3 among the hats.
int Lookup(const auto& table, const std::string& name) {
    for (auto& [n, index] : table)
        if (n == name) return index;
    return -1;
}

// Reports the first fault found. The pairs hold references, so the lists are looked at in place
// and not copied.
Status CheckFace(const PlayerEatingController& p) {
    const std::pair<const Ref<Image>&, const char*> images[] = {
        {p.StandLips, "StandLips"},       {p.SitLips, "SitLips"}, {p.GlassesSit, "GlassesSit"},
        {p.GlassesStand, "GlassesStand"}, {p.hatSit, "hatSit"},   {p.hatStand, "hatStand"}};
    for (auto& [image, name] : images)
        if (!image) return Error{std::string(name) + " is not set"};
    const std::pair<const std::vector<Ref<GameObject>>&, const char*> spots[] = {
        {p.GlassesPositions, "GlassesPositions"}, {p.hatPositions, "hatPositions"}};
    for (auto& [list, name] : spots) {
        if (list.empty())
            return Error{std::string(name) + " is empty: put-on items are sent to a random one"};
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i])
                return Error{std::string(name) + "[" + std::to_string(i) + "] is not set"};
    }
    // The least sizes are the highest table index plus one: 5 + 1 for the glasses, 3 + 1 for the
    // hats. A new table row with a higher index must raise them.
    if (p.Glasses.size() < 6) return Error{"Glasses needs entries 0 to 5, by the glasses table"};
    if (p.hats.size() < 4) return Error{"hats needs entries 0 to 3, by the hat table"};
    return {};
}

// Does nothing while no SoundManager is live, so the face works without sound.
void PlaySound(int number) {
    if (SoundManager* sound = SoundManager::Live()) sound->PlayObjectsSounds(number);
}

}  // namespace

void PlayerEatingController::Describe(ClassBuilder<PlayerEatingController>& c) {
    c.Field("Normal", &PlayerEatingController::Normal)
        .Field("Eating", &PlayerEatingController::Eating)
        .Field("StandLips", &PlayerEatingController::StandLips)
        .Field("SitLips", &PlayerEatingController::SitLips)
        .Field("GlassesSit", &PlayerEatingController::GlassesSit)
        .Field("GlassesStand", &PlayerEatingController::GlassesStand)
        .Field("Glasses", &PlayerEatingController::Glasses)
        .Field("GlassesPositions", &PlayerEatingController::GlassesPositions)
        .Field("hatSit", &PlayerEatingController::hatSit)
        .Field("hatStand", &PlayerEatingController::hatStand)
        .Field("hats", &PlayerEatingController::hats)
        .Field("hatPositions", &PlayerEatingController::hatPositions)
        .Field("RandPosForGlasses", &PlayerEatingController::RandPosForGlasses)
        .Field("RandPosForHats", &PlayerEatingController::RandPosForHats)
        .Field("TmpDrag", &PlayerEatingController::TmpDrag);
    // PlayerSittingController looks up "DisableGlasses" by this text when a character returns to
    // the babies' row; renaming it here alone would leave the glasses on.
    c.Op("GlassesActivate", &PlayerEatingController::GlassesActivate)
        .Op("HatsActivate", &PlayerEatingController::HatsActivate)
        .Op("DisableGlasses", &PlayerEatingController::DisableGlasses);
    c.Validate(CheckFace);
}

int PlayerEatingController::GlassesIndex(const std::string& name) {
    return Lookup(kGlasses, name);
}

int PlayerEatingController::HatIndex(const std::string& name) {
    return Lookup(kHats, name);
}

void PlayerEatingController::Start() {
    TmpDrag = FindObjectOfType<DragAndDropTarvo>();
    TmpDrag.SetLabel("TmpDrag");
}

// A face with no PlayerSittingController on itself or above counts as outside the panel and
// therefore reacts.
bool PlayerEatingController::InPanel() const {
    auto* character = GetComponentInParent<PlayerSittingController>();
    return character && character->inPanel;
}

// Looks at the tag of the held object, not at whether it is the one touching the face. Enter and
// Exit check the tag of the touching object themselves.
bool PlayerEatingController::HeldWithTag(std::string_view tag) const {
    DragAndDropTarvo* drag = TmpDrag.Get();
    GameObject* held = drag ? drag->draggedObject.Get() : nullptr;
    return held && held != gameObject() && held->CompareTag(tag);
}

// Keeps a character that is carried across glasses or hats lying about from putting them on.
bool PlayerEatingController::CharacterCarried() const {
    DragAndDropTarvo* drag = TmpDrag.Get();
    GameObject* held = drag ? drag->draggedObject.Get() : nullptr;
    if (!held) return false;
    // The face may sit deeper than right under the character's root: any carried ancestor
    // carries the face along.
    for (const Transform* t = transform()->GetParent(); t; t = t->GetParent())
        if (t->gameObject() == held) return true;
    return false;
}

// What Enter throws, such as for food without an Animator or a picture list that is too short,
// ends here as a log entry.
void PlayerEatingController::OnTriggerEnter2D(Collider2D* other) {
    try {
        Enter(other);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void PlayerEatingController::OnTriggerExit2D(Collider2D* other) {
    try {
        Exit(other);
    } catch (const std::exception& e) {
        Log::Info(e.what());
    }
}

void PlayerEatingController::Enter(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (InPanel()) return;
    // Food and drinks count only while the finger holds food or a drink.
    if (o->CompareTag("CanEat") && HeldWithTag("CanEat")) {
        PlaySound(kBiteSound);
        auto* animator = o->GetComponent<Animator>();
        // Thrown after the bite sound but before the chewing starts, so the mouth stays as it was.
        if (!animator) throw std::runtime_error("the food " + o->GetPath() + " has no Animator");
        // The food's animation runs just while it is held against the face; Exit switches it off
        // again.
        animator->SetEnabled(true);
        StartChewing();
        Trace::Emit("face",
                    {{"op", "eat"}, {"object", gameObject()->GetPath()}, {"food", o->name}});
    }
    if (o->CompareTag("Drink") && HeldWithTag("Drink")) {
        PlaySound(kDrinkSound);
        Drink(o);
    }
    if (o->CompareTag("Glasses") && !CharacterCarried())
        PutOn(o, GlassesPositions, RandPosForGlasses, "GlassesPositions");
    if (o->CompareTag("Hats") && !CharacterCarried())
        PutOn(o, hatPositions, RandPosForHats, "hatPositions");
}

void PlayerEatingController::Exit(Collider2D* other) {
    GameObject* o = other->gameObject();
    // If the finger has let go of the food by now, leaving changes nothing here and the chewing
    // routine runs to its own end.
    if (!o->CompareTag("CanEat") || !HeldWithTag("CanEat") || InPanel()) return;
    // The food stays as far eaten as it got.
    if (auto* animator = o->GetComponent<Animator>()) animator->SetEnabled(false);
    // Stopped before the mouth is closed, or a later step of the routine would open it again.
    // Closing it is needed because the stop may fall in an open step.
    StopChewing();
    SetMouths(Normal);
    if (SoundManager* sound = SoundManager::Live()) sound->StopSound();
}

void PlayerEatingController::StartChewing() {
    StopChewing();  // a second touch starts the chewing again from its first step
    eating_ = StartRoutine(Chew());
}

// A stopped routine does not reach the line in Chew that clears the handle, so it is cleared here.
// Calling this with no chewing under way is harmless.
void PlayerEatingController::StopChewing() {
    if (eating_) StopRoutine(eating_);
    eating_ = {};
}

// Wraps EatingAnim to empty the handle once the animation has run out; otherwise isChewing would
// stay true.
Routine PlayerEatingController::Chew() {
    co_await EatingAnim();
    eating_ = {};
}

void PlayerEatingController::Drink(GameObject* glass) {
    // The glass component belongs to the kitchen; a drink without it only sounds.
    Component* cup = glass->GetComponent(kGlassType);
    if (!cup) return;
    // The operation is found by name, so its argument type is checked before a number is handed to
    // it.
    const OpInfo* op = cup->GetType().FindOp("ChangeSprite");
    if (!op || op->argument != ValueType::Int) {
        Log::Error(std::string(kGlassType) + " on " + glass->GetPath() +
                   " has no operation ChangeSprite taking a number");
        return;
    }
    op->call(cup, Value::Int(kEmptyGlassSprite));
}

void PlayerEatingController::PutOn(GameObject* o, const std::vector<Ref<GameObject>>& spots,
                                   int& drawn, const char* listName) {
    if (spots.empty())
        throw std::runtime_error("PlayerEatingController on " + gameObject()->GetPath() + ": " +
                                 listName + " is empty");
    // The drawn number is left in the caller's field, RandPosForGlasses or RandPosForHats, and
    // picks the spot below.
    drawn = Random::Range(0, static_cast<int>(spots.size()));
    if (DragAndDropTarvo* drag = TmpDrag.Get()) drag->TakeOver(o);  // let go
    auto* body = o->GetComponent<Rigidbody2D>();
    // Taken out of the physics while it is repositioned. An item without a Rigidbody2D is simply
    // moved.
    if (body) body->SetSimulated(false);
    if (GameObject* spot = spots[drawn].Get()) {
        // The spot is beside the face: for a character at the edge of the screen it lies
        // past the edge, and the item parked there would be out of the child's reach.
        Vec3 at = spot->transform.GetPosition();
        if (DragAndDropTarvo* drag = TmpDrag.Get()) {
            // Only x and y are corrected; the depth stays that of the spot.
            Vec2 kept = drag->KeepOnScreen(o, at.xy());
            at.x = kept.x;
            at.y = kept.y;
        }
        o->transform.SetPosition(at);
    }
    if (o->CompareTag("Hats"))
        HatsActivate(o->name);
    else
        GlassesActivate(o->name);
    if (body) body->SetSimulated(true);
}

// Dresses both figures, so the glasses are there whichever one is shown. An unlisted name returns
// before the images are touched, so a pair already worn stays on.
void PlayerEatingController::GlassesActivate(std::string GlassesName) {
    int index = GlassesIndex(GlassesName);
    if (index < 0) {
        // An unlisted pair has no picture here: show nothing rather than an empty frame.
        Log::Info("Glasses Not Matched");
        return;
    } else if (index >= static_cast<int>(Glasses.size())) {
        throw std::runtime_error("PlayerEatingController on " + gameObject()->GetPath() +
                                 ": Glasses has no entry " + std::to_string(index));
    } else {
        GlassesSit->sprite = Glasses[index];
        GlassesStand->sprite = Glasses[index];
    }
    // Enabling undoes an earlier DisableGlasses. The size is taken after the sprite is set, since
    // it depends on the new picture.
    for (Image* image : {GlassesSit.Get(), GlassesStand.Get()}) {
        image->SetEnabled(true);
        image->SetNativeSize();
    }
    Trace::Emit("face",
                {{"op", "glasses"}, {"object", gameObject()->GetPath()}, {"name", GlassesName}});
}

// Same course as GlassesActivate with the hat table: "Hat4" puts hats[0] on both figures.
void PlayerEatingController::HatsActivate(std::string hatName) {
    int index = HatIndex(hatName);
    if (index < 0) {
        // An unlisted pair has no picture here: show nothing rather than an empty frame.
        Log::Info("Hat Not Matched");
        return;
    } else if (index >= static_cast<int>(hats.size())) {
        throw std::runtime_error("PlayerEatingController on " + gameObject()->GetPath() +
                                 ": hats has no entry " + std::to_string(index));
    } else {
        hatSit->sprite = hats[index];
        hatStand->sprite = hats[index];
    }
    for (Image* image : {hatSit.Get(), hatStand.Get()}) {
        image->SetEnabled(true);
        image->SetNativeSize();
    }
    Trace::Emit("face", {{"op", "hat"}, {"object", gameObject()->GetPath()}, {"name", hatName}});
}

// Hides the images but keeps their sprites, and leaves a hat on. Images that are not set are
// passed over.
void PlayerEatingController::DisableGlasses() {
    if (Image* g = GlassesSit.Get()) g->SetEnabled(false);
    if (Image* g = GlassesStand.Get()) g->SetEnabled(false);
}

void PlayerEatingController::SetMouths(const Sprite& mouth) {
    if (Image* lips = StandLips.Get()) lips->sprite = mouth;
    if (Image* lips = SitLips.Get()) lips->sprite = mouth;
}

// The mouth opens at 0, 0.4 and 0.8 seconds and closes at 0.2, 0.6 and 0.9, so a full run ends
// closed. The bite sound at 0.2 comes on top of the one Enter plays at the touch.
Routine PlayerEatingController::EatingAnim() {
    SetMouths(Eating);
    co_await WaitForSeconds(0.2f);
    SetMouths(Normal);
    PlaySound(kBiteSound);
    co_await WaitForSeconds(0.2f);
    SetMouths(Eating);
    co_await WaitForSeconds(0.2f);
    SetMouths(Normal);
    co_await WaitForSeconds(0.2f);
    SetMouths(Eating);
    co_await WaitForSeconds(0.1f);
    SetMouths(Normal);
    // Holds the routine for one more frame after the mouth has closed, so isChewing is still true
    // during it.
    co_await NextFrame();
}

Json PlayerEatingController::DumpState() const {
    Json j = Component::DumpState();
    j["chewing"] = isChewing();
    return j;
}

}  // namespace town
