// The standing character: its item table with sounds, the entrance figure, glasses by name,
// eating held food with its mouth sequence and one bite, the panel rows and the chair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/DragRig.h"
#include "game/characters/CharacterKit.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace town {
namespace {

using gametest::DragRig;
using gametest::kFrame;
using gametest::MakeStander;
using gametest::Zone;

// Runs n frames of fixed length, giving contacts, falls and drops time to take effect before a
// test looks at the result.
void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

// A room with a standing character at (2, 0) and a glasses spot up on a shelf.
struct StandingRig : DragRig {
    // Members are initialised in the order they are declared, so room must stay above spot, which
    // uses it as parent.
    GameObject* room = GameObject::Create("Room");
    GameObject* spot = GameObject::Create("GlassesSpot", room);
    PlayerController* adult = nullptr;

    // The name becomes the character's object name, which the controller's behaviour can depend
    // on: the entrance figure's test passes "EntryWomen" here.
    explicit StandingRig(const char* name = "Father") {
        spot->transform.SetPosition({-6, 3});
        adult = MakeStander(name, {2, 0}, room, spot);
        world.Step(kFrame);
    }
    // An object with a tag and a body touching the character now.
    GameObject* Touch(const char* name, const char* tag) {
        // The zone is centred on the character, so its 1 by 1 box lies wholly inside the 1 by 2
        // body box. The body has no gravity and stays there during the two frames that let the
        // contact be noticed.
        GameObject* o = Zone(name, tag, {2, 0}, room);
        o->AddComponent<Rigidbody2D>()->gravityScale = 0;
        Steps(world, 2);
        return o;
    }
};

TEST(PlayerControllerItems, EachNameShowsItsEntryAndPlaysItsSound) {
    struct Row {
        const char* name;
        int index;
        const char* clip;  // nullptr: silent
    };
    // Several names share an entry: "cokeBottle" to "cokeBottle3" and "cola" all give 18. A suffix
    // can change the result too: "Bag3" gives 6 but "Bag3_3" gives 27. Entry 3 is not reached by
    // any row.
    const Row rows[] = {
        {"Cash1", 0, nullptr},         {"Cash2", 1, nullptr},        {"Cash3", 2, nullptr},
        {"Bag1", 4, nullptr},          {"Bag2", 5, nullptr},         {"Bag3", 6, nullptr},
        {"Bag2_3", 6, nullptr},        {"CupPencle", 7, nullptr},    {"CupPencle2", 8, nullptr},
        {"CoffeeCup", 9, "Drink"},     {"CoffeeCup2", 10, "Drink"},  {"ChipsCan", 11, "Eat"},
        {"ChipsCan2", 12, "Eat"},      {"ChipsPacket", 13, "Eat"},   {"ChipsPacket2", 14, "Eat"},
        {"Juice", 15, "Drink"},        {"Juice2", 16, "Drink"},      {"WaterBottel", 17, "Drink"},
        {"cokeBottle", 18, "Drink"},   {"cokeBottle2", 18, "Drink"}, {"cokeBottle3", 18, "Drink"},
        {"cola", 18, "Drink"},         {"ChocoMilk", 19, "Drink"},   {"ChocoMilk_4", 19, "Drink"},
        {"ChocoMilk2_4", 19, "Drink"}, {"Milk", 20, "Drink"},        {"Milk_4", 20, "Drink"},
        {"Milk2_4", 20, "Drink"},      {"Can1", 21, "Drink"},        {"Can3_4", 21, "Drink"},
        {"Can4_4", 21, "Drink"},       {"Ticket", 21, "Drink"},      {"Can2", 22, "Drink"},
        {"Can1_4", 22, "Drink"},       {"Can2_4", 22, "Drink"},      {"JuiceGlass", 23, "Drink"},
        {"JuiceGlass2", 24, "Drink"},  {"Bag4", 25, nullptr},        {"Bag_3", 25, nullptr},
        {"Bag5", 26, nullptr},         {"Bag1_3", 26, nullptr},      {"Bag3_3", 27, nullptr},
    };
    StandingRig rig;
    PlayerController* p = rig.adult;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One rig serves all the rows, so the pickers are switched off first; otherwise an image
        // left enabled by the row before would satisfy the check below.
        p->StandPicker->SetEnabled(false);
        p->SitPicker->SetEnabled(false);
        // Made anew for this row and before the touch, so the sounds counted below belong to this
        // item alone.
        TraceRecorder trace;
        // Only "Bag1" has index 4, so it alone is touched with the tag "Bag"; the other rows use
        // "PickAbleItems".
        GameObject* item = rig.Touch(row.name, row.index == 4 ? "Bag" : "PickAbleItems");
        EXPECT_FALSE(item->activeSelf());
        EXPECT_FALSE(p->NormalPos->enabled());
        EXPECT_TRUE(p->PickingPos->enabled());
        for (Image* picker : {p->StandPicker.Get(), p->SitPicker.Get()}) {
            EXPECT_EQ(picker->sprite, p->PickAbleItems[row.index]);
            EXPECT_TRUE(picker->enabled());
        }
        auto audio = trace.Of("audio");
        if (row.clip) {
            // The size is asserted first because the next line reads element 0. It also catches a
            // sound played twice.
            ASSERT_EQ(audio.size(), 1u);
            EXPECT_EQ(audio[0]["clip"], row.clip);
        } else {
            EXPECT_TRUE(audio.empty());
        }
        Destroy(item);
    }
}

TEST(PlayerControllerItems, PencilShowsThePickerObjectsAndUnlistedNamesRestoreTheArm) {
    StandingRig rig;
    PlayerController* p = rig.adult;
    // MakeStander leaves the picker objects active, so they are switched off to show that the
    // pencil activates them. Their images are already disabled and stay so.
    p->StandPicker->gameObject()->SetActive(false);
    p->SitPicker->gameObject()->SetActive(false);
    GameObject* pencil = rig.Touch("Pencle", "PickAbleItems");
    EXPECT_FALSE(pencil->activeSelf());
    EXPECT_TRUE(p->StandPicker->gameObject()->activeSelf());
    // The pencil shares entry 8 with "CupPencle2" in the table above.
    EXPECT_EQ(p->StandPicker->sprite, p->PickAbleItems[8]);
    EXPECT_FALSE(p->StandPicker->enabled()) << "the image's own flag is left as it was";

    // Keeps the pencil's sprite to prove that an unlisted name lowers the arm but leaves the
    // picker's picture alone.
    Sprite held = p->StandPicker->sprite;
    GameObject* odd = rig.Touch("Banana", "PickAbleItems");
    EXPECT_FALSE(odd->activeSelf()) << "the item is hidden all the same";
    EXPECT_TRUE(p->NormalPos->enabled());
    EXPECT_FALSE(p->PickingPos->enabled());
    EXPECT_EQ(p->StandPicker->sprite, held);
}

TEST(PlayerControllerItems, TheEntranceFigureAndCharactersInThePanelTakeNothing) {
    {
        StandingRig rig("EntryWomen");
        GameObject* can = rig.Touch("Can2", "PickAbleItems");
        EXPECT_TRUE(can->activeSelf());
        EXPECT_TRUE(rig.adult->NormalPos->enabled());
    }
    {
        StandingRig rig;
        // Set after the rig is built, since MakeStander sets inPanel to false. The default name
        // takes items when outside, so the flag alone explains the refusal.
        rig.adult->inPanel = true;
        GameObject* can = rig.Touch("Can2", "PickAbleItems");
        EXPECT_TRUE(can->activeSelf());
    }
}

TEST(PlayerControllerGlasses, OnlyCapitalLNamesMatchAndOnlyAMatchShows) {
    struct Row {
        const char* name;
        int entry;  // -1: not matched
    };
    // The digit counts from 1 and the list from 0: "GLasses3" gives entry 2. With 8 sprites
    // "GLasses9" has no entry, "GLasses" has no digit, and "Glasses3" fails on its small l.
    const Row rows[] = {{"GLasses3", 2},  {"GLasses1", 0},  {"GLasses8", 7},
                        {"Glasses3", -1}, {"GLasses9", -1}, {"GLasses", -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh rig per row, because glasses put on by a matching row would stay on and spoil
        // the unmatched rows.
        StandingRig rig;
        PlayerController* p = rig.adult;
        Sprite before = p->GlassesStand->sprite;
        TraceRecorder trace;
        // Carried onto the character: the finger lets go and the pair goes to the spot.
        GameObject* pair = DragRig::Pickable(row.name, {-2, 2}, {0.6f, 0.3f}, "Glasses");
        rig.world.Step(kFrame);
        // The pair starts clear of the character, whose box spans x 1.5 to 2.5 and y -1 to 1. The
        // slide ends at (2, 0.5), inside it, so contact happens during the drag.
        rig.finger.Press({-2, 2});
        rig.finger.Slide({-2, 2}, {2, 0.5f}, 8);
        // The finger let go of the pair (and, still down, picks what lies under it now).
        EXPECT_NE(rig.drag->draggedObject.Get(), pair);
        EXPECT_EQ(p->RandPosForGlasses, 0);
        // An unlisted pair shows nothing new (no empty frame where no glasses were worn).
        EXPECT_EQ(p->GlassesStand->enabled(), row.entry >= 0);
        EXPECT_EQ(p->GlassesSit->enabled(), row.entry >= 0);
        // An unmatched pair must leave the sprite as it was before, not merely keep the image
        // disabled.
        Sprite expected = row.entry < 0 ? before : p->Glasses[row.entry];
        EXPECT_EQ(p->GlassesStand->sprite, expected);
        EXPECT_EQ(p->GlassesSit->sprite, expected);
        bool notMatched = false;
        for (auto& e : trace.Of("log")) notMatched |= e["text"] == "Glasses Not Matched";
        EXPECT_EQ(notMatched, row.entry < 0);
        // The spot is at x -6. The pair goes there whether or not its name matched, and must end
        // up solid and simulated so it can be picked up again.
        EXPECT_NEAR(pair->transform.GetPosition().x, -6, 0.1f);
        EXPECT_FALSE(pair->GetComponent<BoxCollider2D>()->isTrigger);
        EXPECT_TRUE(pair->GetComponent<Rigidbody2D>()->simulated);
        rig.finger.Release({2, 0.5f});
    }
}

// A food with its bite animation: the state is named after the food's tag.
GameObject* Food(const char* name, const char* tag, Vec2 at) {
    GameObject* food = DragRig::Pickable(name, at, {0.8f, 0.8f}, tag);
    auto* image = food->AddComponent<Image>();
    image->sprite = Assets::FindSprite("cookie");
    // The tag is spliced between two raw strings to name the second state. That state runs 0.9
    // long and changes the sprite at 0.3 and 0.6; "Idle" is listed first and has no clip.
    auto controller = AnimatorController::Parse(Json::parse(R"({"states": [{"name": "Idle"},
            {"name": ")" + std::string(tag) + R"(", "clip": {"length": 0.9, "tracks": [
              {"property": "sprite", "component": "Image",
               "keys": [[0, "cookie"], [0.3, "cookie_bite1"], [0.6, "cookie_bite2"]]}]}}]})"),
                                                name, "test food");
    EXPECT_TRUE(controller.ok());
    food->AddComponent<Animator>()->SetController(*controller);
    return food;
}

TEST(PlayerControllerFood, HeldFoodIsEatenWithThreeChewsAndOneBite) {
    StandingRig rig;
    PlayerController* p = rig.adult;
    GameObject* food = Food("Cookie", "Eatable3Parts", {-2, 2});
    // The kit gives the lips the same sprite as Eating. Starting from Normal makes the first
    // recorded change a real opening of the mouth.
    p->StandLips->sprite = p->SitLips->sprite = p->Normal;
    rig.world.Step(kFrame);
    rig.finger.Press({-2, 2});
    TraceRecorder trace;
    // Carry the food to the mouth and keep holding it: record every mouth change.
    std::vector<std::string> mouths;
    double eatenAt = -1, goneAt = -1;
    for (int i = 0; i < 120; ++i) {
        // The first 8 frames move in equal steps of (0.5, -0.1875), from (-1.5, 1.8125) at i = 0
        // to (2, 0.5) at i = 7. The remaining 112 hold still at the mouth.
        Vec2 at = i < 8 ? Vec2{-2, 2} + (Vec2{2, 0.5f} - Vec2{-2, 2}) * (float(i + 1) / 8)
                        : Vec2{2, 0.5f};
        rig.finger.Move(at);
        std::string mouth = p->StandLips->sprite.name();
        EXPECT_EQ(mouth, p->SitLips->sprite.name());
        // Only changes are stored, so a mouth held open for many frames counts once and the list
        // does not depend on frame counts.
        if (mouths.empty() || mouths.back() != mouth) mouths.push_back(mouth);
        // The -1 marks a time not yet seen, so only the first frame in the eating state is kept;
        // the same goes for the food's disappearance.
        if (eatenAt < 0 && food->GetComponent<Animator>()->IsInState("Eatable3Parts"))
            eatenAt = rig.world.time();
        if (goneAt < 0 && !food->activeSelf()) goneAt = rig.world.time();
    }
    const std::string eating = "char_boy_lips", normal = "char_boy_lips_closed";
    EXPECT_EQ(mouths,
              (std::vector<std::string>{normal, eating, normal, eating, normal, eating, normal}));
    int bites = 0;
    // The comparison adds 1 for an "Eat" clip and 0 for others, so other sounds do not disturb the
    // count.
    for (auto& e : trace.Of("audio")) bites += e["clip"] == "Eat";
    EXPECT_EQ(bites, 1);
    ASSERT_GT(eatenAt, 0);
    // The food goes a little after its 0.9 clip ends. The tolerance accepts 0.96 to 1.02; a goneAt
    // still at -1 would give a negative difference and fail.
    EXPECT_NEAR(goneAt - eatenAt, 0.99, 0.03);
    EXPECT_FALSE(food->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(food->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(rig.drag->draggedObject.Get(), food) << "the finger still holds it";
    rig.finger.Release({2, 0.5f});
}

TEST(PlayerControllerFood, FoodIsEatenOnlyWhileHeldAndOutsideThePanel) {
    {
        StandingRig rig;
        // The food lies right on the character with no finger down, so contact alone must not
        // start the meal. An enabled collider is the sign, since eating switches it off.
        GameObject* food = Food("Cookie", "Eatable3Parts", {2, 0});
        Steps(rig.world, 3);
        EXPECT_TRUE(food->GetComponent<BoxCollider2D>()->enabled()) << "lying there: not eaten";
    }
    {
        StandingRig rig;
        rig.adult->inPanel = true;
        GameObject* food = Food("Cookie", "Eatable2Parts", {-2, 2});
        rig.world.Step(kFrame);
        rig.finger.Press({-2, 2});
        rig.finger.Slide({-2, 2}, {2, 0.3f}, 8);
        EXPECT_TRUE(food->GetComponent<BoxCollider2D>()->enabled()) << "in the panel: not eaten";
        rig.finger.Release({2, 0.3f});
    }
}

TEST(PlayerControllerPanel, CarriedIntoTheParentsGroupItStandsAtYThirtySix) {
    struct Group {
        const char* name;
        int xMin, xMaxExclusive;
        float y;
    };
    // The x range excludes its upper bound, as Random::Range does for whole numbers, and y is
    // fixed per group. These are local units of the group.
    const Group groups[] = {
        {"Baby", -350, 329, -26}, {"Adults", -386, 321, 0}, {"Parents", -396, 410, 36}};
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        StandingRig rig;
        GameObject* k = rig.adult->gameObject();
        GameObject* group = GameObject::Create(g.name, GameObject::Create("Content"));
        group->transform.SetPosition({0, -3});
        // At this scale the 200 by 100 area below covers 2 by 1 in the world, from x -6 to -4. A
        // local y of 36 is likewise only 0.36 above the group.
        group->transform.SetLocalScale({0.01f, 0.01f, 1});
        Zone("Area", "CharacterPanel", {-5, -3}, group, {200, 100});
        // The sitting figure is shown beforehand so the checks at the end prove that entering the
        // panel switches back to standing.
        k->transform.GetChild(0)->gameObject()->SetActive(false);
        k->transform.GetChild(1)->gameObject()->SetActive(true);
        rig.finger.Press({2, 0});
        rig.finger.Slide({2, 0}, {-1, 0}, 4);
        // Seeding, drawing and seeding again makes the controller's next draw repeat the expected
        // value. It works only if that draw is the first one after the second seeding, so the
        // pick-up slide is done before this point.
        Random::Seed(5);
        int expectedX = Random::Range(g.xMin, g.xMaxExclusive);
        Random::Seed(5);
        rig.finger.Slide({-1, 0}, {-5, -3}, 8);
        ASSERT_TRUE(rig.adult->inPanel);
        EXPECT_EQ(k->transform.GetParent(), &group->transform);
        EXPECT_FLOAT_EQ(k->transform.GetLocalPosition().x, float(expectedX));
        EXPECT_FLOAT_EQ(k->transform.GetLocalPosition().y, g.y);
        EXPECT_TRUE(k->transform.GetChild(0)->gameObject()->activeSelf());
        EXPECT_FALSE(k->transform.GetChild(1)->gameObject()->activeSelf());
        rig.finger.Release({-5, -3});
    }
}

TEST(PlayerControllerChair, DroppedOnAChairItSitsAboveItUntilCarriedAway) {
    StandingRig rig;
    DragRig::Floor(-2);
    PlayerController* p = rig.adult;
    // The chair's box spans x -4.5 to -1.5 and y -1.5 to -0.5, wide enough for a second character
    // to be dropped on it beside the first.
    GameObject* chair = Zone("Chair_Kitchen", "Chair", {-3, -1}, rig.room, {3, 1});
    auto* other = MakeStander("Mother", {5, 0}, rig.room, rig.spot);
    rig.world.Step(kFrame);
    rig.Carry({2, 0}, {-3, -0.8f});
    Steps(rig.world, 3);
    GameObject* k = p->gameObject();
    EXPECT_EQ(p->TempChair.Get(), chair);
    EXPECT_NEAR(k->transform.GetPosition().x, -3, 1e-3);
    // The seat height is 0.7 above the chair's centre: -1 + 0.7 = -0.3.
    EXPECT_NEAR(k->transform.GetPosition().y, -1 + 0.7f, 1e-3);
    // The chair's collider is off while it is occupied and must come back on later, or the next
    // character could not sit.
    EXPECT_FALSE(chair->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(k->transform.GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(rig.drag->IsSitOnChair);
    // Another character dropped on the chair (beside the first) does not sit while the
    // chair is taken; it lands on the floor below.
    rig.Carry({5, 0}, {-1.9f, -0.8f});
    // The longer wait lets the dropped character fall to the floor. It was released at x -1.9,
    // inside the chair's width, so only the occupied chair keeps it from sitting.
    Steps(rig.world, 60);
    EXPECT_EQ(other->TempChair.Get(), nullptr);
    // Takes the second character from low on its body, at an x outside the seated one's box, and
    // parks it at (5, -1), where the last carry picks it up.
    rig.Carry({-1.9f, -1.6f}, {5, -1});
    Steps(rig.world, 60);
    // Carried away, the first stands up and the chair takes the next one.
    rig.Carry({-3, 0.4f}, {2, 0});
    Steps(rig.world, 60);
    EXPECT_EQ(p->TempChair.Get(), nullptr);
    EXPECT_TRUE(k->transform.GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(k->transform.GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(chair->GetComponent<BoxCollider2D>()->enabled());
    // The same drop point that seated the first character now seats the second, which shows the
    // chair was fully released.
    rig.Carry({5, -1}, {-3, -0.8f});
    Steps(rig.world, 3);
    EXPECT_EQ(other->TempChair.Get(), chair);
}

}  // namespace
}  // namespace town
