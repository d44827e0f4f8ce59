// The face of a sitting character: chewing held food and stopping when it is pulled away,
// the restart of the chewing, drinks, the glasses and hat tables, put-on items parked at
// their spots, a carried character and one in the panel that take nothing, and faults
// caught in the contact handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerEatingController.h"
#include "game/DragRig.h"
#include "game/characters/CharacterKit.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace town {
namespace {

using gametest::AddImage;
using gametest::DragRig;
using gametest::kFrame;
using gametest::MakeSitter;

void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}
// Rounds to the nearest whole frame, because a float quotient can land just under the exact count
// and plain truncation would then lose a frame. At sixty frames a second 0.15 s gives 9 frames.
// The added half suits durations of zero or more.
int Frames(float seconds) {
    return static_cast<int>(seconds / kFrame + 0.5f);
}

// Sprite names count from 1 but the vector counts from 0, so with the stem "Glasses" the sprite
// Glasses4 ends up at index 3. The tables tested below give the vector index, not the number in
// the name.
std::vector<Sprite> Named(const char* stem, int count) {
    std::vector<Sprite> out;
    for (int i = 1; i <= count; ++i) out.push_back(Assets::FindSprite(stem + std::to_string(i)));
    return out;
}

// A room with a sitting character at (2, 0) whose face (a trigger on its head) carries the
// eating controller, and a spot up on a shelf for put-on glasses and hats.
struct FaceRig : DragRig {
    GameObject* room = GameObject::Create("Room");
    // Created as a child of room, so room has to stay declared before it: members are initialised
    // in declaration order.
    GameObject* spot = GameObject::Create("Shelf", room);
    PlayerSittingController* character = nullptr;
    PlayerEatingController* face = nullptr;

    FaceRig() {
        // Far from both the character and the points where items are pressed, so an item found
        // here can only have been moved by the face.
        spot->transform.SetPosition({-6, 3});
        character = MakeSitter("Boy1", {2, 0}, room);
        GameObject* c = character->gameObject();
        GameObject* f = GameObject::Create("Face", c);
        f->tag = "Face";
        f->transform.SetPosition({2, 0.6f});
        auto* box = f->AddComponent<BoxCollider2D>();
        box->size = {0.6f, 0.6f};
        // As a trigger the face reports what touches it through OnTriggerEnter2D and
        // OnTriggerExit2D and does not push the carried item away.
        box->isTrigger = true;
        face = f->AddComponent<PlayerEatingController>();
        GameObject* stand = c->transform.Find("Stand")->gameObject();
        GameObject* sit = c->transform.Find("Sit")->gameObject();
        face->StandLips = stand->transform.Find("Lips")->gameObject()->GetComponent<Image>();
        face->SitLips = sit->transform.Find("Lips")->gameObject()->GetComponent<Image>();
        face->GlassesStand = stand->transform.Find("Glasses")->gameObject()->GetComponent<Image>();
        face->GlassesSit = sit->transform.Find("Glasses")->gameObject()->GetComponent<Image>();
        // The lips and glasses images are already among the sitter's children, while the two hat
        // images have to be added here. They start switched off, so a hat seen enabled later was
        // put on by the face.
        face->hatStand = AddImage(stand, "Hat", nullptr, false);
        face->hatSit = AddImage(sit, "Hat", nullptr, false);
        face->Glasses = Named("Glasses", 6);
        face->hats = Named("Hat", 4);
        // One entry in each list leaves a single place where a put-on item can go, so the tests
        // can state the exact resting position.
        face->GlassesPositions = {spot};
        face->hatPositions = {spot};
        face->Normal = Assets::FindSprite("char_boy_lips_closed");
        face->Eating = Assets::FindSprite("char_boy_lips");
        world.Step(kFrame);
    }
    // Reads the standing lips only. A test that cares about the sitting pose has to look at
    // SitLips itself.
    Sprite Mouth() const { return face->StandLips->sprite; }

    // Food that the face eats: its animator waits switched off.
    static GameObject* Food(const char* name, Vec2 at, const char* tag = "CanEat") {
        // Drinks are built here too, with another tag. They share the cookie picture, so the tag
        // and the name are what tell items apart, not the image.
        GameObject* o = Pickable(name, at, {0.5f, 0.5f}, tag);
        o->AddComponent<Image>()->sprite = Assets::FindSprite("cookie");
        o->AddComponent<Animator>()->SetEnabled(false);
        return o;
    }
};

// Runs the whole path with a real finger: press, drag onto the face, then drag off without letting
// go. The contacts come from physics, so this also covers the collider set up in the rig.
TEST(PlayerEatingControllerFood, HeldFoodIsChewedAndPullingItAwayStopsAndSilences) {
    FaceRig rig;
    GameObject* cookie = FaceRig::Food("Cookie", {-2, 0.6f});
    rig.world.Step(kFrame);
    TraceRecorder trace;
    rig.finger.Press({-2, 0.6f});
    // Four units in 12 moves is about 0.33 a move, less than the 0.6 width of the face box, so the
    // cookie cannot jump over the face between two positions.
    rig.finger.Slide({-2, 0.6f}, {2, 0.6f}, 12);
    // Eating depends on the item being the held one, so a failed pick-up ends the test here rather
    // than showing up as a chewing fault.
    ASSERT_EQ(rig.drag->draggedObject.Get(), cookie);
    EXPECT_TRUE(cookie->GetComponent<Animator>()->enabled()) << "the bite animation plays";
    EXPECT_TRUE(rig.face->isChewing());
    auto audio = trace.Of("audio");
    ASSERT_FALSE(audio.empty());
    // Only the first recorded sound is checked, so further sounds during the chew would not break
    // the test.
    EXPECT_EQ(audio.front()["clip"], "Eat");
    EXPECT_EQ(rig.Mouth(), rig.face->Eating);

    rig.finger.Slide({2, 0.6f}, {-2, 0.6f}, 6);
    // The animation is what eats the food away, so switching the animator off keeps the cookie at
    // the bite it had reached.
    EXPECT_FALSE(cookie->GetComponent<Animator>()->enabled()) << "eaten only as far as it got";
    EXPECT_FALSE(rig.face->isChewing());
    EXPECT_EQ(rig.Mouth(), rig.face->Normal);
    // Both poses have their own lips image, and both must be shut, or the mouth would be left open
    // when the character changes pose.
    EXPECT_EQ(rig.face->SitLips->sprite, rig.face->Normal);
    EXPECT_FALSE(gametest::ChannelPlaying());
    EXPECT_TRUE(cookie->activeSelf());
}

TEST(PlayerEatingControllerFood, ASecondTouchRestartsTheChewingFromItsFirstStep) {
    FaceRig rig;
    // Held far from the face; the contacts are handed to the face directly so that the two
    // touches come at chosen moments.
    GameObject* cookie = FaceRig::Food("Cookie", {-4, -3});
    rig.drag->draggedObject = cookie;
    auto* box = cookie->GetComponent<BoxCollider2D>();
    // The handler looks at what the drag controller holds, so draggedObject has to be set before
    // this call. No press takes place, and the cookie is too far away for physics to add contacts
    // of its own.
    rig.face->OnTriggerEnter2D(box);
    // Each chewing step lasts 0.2 s: open from 0 to 0.2, shut from 0.2 to 0.4, open again from
    // 0.4. At 0.3 s the mouth is therefore in the middle of the first shut step.
    Steps(rig.world, Frames(0.3f));
    ASSERT_EQ(rig.Mouth(), rig.face->Normal) << "the first chew is in its second step";

    rig.face->OnTriggerEnter2D(box);
    // No frame has passed since the second touch, so the mouth must open inside the call itself
    // and not on the next update.
    EXPECT_EQ(rig.Mouth(), rig.face->Eating);
    // The first chew would open the mouth at 0.4 s and close it at 0.6 s; the new one keeps
    // it open until 0.5 s and shut until 0.7 s.
    Steps(rig.world, Frames(0.15f));
    EXPECT_EQ(rig.Mouth(), rig.face->Eating);
    // Now at 0.55 s, the moment that tells the two chews apart: the first one would have the mouth
    // open until 0.6 s, the restarted one has had it shut since 0.5 s.
    Steps(rig.world, Frames(0.1f));
    EXPECT_EQ(rig.Mouth(), rig.face->Normal);
    Steps(rig.world, Frames(0.1f));
    EXPECT_EQ(rig.Mouth(), rig.face->Normal) << "no interleaving with a stopped chew";
    // Reaches 1.25 s, which is 0.95 s after the restart, by which time the new chew has run out by
    // itself and left the mouth shut.
    Steps(rig.world, Frames(0.6f));
    EXPECT_FALSE(rig.face->isChewing());
    EXPECT_EQ(rig.Mouth(), rig.face->Normal);
}

// A contact can also end after the item has been let go. With draggedObject already null the exit
// must leave the running chew and the bite animation alone, unlike the exit of food still in hand.
TEST(PlayerEatingControllerFood, AContactEndWithNothingHeldDoesNothing) {
    FaceRig rig;
    GameObject* cookie = FaceRig::Food("Cookie", {-4, -3});
    rig.drag->draggedObject = cookie;
    auto* box = cookie->GetComponent<BoxCollider2D>();
    rig.face->OnTriggerEnter2D(box);
    rig.drag->draggedObject = nullptr;
    rig.face->OnTriggerExit2D(box);
    EXPECT_TRUE(rig.face->isChewing());
    EXPECT_TRUE(cookie->GetComponent<Animator>()->enabled());
}

TEST(PlayerEatingControllerFood, TheEatingTemplateIsEatenAwayByItsAnimation) {
    FaceRig rig;
    auto food = DesignData::GetTemplate(rig.world, "Cookie2");
    ASSERT_TRUE(food.ok()) << food.error().message;
    // Works on a copy placed in the room, so moving, scaling and eating it does not alter the
    // template itself.
    GameObject* cookie = Instantiate(food.value(), &rig.room->transform);
    // The design data is in pixels, and 0.01 turns a hundred of them into one world unit, the
    // scale of the finger positions below.
    cookie->transform.SetLocalScale({0.01f, 0.01f, 1});
    cookie->transform.SetPosition({-2, 0.6f});
    // Without this the cookie would fall away from the point where the finger is about to press.
    cookie->GetComponent<Rigidbody2D>()->gravityScale = 0;
    rig.world.Step(kFrame);
    rig.finger.Press({-2, 0.6f});
    rig.finger.Slide({-2, 0.6f}, {2, 0.6f}, 12);
    ASSERT_EQ(rig.drag->draggedObject.Get(), cookie);
    // The finger stays still for two seconds, so only the animation can take the food away, and
    // the chew has time to finish as well.
    Steps(rig.world, Frames(2.0f));  // still held to the face
    EXPECT_FALSE(cookie->activeSelf()) << "the last bite takes the food away";
    EXPECT_FALSE(rig.face->isChewing());
    EXPECT_EQ(rig.Mouth(), rig.face->Normal);
    rig.finger.Release({2, 0.6f});
}

// The glass component of the kitchen, standing in under its name while the build has none.
class GlassStandIn : public Component {
  public:
    // GetType dereferences this pointer, so Register has to run before an instance of the class is
    // used.
    static inline TypeInfo* type = nullptr;
    const TypeInfo& GetType() const override { return *type; }
    void ChangeSprite(int index) { shown = index; }
    // Starts at 0, so the 2 expected by the test can only come from a call to ChangeSprite.
    int shown = 0;

    // Returns false and adds nothing when the name is already registered, so a real glass
    // component is not replaced. The caller must keep the answer, because it decides whether a
    // glass may be cast to this class.
    static bool Register() {
        if (TypeRegistry::Find(PlayerEatingController::kGlassType)) return false;
        type = new TypeInfo;
        type->name = PlayerEatingController::kGlassType;
        type->base = &Component::StaticType();
        type->create = [] { return static_cast<Component*>(new GlassStandIn); };
        // Publishes the method under its name, so that code knowing only the registered type name
        // can still call it.
        ClassBuilder<GlassStandIn>(*type).Op("ChangeSprite", &GlassStandIn::ChangeSprite);
        TypeRegistry::Add(type);
        return true;
    }
};

TEST(PlayerEatingControllerDrinks, AHeldDrinkSoundsAndAGlassTurnsEmpty) {
    static const bool standIn = GlassStandIn::Register();
    FaceRig rig;
    GameObject* milk = FaceRig::Food("Milk", {-4, -3}, "Drink");
    GameObject* juice = FaceRig::Food("Juice", {-4, -2}, "Drink");
    // Only the milk gets the glass component. The juice shows that a drink without one still makes
    // its sound.
    Component* glass = milk->AddComponent(*TypeRegistry::Find(PlayerEatingController::kGlassType));
    for (GameObject* drink : {milk, juice}) {
        SCOPED_TRACE(drink->name);
        // A fresh recorder for each drink, so the count of one sound below does not include the
        // sound of the drink before.
        TraceRecorder trace;
        rig.drag->draggedObject = drink;
        rig.face->OnTriggerEnter2D(drink->GetComponent<BoxCollider2D>());
        auto audio = trace.Of("audio");
        ASSERT_EQ(audio.size(), 1u);
        EXPECT_EQ(audio[0]["clip"], "Drink");
        EXPECT_FALSE(rig.face->isChewing());
    }
    // Has to come before the cast below: with another class registered under the name, the
    // component is not a GlassStandIn.
    if (!standIn) GTEST_SKIP() << "the kitchen's glass is built: its own tests show the sprite";
    EXPECT_EQ(static_cast<GlassStandIn*>(glass)->shown, 2);
}

TEST(PlayerEatingControllerWear, GlassesAndHatsByTheirTables) {
    struct Row {
        const char* name;
        int index;  // -1: not listed
    };
    // Several item names share one picture, so Monkey and Glasses3 both show index 1. The last row
    // differs from Glasses1 only by a capital L and must not match, which fixes the lookup as
    // case-sensitive.
    const Row glasses[] = {{"Glasses4", 0}, {"LionFemale", 0},    {"Chocni", 0},   {"Chocni4", 0},
                           {"Glasses3", 1}, {"Monkey", 1},        {"Chocni2", 1},  {"Chocni3", 1},
                           {"Glasses2", 2}, {"LionMale_Spin", 2}, {"Glasses1", 3}, {"Glasses5", 4},
                           {"Glasses6", 5}, {"GLasses1", -1}};
    // The hats run in reverse: Hat1 selects index 3, which in this rig holds the sprite Hat4.
    const Row hats[] = {{"Hat1", 3}, {"Hat2", 2}, {"Hat3", 1}, {"Hat4", 0}, {"Cap", -1}};
    FaceRig rig;
    PlayerEatingController* f = rig.face;
    auto check = [&](const Row& row, std::vector<Sprite>& sprites, Image* sit, Image* stand,
                     void (PlayerEatingController::*put)(std::string), const char* unmatched) {
        SCOPED_TRACE(row.name);
        // Both images are switched off and given a picture that is in neither table, so nothing
        // left by the row before can pass for a result. An unlisted name must leave this cake in
        // place.
        sit->SetEnabled(false);
        stand->SetEnabled(false);
        sit->sprite = stand->sprite = Assets::FindSprite("cake");
        TraceRecorder trace;
        (f->*put)(row.name);
        Sprite want = row.index >= 0 ? sprites[row.index] : Assets::FindSprite("cake");
        for (Image* image : {sit, stand}) {
            EXPECT_EQ(image->sprite, want);
            EXPECT_EQ(image->enabled(), row.index >= 0) << "an unlisted one shows nothing";
            if (row.index >= 0) {
                // The width has to follow the newly chosen sprite, since the image would otherwise
                // keep the size of the picture it replaced.
                EXPECT_NEAR(image->transform()->sizeDelta.x,
                            want.data()->width / Image::kPixelsPerUnit, 1e-4);
            }
        }
        bool logged = false;
        for (auto& e : trace.Of("log")) logged |= e["text"] == unmatched;
        // Checked in both directions: an unlisted name must log its message, and a listed one must
        // not.
        EXPECT_EQ(logged, row.index < 0);
    };
    for (const Row& row : glasses)
        check(row, f->Glasses, f->GlassesSit.Get(), f->GlassesStand.Get(),
              &PlayerEatingController::GlassesActivate, "Glasses Not Matched");
    for (const Row& row : hats)
        check(row, f->hats, f->hatSit.Get(), f->hatStand.Get(),
              &PlayerEatingController::HatsActivate, "Hat Not Matched");
}

TEST(PlayerEatingControllerWear, CarriedGlassesAndHatsArePutOnAndParkedAtTheirSpot) {
    FaceRig rig;
    // Both items go through the same rig, so the glasses are still worn when the hat goes on. The
    // final checks need both at once.
    for (const char* name : {"Glasses1", "Hat2"}) {
        SCOPED_TRACE(name);
        bool hat = name[0] == 'H';
        GameObject* item =
            DragRig::Pickable(name, {-2, 0.6f}, {0.4f, 0.3f}, hat ? "Hats" : "Glasses");
        rig.world.Step(kFrame);
        rig.finger.Press({-2, 0.6f});
        rig.finger.Slide({-2, 0.6f}, {2, 0.6f}, 12);
        // The finger lets go of it (and, still down, picks up what lies under it next).
        EXPECT_NE(rig.drag->draggedObject.Get(), item);
        Vec3 at = item->transform.GetPosition();
        EXPECT_NEAR(at.x, -6, 1e-3);
        EXPECT_NEAR(at.y, 3, 1e-3);
        // The parked item must be a solid, simulated body again, otherwise it could not lie on
        // anything or take part in physics after being put on.
        EXPECT_FALSE(item->GetComponent<BoxCollider2D>()->isTrigger);
        EXPECT_TRUE(item->GetComponent<Rigidbody2D>()->simulated);
        Image* worn = hat ? rig.face->hatStand.Get() : rig.face->GlassesStand.Get();
        EXPECT_TRUE(worn->enabled());
        // The indices come from the tables above: Hat2 is entry 2 and Glasses1 is entry 3.
        EXPECT_EQ(worn->sprite, hat ? rig.face->hats[2] : rig.face->Glasses[3]);
        rig.finger.Release({2, 0.6f});
        // Removes the parked item before the next round, and the step that follows lets the
        // removal take effect.
        Destroy(item);
        rig.world.Step(kFrame);
    }
    rig.face->DisableGlasses();
    EXPECT_FALSE(rig.face->GlassesSit->enabled());
    EXPECT_FALSE(rig.face->GlassesStand->enabled());
    EXPECT_TRUE(rig.face->hatStand->enabled()) << "nothing takes the hat off";
}

TEST(PlayerEatingControllerWear, AnItemParkedBesideAFaceAtTheEdgeStaysOnScreen) {
    FaceRig rig;
    // The list holds the spot object itself, so moving it after the rig is built still changes
    // where the hat is sent.
    rig.spot->transform.SetPosition({12, 3});  // beside a character at the right edge
    GameObject* hat = DragRig::Pickable("Hat2", {-2, 0.6f}, {0.4f, 0.3f}, "Hats");
    rig.world.Step(kFrame);
    rig.finger.Press({-2, 0.6f});
    rig.finger.Slide({-2, 0.6f}, {2, 0.6f}, 12);
    ASSERT_TRUE(rig.face->hatStand->enabled()) << "worn";
    Rect view = Camera::main()->ViewRect();
    Vec3 at = hat->transform.GetPosition();
    // The hat box is 0.4 wide, so its centre has to stop half of that, 0.2, short of the right
    // edge. The height of 3 is already in view and must stay as it is.
    EXPECT_NEAR(at.x, view.x + view.width - 0.2f, 1e-3) << "its whole box inside the right edge";
    EXPECT_NEAR(at.y, 3, 1e-3);
    rig.finger.Release({2, 0.6f});
}

TEST(PlayerEatingControllerWear, AHatOnACarriedCharacterIsIgnored) {
    FaceRig rig;
    GameObject* hat = DragRig::Pickable("Hat1", {-4, -3}, {0.4f, 0.3f}, "Hats");
    // Here the held object is the character and the hat is merely something its face brushes
    // against, so the handler must tell the touching item from the carried one.
    rig.drag->draggedObject = rig.character->gameObject();
    rig.face->OnTriggerEnter2D(hat->GetComponent<BoxCollider2D>());
    EXPECT_FALSE(rig.face->hatStand->enabled());
    EXPECT_EQ(rig.drag->draggedObject.Get(), rig.character->gameObject()) << "still carried";
    EXPECT_NEAR(hat->transform.GetPosition().x, -4, 1e-3);
}

TEST(PlayerEatingControllerPanel, InThePanelNothingIsEatenDrunkOrWorn) {
    FaceRig rig;
    // The flag is on the character, not on the face, so the face has to ask its character before
    // it acts on a contact.
    rig.character->inPanel = true;
    GameObject* cookie = FaceRig::Food("Cookie", {-4, -3});
    GameObject* milk = FaceRig::Food("Milk", {-4, -2}, "Drink");
    GameObject* glasses = DragRig::Pickable("Glasses1", {-4, -1}, {0.4f, 0.3f}, "Glasses");
    GameObject* hat = DragRig::Pickable("Hat1", {-4, 0}, {0.4f, 0.3f}, "Hats");
    TraceRecorder trace;
    for (GameObject* o : {cookie, milk, glasses, hat}) {
        rig.drag->draggedObject = o;
        rig.face->OnTriggerEnter2D(o->GetComponent<BoxCollider2D>());
        // Glasses and hats are normally taken out of the finger when put on, so an item still held
        // shows that the contact was dropped early.
        EXPECT_EQ(rig.drag->draggedObject.Get(), o) << o->name;
    }
    EXPECT_TRUE(trace.Of("audio").empty());
    EXPECT_FALSE(rig.face->isChewing());
    EXPECT_FALSE(cookie->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(rig.face->GlassesStand->enabled());
    EXPECT_FALSE(rig.face->hatStand->enabled());
}

TEST(PlayerEatingControllerFaults, AFaultInAContactIsLoggedAndGoesNoFurther) {
    FaceRig rig;
    rig.face->hatPositions.clear();  // a design fault the loader would have refused
    GameObject* hat = DragRig::Pickable("Hat1", {-4, -3}, {0.4f, 0.3f}, "Hats");
    rig.drag->draggedObject = hat;
    // The counter covers the whole process, so the test compares with a starting value instead of
    // expecting fixed numbers.
    int errors = Log::Count(LogLevel::Error);
    rig.face->OnTriggerEnter2D(hat->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    // The missing spot must be noticed before anything changes. If the hat were let go first, the
    // finger would lose it without the character wearing it.
    EXPECT_EQ(rig.drag->draggedObject.Get(), hat) << "the contact had no effect";
    EXPECT_FALSE(rig.face->hatStand->enabled());

    // Food without an animator: the bite sounds, then the fault ends the contact's effect.
    GameObject* odd = DragRig::Pickable("Stone", {-4, -2}, {0.4f, 0.3f}, "CanEat");
    rig.drag->draggedObject = odd;
    // The handler must return normally here too. The second error brings the total to errors + 2,
    // and no chew may have been started.
    rig.face->OnTriggerEnter2D(odd->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 2);
    EXPECT_FALSE(rig.face->isChewing());
}

}  // namespace
}  // namespace town
