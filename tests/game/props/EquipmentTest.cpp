// The slide, the hoop and the train slots with the real drag controller: a ride from drop to
// fresh copy, a second toy arriving mid-ride, a character on the slide, the end call with
// nothing riding, and a train piece that fits, stays on its spot or is ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "game/DragRig.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/BoxCollider2D.h"
#include "platform/DesignData.h"
#include "platform/Rigidbody2D.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "props/BasketBallColliderController.h"
#include "props/SlideController.h"
#include "props/TrainColliderController.h"

namespace town {
namespace {

using gametest::DragRig;
using gametest::kFrame;

// Tries the play equipment in a small world built in code, with a simulated finger carrying toys
// onto it. A test makes the equipment and the toys, steps a frame, carries a toy in, checks that
// it was taken, and steps on until the delayed part has begun. The ride clip carries no end event,
// so the tests call EnableBallCollider themselves and then step again before looking for the fresh
// copy. All tests share the rig, which holds the world, finger, drag controller and toy layer, and
// a recorder that keeps the audio events. The train tests extend this fixture with slots that hold
// pictures and spots.
class EquipmentTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rig.world.Step(kFrame);
    }
    // Counts from the start of the test, since the trace is not cleared in between; a check for a
    // new sound has to compare with the count before it.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& e : trace.Of("audio"))
            if (e["op"] == "play" && e["clip"] == clip) ++n;
        return n;
    }
    // Equipment at (3, 0) with a 2 x 2 trigger and a one-second ride animation.
    template <class T>
    T* MakeEquipment(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->tag = "Slide";  // the picker passes over it
        o->transform.isRect = true;
        o->transform.sizeDelta = {2, 2};
        o->transform.SetPosition({3, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        // As a trigger the box notices a toy without blocking it, so the finger can carry the toy
        // right into the middle.
        box->isTrigger = true;
        // The track holds alpha at 1 from start to end, so the ride takes a full second but
        // changes nothing visible.
        auto clip = AnimationClip::Parse(
            Json{{"length", 1.0},
                 {"tracks", Json::array({Json{{"property", "alpha"},
                                              {"keys", Json::array({{0, 1}, {1, 1}})}}})}},
            "Ride", "test");
        EXPECT_TRUE(clip.ok());
        auto* a = o->AddComponent<Animation>();
        // Playing has to begin with the ride; the tests check that the animation stands still
        // right after the take-in.
        a->playAutomatically = false;
        a->clip = *clip;
        // The controller is added last, so the collider and animation it works with are already on
        // the object.
        return o->AddComponent<T>();
    }
    // The picture is added because the slide test checks that the copy's Image is enabled.
    GameObject* Toy(const char* name, const char* tag, Vec2 at) {
        GameObject* o = DragRig::Pickable(name, at, {1, 1}, tag);
        o->AddComponent<Image>();
        return o;
    }
    // Returns null when there is no such child and also when there are several, so a ride that
    // left two copies fails the same check as one that left none.
    GameObject* OnlyChildOfLayerNamed(const std::string& name) {
        GameObject* found = nullptr;
        int n = 0;
        for (Transform* c : rig.layer->transform.children())
            if (c->gameObject()->name == name) found = c->gameObject(), ++n;
        return n == 1 ? found : nullptr;
    }

    DragRig rig;
    TraceRecorder trace;
};

TEST_F(EquipmentTest, AToyRidesTheSlideAndComesBackAsAFreshCopyWhereTheSlideSays) {
    // The slide's name decides where the copy comes out. "Swing" has no exit of its own, so for it
    // only the copy itself is checked and not its position.
    struct Case {
        const char* slide;
        bool placed;
        Vec3 exit;
    } cases[] = {{"Slide", true, SlideController::kSlideExit},
                 {"SmallSlide", true, SlideController::kSmallSlideExit},
                 {"Swing", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slide);
        auto* slide = MakeEquipment<SlideController>(c.slide);
        GameObject* toy = Toy("Teddy", "Player", {-3, 0});
        // The toy is destroyed at the end of the ride, and its raw pointer must not be used after
        // that. The Ref turns false instead and can still be asked.
        Ref<GameObject> riding = toy;
        Frames(1);
        rig.Carry({-3, 0}, {3, 0});
        ASSERT_EQ(slide->TempBall.Get(), toy);
        // The toy goes by another name while it rides; its own name returns on the copy, which is
        // how the copy is found below.
        EXPECT_EQ(toy->name, "Bunny");
        EXPECT_EQ(toy->transform.GetParent(), slide->transform());
        EXPECT_EQ(toy->transform.GetSiblingIndex(), 0);
        // With its collider off, the riding toy cannot be picked up or touch anything on the way.
        EXPECT_FALSE(toy->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_FALSE(rig.drag->draggedObject);
        EXPECT_FALSE(slide->GetComponent<Animation>()->isPlaying());
        Frames(7);  // the ride starts 0.1 s after the take-in
        EXPECT_TRUE(slide->GetComponent<Animation>()->isPlaying());

        slide->EnableBallCollider();  // the ride animation's end
        Frames(1);
        EXPECT_FALSE(riding) << "the riding toy goes";
        GameObject* copy = OnlyChildOfLayerNamed("Teddy");
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_TRUE(copy->GetComponent<Image>()->enabled());
        if (c.placed) {
            Vec3 p = copy->transform.GetLocalPosition();
            EXPECT_NEAR(p.x, c.exit.x, 1e-3);
            EXPECT_NEAR(p.y, c.exit.y, 1e-3);
        }
        EXPECT_FALSE(slide->busy());
        // Both go before the next case. A Teddy left in the layer would make two of that name and
        // turn the lookup into null, and an old slide would still stand where the next one is put.
        Destroy(slide->gameObject());
        Destroy(copy);
        Frames(1);
    }
}

TEST_F(EquipmentTest, ASecondToyDuringARideWaitsAndRidesNextUnlessTakenAway) {
    auto* slide = MakeEquipment<SlideController>("Slide");
    GameObject* first = Toy("Teddy", "Player", {-3, 0});
    GameObject* second = Toy("Duck", "Player", {-3, 2});
    GameObject* third = Toy("Frog", "Player", {-3, -2});
    Frames(1);
    rig.Carry({-3, 0}, {3, 0});
    ASSERT_EQ(slide->TempBall.Get(), first);
    // The second toy is dropped on the slide while the first is still riding.
    rig.Carry({-3, 2}, {3, 0});
    // Not taken in: it keeps its name, its collider and its place in the room.
    EXPECT_EQ(slide->TempBall.Get(), first);
    EXPECT_EQ(second->name, "Duck");
    EXPECT_NE(second->transform.GetParent(), slide->transform());
    EXPECT_TRUE(second->GetComponent<BoxCollider2D>()->enabled());
    ASSERT_EQ(slide->waiting().size(), 1u);

    slide->EnableBallCollider();  // the first ride ends: the waiting toy rides next
    Frames(2);
    EXPECT_TRUE(OnlyChildOfLayerNamed("Teddy"));
    // The waiting toy needs no new drop: the end of one ride starts the next.
    EXPECT_EQ(slide->TempBall.Get(), second);
    EXPECT_EQ(second->name, "Bunny");

    // One still held by the finger when the ride ends is not taken from it.
    rig.finger.Press({-3, -2});
    rig.finger.Slide({-3, -2}, {3, 0}, 10);
    // The list is back to one entry because the second toy left it when its ride began; the one
    // counted now is the frog.
    ASSERT_EQ(slide->waiting().size(), 1u);
    slide->EnableBallCollider();
    Frames(1);
    // The second ride is over and the frog, though waiting, was passed over because the finger
    // still holds it, so the slide is free.
    EXPECT_FALSE(slide->busy());
    EXPECT_EQ(rig.drag->draggedObject.Get(), third);
    rig.finger.Slide({3, 0}, {-3, -3}, 10);
    rig.finger.Release({-3, -3});
    // Taken away and dropped elsewhere, the toy was never renamed and lies where the finger let
    // go.
    EXPECT_EQ(third->name, "Frog");
    EXPECT_NEAR(third->transform.GetPosition().x, -3, 0.1f);
}

TEST_F(EquipmentTest, ACharacterOnTheSlideLeavesTheFingerAndStopsFalling) {
    auto* slide = MakeEquipment<SlideController>("Slide");
    GameObject* kid = Toy("Boy", "Character", {-3, 0});
    auto* body = kid->GetComponent<Rigidbody2D>();
    Frames(1);
    rig.finger.Press({-3, 0});
    // The finger is not lifted before the checks: a character is taken in as soon as it is dragged
    // onto the slide.
    rig.finger.Slide({-3, 0}, {3, 0}, 10);
    EXPECT_FALSE(rig.drag->draggedObject) << "the slide took the character from the finger";
    EXPECT_EQ(kid->transform.GetParent(), slide->transform());
    EXPECT_EQ(body->gravityScale, 0);
    EXPECT_EQ(body->velocity().y, 0);
    // One of three laughs is played, and which one is left open, so the three counts are added and
    // must come to exactly one.
    int laughs = 0;
    for (int n = 1; n <= 3; ++n) laughs += Played("BabyLaughing" + std::to_string(n));
    EXPECT_EQ(laughs, 1);
    rig.finger.Release({3, 0});
    // The position is taken after the finger lifts, so the next 60 frames would show a fall if the
    // late release had given the character its weight back.
    Vec3 at = kid->transform.GetPosition();
    Frames(60);
    EXPECT_NEAR(kid->transform.GetPosition().y, at.y, 1e-3);
}

TEST_F(EquipmentTest, TheHoopCheersAfterATenthAndItsEndCallNeedsABall) {
    auto* hoop = MakeEquipment<BasketBallColliderController>("Hoop");
    // With the net already at index 0, the ball should come in at index 1, behind the hoop's own
    // part.
    GameObject::Create("Net", hoop->gameObject());  // the hoop's own first child
    // The trace records clips by name, so the sound constant is turned into its clip name before
    // counting.
    const char* cheer = SoundManager::ClipFieldName(BasketBallColliderController::kCheerSound);

    hoop->EnableBallCollider();  // an end call with nothing in the hoop
    Frames(1);
    // Without a ball there is nothing to copy, so the call must leave the toy layer empty.
    EXPECT_TRUE(rig.layer->transform.children().empty());

    GameObject* ball = Toy("Ball", "Ball", {-3, 0});
    Frames(1);
    rig.Carry({-3, 0}, {3, 0});
    EXPECT_EQ(ball->name, "BasketBall");
    EXPECT_EQ(ball->transform.GetSiblingIndex(), 1);
    EXPECT_EQ(Played(cheer), 0);
    // Seven frames carry the world just past the tenth of a second after which the cheer sounds.
    Frames(7);
    EXPECT_EQ(Played(cheer), 1);
    hoop->EnableBallCollider();
    hoop->EnableBallCollider();  // a second end call finds the hoop empty
    Frames(1);
    GameObject* copy = OnlyChildOfLayerNamed("Ball");
    ASSERT_TRUE(copy);
    EXPECT_NEAR(copy->transform.GetLocalPosition().x, BasketBallColliderController::kExit.x, 1e-3);
    EXPECT_NEAR(copy->transform.GetLocalPosition().y, BasketBallColliderController::kExit.y, 1e-3);
    // A single child means that the second end call made no further copy and that the original
    // ball did not return to the layer.
    EXPECT_EQ(rig.layer->transform.children().size(), 1u);
}

// Adds slots whose lists are filled so that a picture or spot found in a result can be traced back
// to its index.
class TrainSlotTest : public EquipmentTest {
  protected:
    TrainColliderController* MakeSlot(const char* name) {
        auto* slot = MakeEquipment<TrainColliderController>(name);
        slot->gameObject()->AddComponent<Image>();
        // The engine list takes the first three pictures and the box list all seven, so the same
        // index gives the same picture in both.
        for (int i = 0; i < 3; ++i) slot->Engine.push_back(Assets::FindSprite(sprites[i]));
        for (int i = 0; i < 7; ++i) slot->Boxes.push_back(Assets::FindSprite(sprites[i]));
        // Spot i lies at (i, -i), so the x of a result is the index of the spot that was chosen.
        for (int i = 0; i < 9; ++i) slot->positions.push_back({float(i), float(-i)});
        return slot;
    }
    // All seven names differ, so comparing names is enough to tell which entry was picked.
    const char* sprites[7] = {"cloud",       "sun",        "pinwheel", "arrow_down",
                              "arrow_right", "clock_face", "toy_train"};
};

TEST_F(TrainSlotTest, EachPieceShowsItsPictureAndGoesToItsSpot) {
    auto* engine = MakeSlot("Enginr");
    auto* wagon = MakeSlot("Boggi2");
    // A row gives the slot, the piece's tag and name, and the indexes expected. End1 on Boggi2,
    // for example, should give Boxes[6], the toy train, and spot 7 at (7, -7).
    struct Case {
        TrainColliderController* slot;
        const char* tag;
        const char* piece;
        int picture;  // -1: ignored
        int spot;
    } cases[] = {
        {engine, "Engine", "ToyTrain", 2, 0}, {engine, "Engine", "ToyTrain3", 0, 2},
        {wagon, "TrainBox", "End3", 0, 5},    {wagon, "TrainBox", "End1", 6, 7},
        {wagon, "TrainBox", "Center1", 6, 6}, {wagon, "TrainBox", "CenterRed", 5, 3},
        {engine, "TrainBox", "End1", -1, 0},  {wagon, "Engine", "ToyTrain", -1, 0},
        {engine, "Engine", "Caboose", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot->gameObject()->name) + " " + c.piece);
        // The fit is asked for directly, without dragging anything, so the table tests the choice
        // alone.
        auto fit = c.slot->FitOf(c.slot->gameObject()->name, c.tag, c.piece);
        if (c.picture < 0) {
            // A null picture is the sign that the piece does not belong; its spot is then not
            // looked at.
            EXPECT_EQ(fit.picture, nullptr);
            continue;
        }
        const auto& list = std::string(c.tag) == "Engine" ? c.slot->Engine : c.slot->Boxes;
        ASSERT_NE(fit.picture, nullptr);
        EXPECT_EQ(fit.picture->name(), list[c.picture].name());
        EXPECT_EQ(fit.spot.x, c.spot);
    }
    // End1 fits the wagon above, so here it is the slot's unknown name alone that leads to no fit.
    EXPECT_EQ(MakeSlot("Caboose")->FitOf("Caboose", "TrainBox", "End1").picture, nullptr);
}

TEST_F(TrainSlotTest, APieceSetOnItsSlotStaysOnItsSpot) {
    auto* slot = MakeSlot("Enginr");
    GameObject* piece = Toy("ToyTrain3", "Engine", {-3, 0});
    piece->GetComponent<Rigidbody2D>()->gravityScale = 1;  // as a carried piece falls
    Frames(1);
    rig.Carry({-3, 0}, {3, 0});
    // ToyTrain3 on this slot means the first engine picture and spot 2, as in the table above; the
    // picture appears on the slot itself.
    EXPECT_EQ(slot->GetComponent<Image>()->sprite.name(), slot->Engine[0].name());
    EXPECT_FALSE(piece->GetComponent<BoxCollider2D>()->isTrigger);
    // The piece came with its gravity on, so 120 frames give it time to slip if anything still
    // pulled at it.
    Frames(120);
    Vec3 p = piece->transform.GetLocalPosition();
    // Spot 2 is (2, -2), and it is reached in the piece's local position.
    EXPECT_NEAR(p.x, 2, 1e-3);
    EXPECT_NEAR(p.y, -2, 1e-3);
}

TEST_F(TrainSlotTest, ShortListsAreALoadError) {
    // The engine list has one picture and the other two lists are empty, where the slots above are
    // given 3, 7 and 9 entries.
    Json doc = {{"name", "T"},
                {"objects",
                 Json::array({{{"name", "Enginr"},
                               {"components", Json::array({{{"type", "TrainColliderController"},
                                                            {"Engine", Json::array({"cloud"})},
                                                            {"Boxes", Json::array()},
                                                            {"positions", Json::array()}}})}}})}};
    // The document is passed in directly, and the file name given with it has to turn up in the
    // error.
    Status s = DesignData::LoadPlaceFrom(rig.world, doc, "train.json");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("Engine"), std::string::npos) << s.error().message;
    EXPECT_NE(s.error().message.find("train.json"), std::string::npos) << s.error().message;
}

}  // namespace
}  // namespace town
