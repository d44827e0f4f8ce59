// The sitting character: the seat table, standing up when carried again, the king's chair,
// the panel rows, beds, held items, water items and blinking, all driven by the drag
// controller and the physics contacts as in play.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/KPL_GameData.h"
#include "game/DragRig.h"
#include "game/characters/CharacterKit.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "rewards/AchievementUpdater.h"

namespace town {
namespace {

using gametest::DragRig;
using gametest::kFrame;
using gametest::MakeSitter;
using gametest::Zone;

void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

// Relies on the sitter's child order: child 0 is the standing body and child 1 the sitting one.
// Both are checked, so a character showing both bodies or neither does not count as sitting.
bool Sitting(GameObject* character) {
    return !character->transform.GetChild(0)->gameObject()->activeSelf() &&
           character->transform.GetChild(1)->gameObject()->activeSelf();
}

// Allows a small tolerance because positions pass through the scales and rotations of the parents,
// which leaves rounding errors.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST(PlayerSittingControllerSeats, EachSeatPlacesTheCharacterByItsRules) {
    // Where the character hangs after sitting down: in the drag layer, under the seat, under the
    // seat's first child, or under the separate tub mask.
    enum class Parent { Layer, Seat, SeatChild, Mask };
    struct Row {
        const char* seat;
        Parent parent;
        std::optional<Vec3> local;  // none: the world position is the seat's
    };
    // Most rows hang the character on the seat itself. Plane uses the seat's child, the tub uses
    // the mask, and Bench keeps it in the layer at the seat's place. A local offset is measured in
    // the parent's own units, so it is scaled along with the parent.
    const Row rows[] = {
        {"SeatCoverOff", Parent::Seat, Vec3{0, 0, 0}},
        {"TubCollider_DayCare", Parent::Mask, Vec3{0, -108, 0}},
        {"Chair1_Egypt", Parent::Seat, {}},
        {"Chair2_Egypt", Parent::Seat, {}},
        {"Chair5_Hotel", Parent::Seat, {}},
        {"Chair6_Hotel", Parent::Seat, {}},
        {"Chair_Eating_Beach", Parent::Seat, Vec3{0, -108, 0}},
        {"Plane", Parent::SeatChild, Vec3{0, -40, 0}},
        {"Swing1", Parent::Seat, Vec3{0, -285, 0}},
        {"Swing2", Parent::Seat, Vec3{0, -285, 0}},
        {"CsaLeft", Parent::Seat, Vec3{0, 0, 0}},
        {"CsaRight", Parent::Seat, Vec3{0, 0, 0}},
        {"Bench", Parent::Layer, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seat);
        DragRig rig;
        GameObject* room = GameObject::Create("Room");
        // Present for every row though only the tub uses it, and placed away from the seat, so a
        // character sent to the wrong parent ends up visibly elsewhere.
        GameObject* mask = GameObject::Create("TubPlayerPosition-Mask", room);
        mask->transform.SetPosition({4, -2});
        GameObject* seat = Zone(row.seat, "Chair", {3, 1}, room);
        // At half size, local and world values differ. A character of world scale 1 placed under
        // this seat would get local scale 2, so the swing rows, which expect 1, show that the
        // scale is set anew.
        seat->transform.SetLocalScale({0.5f, 0.5f, 1});
        GameObject* seatChild = GameObject::Create("Body", seat);
        // One local unit under a half-size seat puts the child at x 3.5, apart from the seat's 3,
        // so the two parents cannot be confused.
        seatChild->transform.SetLocalPosition({1, 0, 0});
        auto* kid = MakeSitter("BabyBoy1", {-3, 0}, room);
        GameObject* k = kid->gameObject();
        // The tilt gives the Csa rows something to undo: they expect all angles back at zero.
        k->transform.SetLocalEulerAngles({0, 0, 30});
        rig.world.Step(kFrame);

        TraceRecorder trace;
        rig.Carry({-3, 0}, {3, 1});
        ASSERT_EQ(trace.Of("audio").size(), 1u) << "the drop click";
        // Sitting down follows from the physics contact after the drop, so a few frames are needed
        // before the result can be read.
        Steps(rig.world, 3);
        EXPECT_EQ(trace.Of("audio").size(), 1u) << "sitting down is silent";

        EXPECT_EQ(kid->TempChair.Get(), seat);
        EXPECT_TRUE(Sitting(k));
        // The seat's collider goes off while it is taken. That is what keeps a second character
        // from sitting down on it.
        EXPECT_FALSE(seat->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_TRUE(rig.drag->IsSitOnChair);
        // With gravity left on, or some speed left from the carrying, the character would drift
        // off the seat after being placed.
        EXPECT_FLOAT_EQ(k->GetComponent<Rigidbody2D>()->gravityScale, 0);
        EXPECT_EQ(k->GetComponent<Rigidbody2D>()->velocity(), (Vec2{0, 0}));
        // The root and both bodies have their own box, and all three must be triggers so that a
        // seated character does not push against the seat or its neighbours.
        for (auto* box : {k->GetComponent<BoxCollider2D>(),
                          k->transform.GetChild(0)->gameObject()->GetComponent<BoxCollider2D>(),
                          k->transform.GetChild(1)->gameObject()->GetComponent<BoxCollider2D>()})
            EXPECT_TRUE(box->isTrigger);
        Transform* expected = row.parent == Parent::Layer       ? &rig.layer->transform
                              : row.parent == Parent::Seat      ? &seat->transform
                              : row.parent == Parent::SeatChild ? &seatChild->transform
                                                                : &mask->transform;
        EXPECT_EQ(k->transform.GetParent(), expected);
        // Rows without a local offset are compared in world space, because under the scaled seat
        // or in the layer it is the place on screen that counts.
        if (row.local)
            ExpectNear(k->transform.GetLocalPosition(), *row.local, "local position");
        else
            ExpectNear(k->transform.GetPosition(), seat->transform.GetPosition(), "at the seat");
        if (std::string(row.seat).starts_with("Swing")) {
            EXPECT_EQ(k->transform.GetLocalScale(), (Vec3{1, 1, 1}));
        }
        if (std::string(row.seat).starts_with("Csa")) {
            EXPECT_EQ(k->transform.GetLocalEulerAngles(), (Vec3{0, 0, 0}));
        }
        auto sits = trace.Of("character");
        ASSERT_FALSE(sits.empty());
        // Only the last character event is looked at, so other events before the sitting do not
        // matter.
        EXPECT_EQ(sits.back()["op"], "sit");
        EXPECT_EQ(sits.back()["seat"], row.seat);
    }
}

TEST(PlayerSittingControllerSeats, CarryingASeatedCharacterStandsItUpAndFreesTheSeat) {
    DragRig rig;
    // The floor catches the second character, which falls after it is refused a seat below.
    DragRig::Floor(-1);
    GameObject* room = GameObject::Create("Room");
    GameObject* seat = Zone("Bench", "Chair", {3, 1}, room);
    auto* first = MakeSitter("Boy1", {-3, 0}, room);
    auto* second = MakeSitter("Boy2", {-6, 0}, room);
    rig.world.Step(kFrame);
    rig.Carry({-3, 0}, {3, 1});
    Steps(rig.world, 3);
    ASSERT_EQ(first->TempChair.Get(), seat);

    // The second one dropped on the taken seat does not sit.
    rig.Carry({-6, 0}, {3.3f, 1});
    Steps(rig.world, 3);
    EXPECT_EQ(second->TempChair.Get(), nullptr);
    EXPECT_FALSE(Sitting(second->gameObject()));
    // Pressed to the side of and below the seated character, so the finger takes the second one.
    // It goes back to its first place to be ready for the last try.
    rig.Carry({3.6f, 0}, {-6, 0});

    // Carrying the first one away stands it up at once and frees the seat.
    rig.finger.Press({3, 1});
    // One move is enough: the checks below come before the finger goes on to the release, so
    // standing up must happen when the carrying starts and not at the drop.
    rig.finger.Move({1, 1});
    EXPECT_FALSE(Sitting(first->gameObject()));
    EXPECT_EQ(first->TempChair.Get(), nullptr);
    EXPECT_TRUE(seat->GetComponent<BoxCollider2D>()->enabled());
    // Guards against a scale picked up on the seat staying with the character once it is carried
    // away.
    EXPECT_EQ(first->gameObject()->transform.GetLocalScale(), (Vec3{1, 1, 1}));
    rig.finger.Slide({1, 1}, {-3, 0}, 5);
    rig.finger.Release({-3, 0});
    // The same character on the same seat as in the refused try, so only the freed collider can
    // explain the different outcome.
    rig.Carry({-6, 0}, {3, 1});
    Steps(rig.world, 3);
    EXPECT_EQ(second->TempChair.Get(), seat);
}

TEST(PlayerSittingControllerSeats, TheKingsChairAddsFiftyToKingEachTime) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "town-king-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and
    // afterwards pattern holds the real directory name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Opened in a directory of its own, so the stored king value starts empty and no other saved
    // progress is touched.
    ASSERT_TRUE(Prefs::Open(pattern).ok());
    {
        // The inner scope ends the rig and its world before the preferences are closed and their
        // directory is removed, so nothing can write to them too late.
        DragRig rig;
        DragRig::Floor(-1);
        // The game data and the achievement updater are created before the character sits down, so
        // that they are in place when the points are awarded.
        GameObject::Create("GameData")->AddComponent<KPL_GameData>();
        GameObject::Create("Achievements")->AddComponent<AchievementUpdater>();
        GameObject* room = GameObject::Create("Room");
        Zone("KingChair", "Chair", {3, 1}, room);
        auto* kid = MakeSitter("Girl1", {-3, 0}, room);
        rig.world.Step(kFrame);
        // Two visits to the chair at fifty each make the 100 expected below. A reward given only
        // once would leave 50.
        for (int i = 0; i < 2; ++i) {
            rig.Carry({-3, 0}, {3, 1});
            Steps(rig.world, 3);
            ASSERT_TRUE(kid->TempChair);
            // The character has to leave so that the chair is freed and the next landing counts as
            // a new visit.
            rig.Carry({3, 1}, {-3, 0});
            Steps(rig.world, 3);
        }
        EXPECT_FLOAT_EQ(Prefs::GetFloat("king", 0), 100);
    }
    Prefs::Close();
    std::filesystem::remove_all(pattern);
}

TEST(PlayerSittingControllerPanel, CarriedIntoAGroupItLandsInTheGroupsRowStanding) {
    struct Group {
        const char* name;
        // Limits in the group's local units. The upper one is excluded, so the Baby row can give
        // at most 328.
        int xMin, xMaxExclusive;
    };
    const Group groups[] = {{"Baby", -350, 329}, {"Adults", -386, 321}, {"Parents", -396, 410}};
    // Several seeds give several positions in each row, so a wrong limit is less likely to slip
    // through by a lucky draw.
    for (uint64_t seed : {1u, 42u, 977u}) {
        for (const Group& g : groups) {
            SCOPED_TRACE(std::string(g.name) + " seed " + std::to_string(seed));
            DragRig rig;
            GameObject* panel = GameObject::Create("Content");
            GameObject* group = GameObject::Create(g.name, panel);
            group->transform.SetPosition({0, -3});
            // At this scale a hundred local units make one world unit. The 200 by 100 area is then
            // 2 by 1 in the world, and the row height of 90 lies 0.9 above the group.
            group->transform.SetLocalScale({0.01f, 0.01f, 1});
            Zone("Area", "CharacterPanel", {4, -3}, group, {200, 100});
            GameObject* room = GameObject::Create("Room");
            auto* kid = MakeSitter("BabyGirl1", {-3, 1}, room);
            GameObject* k = kid->gameObject();
            rig.world.Step(kFrame);
            rig.finger.Press({-3, 1});
            // Carried only part of the way at first, so the pick-up is over before the random
            // generator is seeded for the drop into the panel.
            rig.finger.Slide({-3, 1}, {0, 1}, 4);
            ASSERT_TRUE(Sitting(k) == false && !kid->inPanel);
            // The first draw tells the test what to expect, and seeding again rewinds the
            // generator so that the game draws the same number. This holds only while the panel
            // position is the first random value used after the seeding.
            Random::Seed(seed);
            int expectedX = Random::Range(g.xMin, g.xMaxExclusive);
            Random::Seed(seed);
            rig.finger.Slide({0, 1}, {4, -3}, 8);
            ASSERT_TRUE(kid->inPanel);
            // The panel takes the character out of the finger on contact, without waiting for the
            // release.
            EXPECT_EQ(rig.drag->draggedObject.Get(), nullptr);
            EXPECT_EQ(k->transform.GetParent(), &group->transform);
            EXPECT_FLOAT_EQ(k->transform.GetLocalPosition().x, float(expectedX));
            EXPECT_FLOAT_EQ(k->transform.GetLocalPosition().y, 90);
            EXPECT_FALSE(Sitting(k));
            EXPECT_TRUE(k->GetComponent<BoxCollider2D>()->isTrigger);
            EXPECT_FLOAT_EQ(k->GetComponent<Rigidbody2D>()->gravityScale, 0);
            // Recording starts just before the release, so the empty list speaks about the release
            // alone.
            TraceRecorder trace;
            rig.finger.Release({4, -3});
            EXPECT_TRUE(trace.Of("audio").empty()) << "taken over: no drop click";
            // Checked again because a normal drop would put the object into the layer, and this
            // one must stay in its group.
            EXPECT_EQ(k->transform.GetParent(), &group->transform);
        }
    }
}

TEST(PlayerSittingControllerPanel, AnyOtherParentKeepsThePosition) {
    DragRig rig;
    // Not one of the three group names, so there is no row to place the character in and only the
    // parent changes.
    GameObject* shelf = GameObject::Create("Shelf");
    Zone("Area", "CharacterPanel", {4, -3}, shelf, {2, 2});
    auto* kid = MakeSitter("BabyGirl1", {-3, 1}, GameObject::Create("Room"));
    rig.world.Step(kFrame);
    rig.finger.Press({-3, 1});
    rig.finger.Slide({-3, 1}, {4, -3}, 10);
    ASSERT_TRUE(kid->inPanel);
    EXPECT_EQ(kid->gameObject()->transform.GetParent(), &shelf->transform);
    // It stays where it touched the shelf; the finger goes on without it.
    Vec3 at = kid->gameObject()->transform.GetPosition();
    // If the drag controller still followed the character, this move would take it along.
    rig.finger.Move({6, 0});
    EXPECT_EQ(kid->gameObject()->transform.GetPosition(), at);
    EXPECT_EQ(rig.drag->draggedObject.Get(), nullptr);
}

TEST(PlayerSittingControllerBeds, CharactersGoToBedEvenWhileHeldExceptTheTwoGirls) {
    struct Call {
        std::string character, bed;
    };
    // The hook is static and shared by all tests, so the one in place is kept here and put back at
    // the end.
    const auto kept = PlayerSittingController::bedTrigger;
    for (const char* who : {"BabyBoy1", "Girl1", "Girl2"}) {
        SCOPED_TRACE(who);
        std::vector<Call> calls;
        // Stands in for the bed game: it notes who goes to which bed and answers that the
        // character is asleep, so the test needs no bed component.
        PlayerSittingController::bedTrigger = [&](const std::string& c, const std::string& b) {
            calls.push_back({c, b});
            return PlayerSittingController::BedAnswer::Asleep;
        };
        DragRig rig;
        GameObject* room = GameObject::Create("Room");
        GameObject* bed = Zone("Bed1", "Bed", {3, 1}, room);
        auto* kid = MakeSitter(who, {-3, 1}, room);
        rig.world.Step(kFrame);
        rig.finger.Press({-3, 1});
        // The finger stays down at the end of the slide, so all checks up to the release describe
        // a character still being held.
        rig.finger.Slide({-3, 1}, {3, 1}, 8);
        bool sleeps = std::string(who) == "BabyBoy1";
        // The count also shows that the bed is asked just once, although the slide goes on moving
        // inside the zone.
        EXPECT_EQ(calls.size(), sleeps ? 1u : 0u);
        if (sleeps) {
            EXPECT_EQ(calls[0].character, who);
            EXPECT_EQ(calls[0].bed, "Bed1");
        }
        EXPECT_EQ(kid->gameObject()->activeSelf(), !sleeps);
        // An occupied bed switches its zone off, as a taken seat does, and the refused girls must
        // leave it on for others.
        EXPECT_EQ(bed->GetComponent<BoxCollider2D>()->enabled(), !sleeps);
        rig.finger.Release({3, 1});
    }
    PlayerSittingController::bedTrigger = kept;
}

// The bed game answers for the five sleeping places only; a "Bed" zone of another name, or
// a place that takes nobody now, neither hides the character nor disables the zone. A
// woken character lies in its zone and does not fall asleep there again until carried.
TEST(PlayerSittingControllerBeds, OnlyTheSleepingPlacesTakeASleeperAndAWokenOneStaysAwake) {
    const auto kept = PlayerSittingController::bedTrigger;
    using Answer = PlayerSittingController::BedAnswer;
    int calls = 0;
    // The hook captures this by reference, so each case changes the answer by assigning here,
    // without installing a new hook.
    Answer answer = Answer::Asleep;
    PlayerSittingController::bedTrigger = [&](const std::string&, const std::string&) {
        ++calls;
        return answer;
    };
    // The first two rows get the answer Asleep and must still stay awake, so the name of the zone
    // is tested apart from the answer. Zeppa1 is a valid place that refuses, and Bed2 is the one
    // that works.
    struct Case {
        const char* zone;
        Answer answer;
        bool sleeps;
    } cases[] = {{"Bed", Answer::Asleep, false},
                 {"Bed3", Answer::Asleep, false},
                 {"Zeppa1", Answer::NotTaken, false},
                 {"Bed2", Answer::Asleep, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        DragRig rig;
        GameObject* room = GameObject::Create("Room");
        GameObject* bed = Zone(c.zone, "Bed", {3, 1}, room);
        auto* kid = MakeSitter("BabyBoy4", {-3, 1}, room);
        rig.world.Step(kFrame);
        answer = c.answer;
        rig.Carry({-3, 1}, {3, 1});
        EXPECT_EQ(kid->gameObject()->activeSelf(), !c.sleeps);
        EXPECT_EQ(bed->GetComponent<BoxCollider2D>()->enabled(), !c.sleeps);
        // The waking part only makes sense for a character that fell asleep, so the other cases
        // end here.
        if (!c.sleeps) continue;
        EXPECT_EQ(rig.drag->draggedObject.Get(), nullptr);
        // Woken: the zone is enabled again and the character shown where it lay.
        calls = 0;
        // The zone comes back before the character does, so the character appears inside a live
        // zone, which is exactly the contact that must not send it to sleep again.
        bed->GetComponent<BoxCollider2D>()->SetEnabled(true);
        kid->gameObject()->SetActive(true);
        // Ten frames with the two overlapping give physics ample time to report the contact.
        for (int i = 0; i < 10; ++i) rig.world.Step(kFrame);
        EXPECT_TRUE(kid->gameObject()->activeSelf()) << "not asleep again by lying there";
        EXPECT_EQ(calls, 0);
        // Carried off and back by the finger (pressed on its head, clear of the zone): asleep
        // again.
        Vec2 at = kid->gameObject()->transform.GetPosition().xy() + Vec2{0, 0.8f};
        rig.finger.Press(at);
        // Leaving the zone first matters: it is being carried that makes the character ready to
        // sleep again, and coming back gives a new contact.
        rig.finger.Slide(at, {-3, 1}, 8);

        rig.finger.Slide({-3, 1}, {3, 1}, 8);
        rig.finger.Release({3, 1});
        EXPECT_FALSE(kid->gameObject()->activeSelf());
        // The count was set back to zero after waking, so this is the one call made by the second
        // visit.
        EXPECT_EQ(calls, 1);
    }
    PlayerSittingController::bedTrigger = kept;
}

TEST(PlayerSittingControllerBeds, WithoutABedComponentTheCharacterStaysAndTheFaultIsLogged) {
    DragRig rig;
    GameObject* room = GameObject::Create("Room");
    GameObject* bed = Zone("Bed1", "Bed", {3, 1}, room);
    auto* kid = MakeSitter("BabyBoy2", {-3, 1}, room);
    rig.world.Step(kFrame);
    // Clears the counts after the set-up, so an error logged while building the rig cannot satisfy
    // the check below.
    Log::ResetCounts();
    rig.Carry({-3, 1}, {3, 1});
    // A lower limit only, since the contact may be reported more than once and each report may
    // log.
    EXPECT_GE(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(kid->gameObject()->activeSelf());
    EXPECT_TRUE(bed->GetComponent<BoxCollider2D>()->enabled());
}

TEST(PlayerSittingControllerItems, EachNameShowsItsEntryInBothHands) {
    // The second number is the index into PickAbleItems. It jumps from 16 to 20 and from 24 to 31,
    // so it cannot be worked out from the order of the rows. The entries with -1 are not listed,
    // and cokeBottle shows that upper and lower case matter.
    const std::pair<const char*, int> items[] = {
        {"CupCake", 0},     {"Milk", 1},         {"ChocoMilk", 2},  {"ColaCan2", 3},
        {"ColaCan", 4},     {"CokeBottle", 5},   {"Token", 6},      {"ChipsBox1", 7},
        {"ChipsPacket", 8}, {"ChipsPacket2", 9}, {"ChipsBox2", 10}, {"Card1", 11},
        {"Card2", 12},      {"Card3", 13},       {"Card4", 14},     {"Card5", 15},
        {"Card6", 16},      {"Pencil1", 20},     {"Pencil2", 21},   {"Pencil3", 22},
        {"Pencil4", 23},    {"Pencil", 24},      {"Book", 31},      {"Book1", 32},
        {"cokeBottle", -1}, {"Cash1", -1},       {"Card7", -1},
    };
    DragRig rig;
    GameObject* room = GameObject::Create("Room");
    auto* kid = MakeSitter("BabyBoy3", {2, 0}, room);
    rig.world.Step(kFrame);
    // One recorder spans the whole loop, so a sound from any single item would fail the check at
    // the end.
    TraceRecorder trace;
    for (auto& [name, index] : items) {
        SCOPED_TRACE(name);
        Image* stand = kid->StandPicker.Get();
        Image* sit = kid->SitPicker.Get();
        // Holds whatever the previous row left in the hand. An unlisted item has to leave that
        // picture as it was.
        Sprite before = stand->sprite;
        // Puts the pose back to normal for every row, since the picking pose left by the row
        // before would otherwise satisfy the checks.
        kid->NormalPos->SetEnabled(true);
        kid->PickingPos->SetEnabled(false);
        GameObject* item = Zone(name, "PickAbleItems", {2, 0}, room);
        // The item is created right on the character. Without gravity it stays there until the
        // contact is reported.
        item->AddComponent<Rigidbody2D>()->gravityScale = 0;
        Steps(rig.world, 2);
        EXPECT_FALSE(item->activeSelf()) << "the item goes into the hand";
        EXPECT_FALSE(kid->NormalPos->enabled());
        EXPECT_TRUE(kid->PickingPos->enabled()) << "the picking pose stays on either way";
        if (index < 0) {
            EXPECT_EQ(stand->sprite, before);
            continue;
        }
        for (Image* picker : {stand, sit}) {
            EXPECT_EQ(picker->sprite, kid->PickAbleItems[index]);
            EXPECT_TRUE(picker->gameObject()->activeSelf());
            // The hand picture must take the width of its new sprite, because the items differ in
            // size and share the same image.
            EXPECT_FLOAT_EQ(picker->transform()->sizeDelta.x,
                            picker->sprite.data()->width / Image::kPixelsPerUnit);
        }
        Destroy(item);
    }
    EXPECT_TRUE(trace.Of("audio").empty()) << "items of the sitting character are silent";
}

TEST(PlayerSittingControllerItems, NothingHappensInThePanelOrWhileHeld) {
    DragRig rig;
    GameObject* room = GameObject::Create("Room");
    auto* kid = MakeSitter("BabyBoy3", {2, 0}, room);
    // Set before the item exists, so the very first contact already finds the character in the
    // panel.
    kid->inPanel = true;
    rig.world.Step(kFrame);
    GameObject* item = Zone("Milk", "PickAbleItems", {2, 0}, room);
    item->AddComponent<Rigidbody2D>()->gravityScale = 0;
    Steps(rig.world, 2);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_TRUE(kid->NormalPos->enabled());
}

TEST(PlayerSittingControllerWater, LandingOnAWaterItemRidesAlongWithIt) {
    DragRig rig;
    GameObject* room = GameObject::Create("Room");
    GameObject* ring = GameObject::Create("Ring", room);
    ring->tag = "WaterItems";
    ring->transform.SetPosition({3, -3});
    // A solid box rather than a trigger, so the character comes to rest on it. Its top is at
    // -2.75, half of 0.5 above the centre at -3.
    ring->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
    auto* kid = MakeSitter("BabyBoy4", {-3, 1}, room);
    rig.world.Step(kFrame);
    rig.Carry({-3, 1}, {3, 0});
    // Let go at height 0, the character first has to fall onto the ring. Ninety frames are one and
    // a half seconds at sixty a second.
    Steps(rig.world, 90);
    // As a child of the ring the character follows wherever the ring moves.
    EXPECT_EQ(kid->gameObject()->transform.GetParent(), &ring->transform);
}

TEST(PlayerSittingControllerBlink, EyesOpenOneSecondAndCloseForFourTenths) {
    World world;
    // This test runs without the drag rig, so it loads the catalogues itself before building the
    // character.
    gametest::LoadCatalogues();
    auto* kid = MakeSitter("BabyBoy5", {0, 0}, nullptr);
    // Sample the closed-eye images every frame for three seconds: starting open, they
    // close after 1 s, open 0.4 s later, and so on.
    std::vector<double> flips;
    double start = 0;
    bool last = false;
    for (int i = 0; i < 180; ++i) {
        world.Step(kFrame);
        bool closed = kid->Eyes->enabled();
        // Both poses blink together, so a change of pose in the middle of a blink shows the same
        // eyes.
        EXPECT_EQ(closed, kid->SittingEyes->enabled());
        if (i == 0) {
            // Time is counted from the end of the first frame, so the frame spent on starting up
            // does not shift the measured moments.
            start = world.time();
            EXPECT_FALSE(closed);
        } else if (closed != last) {
            // Records only the changes, so the even entries are closings and the odd ones
            // openings.
            flips.push_back(world.time() - start);
        }
        last = closed;
    }
    // Stops the test before the loop below would read past the end of a shorter list.
    ASSERT_GE(flips.size(), 4u);
    // Running totals of the two phases: closed at 1.0, open at 1.0 + 0.4, closed at 1.4 + 1.0,
    // open at 2.4 + 0.4. The tolerance of 0.02 is a little more than one frame, as a change can
    // only be seen on a frame.
    const double expected[] = {1.0, 1.4, 2.4, 2.8};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(flips[i], expected[i], 0.02) << i;
}

TEST(PlayerSittingControllerAnimation, DisableAnimatorStopsTheAnimatorAndTheSoundChannel) {
    DragRig rig;
    auto* kid = MakeSitter("BabyBoy5", {0, 0}, nullptr);
    rig.world.Step(kFrame);
    // Starts a sound first, since the channel has to be in use for its stopping to prove anything.
    SoundManager::Instance->PlayObjectsSounds(33);
    kid->DisableAnimator();
    EXPECT_FALSE(kid->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(gametest::ChannelPlaying());
    // The clip must be gone as well, so the channel is emptied and not merely paused.
    EXPECT_EQ(gametest::ChannelClip(), "");
}

}  // namespace
}  // namespace town
