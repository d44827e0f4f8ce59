// Dressing: the boy and girl tables, the folded dress a change drops (and puts on again),
// items of the other kind, dragging over and away, unlisted names, the fallback template
// for an unlisted worn sprite, and the girl's sitting dress drawn at its new sprite's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerDress.h"
#include "characters/PlayerDressController.h"
#include "game/DragRig.h"
#include "game/characters/CharacterKit.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/Trace.h"

namespace town {
namespace {

using gametest::AddImage;
using gametest::DragRig;
using gametest::kFrame;
using gametest::MakeSitter;

Sprite S(const std::string& name) {
    return Assets::FindSprite(name);
}

// Standing dresses by stand index: the dress sprites where the tables point, other
// distinct sprites between them so a wrong index shows.
std::vector<Sprite> StandDresses() {
    const char* names[] = {"Dress1",       "Dress1_stand",  "Dress2",  "Dress3", "Dress4",
                           "Dress5_stand", "Dress9",        "Dress8",  "Dress7", "Dress6",
                           "Dress5",       "Dress11_stand", "Dress11", "Dress10"};
    std::vector<Sprite> out;
    for (const char* n : names) out.push_back(S(n));
    return out;
}
std::vector<Sprite> SitDresses() {
    std::vector<Sprite> out;
    for (int k = 1; k <= 9; ++k) out.push_back(S("Dress" + std::to_string(k) + "_sit"));
    return out;
}

// A room with a boy or a girl at (2, 0) who can change clothes, dress templates from the
// design data scaled to world units, and a dress item builder.
struct DressRig : DragRig {
    GameObject* room = GameObject::Create("Room");
    PlayerDressController* dresser = nullptr;
    GameObject* character = nullptr;

    explicit DressRig(const char* kind, const char* wearing) {
        character =
            MakeSitter(kind == std::string("Boy") ? "Boy1" : "Girl1", {2, 0}, room)->gameObject();
        character->tag = kind;
        GameObject* stand = character->transform.Find("Stand")->gameObject();
        GameObject* sit = character->transform.Find("Sit")->gameObject();
        dresser = character->AddComponent<PlayerDressController>();
        dresser->standDress = AddImage(stand, "Dress", wearing);
        dresser->SitDress = AddImage(sit, "Dress", "cake");  // not a dress's size
        dresser->dressCollection = StandDresses();
        dresser->sitDressCollection = SitDresses();
        for (int k = 1; k <= 11; ++k) {
            auto t = DesignData::GetTemplate(world, "Dress" + std::to_string(k));
            EXPECT_TRUE(t.ok()) << t.error().message;
            t.value()->transform.SetLocalScale({0.01f, 0.01f, 1});  // pixels to world units
            dresser->foldingDressTemplates.push_back(t.value());
        }
        world.Step(kFrame);
    }
    // A dress item lying at `at`, still in the air.
    GameObject* Item(const char* name, const char* tag, Vec2 at = {-3, 0}) {
        GameObject* o = Pickable(name, at, {0.6f, 0.4f}, tag);
        o->AddComponent<PlayerDress>();
        world.Step(kFrame);
        return o;
    }
    // The folded dresses dropped so far and still lying about.
    std::vector<GameObject*> Folded() const {
        std::vector<GameObject*> out;
        for (Transform* t : layer->transform.children())
            if (t->gameObject()->GetComponent<Image>() && t->gameObject()->activeSelf())
                out.push_back(t->gameObject());  // the items built here have no picture
        return out;
    }
    Sprite Standing() const { return dresser->standDress->sprite; }
    Sprite Sitting() const { return dresser->SitDress->sprite; }
};

struct Row {
    const char* item;
    int stand, sit;
};

void ExpectChange(DressRig& rig, const Row& row, const char* tag, const char* wearing, int folded) {
    SCOPED_TRACE(row.item);
    GameObject* item = rig.Item(row.item, tag);
    rig.dresser->ChangeDress(item);
    EXPECT_EQ(rig.Standing(), rig.dresser->dressCollection[row.stand]);
    EXPECT_EQ(rig.Sitting(), rig.dresser->sitDressCollection[row.sit]);
    EXPECT_FALSE(item->activeSelf()) << "used up";
    EXPECT_FALSE(rig.dresser->changeMyDress);
    // The sitting dress is drawn at its new sprite's own size.
    Vec2 size = rig.dresser->SitDress->transform()->sizeDelta;
    const SpriteData* d = rig.Sitting().data();
    EXPECT_NEAR(size.x, d->width / Image::kPixelsPerUnit, 1e-4);
    EXPECT_NEAR(size.y, d->height / Image::kPixelsPerUnit, 1e-4);
    // The old dress drops as a folded item named after it, from its own template.
    GameObject* drop = rig.dresser->_tempDress.Get();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->name, wearing);
    EXPECT_EQ(drop->transform.GetParent(), &rig.layer->transform);
    EXPECT_EQ(drop->GetComponent<Image>()->sprite, S(std::string(wearing) + "_folded"));
    EXPECT_EQ(rig.dresser->dressNumber, folded);
}

TEST(PlayerDressTables, EachBoyDressShowsItsStandAndSitEntries) {
    const Row rows[] = {
        {"Dress1", 0, 0}, {"BoyDress", 0, 0}, {"Dress2", 2, 1}, {"Dress3", 3, 2}, {"Dress4", 4, 3}};
    for (const Row& row : rows) {
        DressRig rig("Boy", "Dress1");
        ExpectChange(rig, row, "BoyDress", "Dress1", 0);
    }
}

TEST(PlayerDressTables, EachGirlDressShowsItsStandAndSitEntriesAtTheirOwnSize) {
    const Row rows[] = {{"Dress5", 10, 8}, {"Dress6", 9, 6},   {"Dress7", 8, 7},  {"Dress8", 7, 4},
                        {"Dress9", 6, 5},  {"Dress10", 13, 2}, {"Dress11", 12, 3}};
    for (const Row& row : rows) {
        DressRig rig("Girl", "Dress9");
        ExpectChange(rig, row, "GirlDress", "Dress9", 8);
    }
}

TEST(PlayerDressDrag, DroppedOnTheBoyTheDressChangesAndTheOldOneCanBePutOnAgain) {
    DressRig rig("Boy", "Dress1");
    rig.Item("Dress3", "BoyDress");
    rig.Carry({-3, 0}, {2, 0});
    EXPECT_EQ(rig.Standing(), S("Dress3"));
    EXPECT_EQ(rig.Sitting(), rig.dresser->sitDressCollection[2]);
    auto folded = rig.Folded();
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_EQ(folded[0]->name, "Dress1");

    // The folded dress lies on the boy; carried off and back, it is worn again.
    GameObject* old = folded[0];
    old->GetComponent<Rigidbody2D>()->gravityScale = 0;
    old->transform.SetPosition({-3, 0});
    rig.world.Step(kFrame);
    rig.Carry({-3, 0}, {2, 0});
    EXPECT_EQ(rig.Standing(), S("Dress1"));
    EXPECT_FALSE(old->activeSelf());
    ASSERT_TRUE(rig.dresser->_tempDress);
    EXPECT_EQ(rig.dresser->_tempDress->name, "Dress3");
}

TEST(PlayerDressDrag, ADressOfTheOtherKindOrOneTakenAwayAgainChangesNothing) {
    DressRig rig("Boy", "Dress1");
    GameObject* girls = rig.Item("Dress7", "GirlDress");
    rig.Carry({-3, 0}, {2, 0});
    EXPECT_TRUE(girls->activeSelf()) << "the item stays";
    EXPECT_EQ(rig.Standing(), S("Dress1"));
    Destroy(girls);
    rig.world.Step(kFrame);

    GameObject* boys = rig.Item("Dress3", "BoyDress");
    rig.finger.Press({-3, 0});
    rig.finger.Slide({-3, 0}, {2, 0}, 10);
    ASSERT_EQ(rig.drag->draggedObject.Get(), boys);
    EXPECT_TRUE(rig.dresser->changeMyDress);
    EXPECT_EQ(boys->GetComponent<PlayerDress>()->_tempPlayer.Get(), rig.dresser);
    rig.finger.Slide({2, 0}, {-3, 0}, 10);
    EXPECT_FALSE(rig.dresser->changeMyDress);
    EXPECT_FALSE(boys->GetComponent<PlayerDress>()->_tempPlayer);
    rig.finger.Release({-3, 0});
    EXPECT_TRUE(boys->activeSelf());
    EXPECT_EQ(rig.Standing(), S("Dress1"));
    EXPECT_TRUE(rig.Folded().empty());
}

TEST(PlayerDressUnlisted, AnUnlistedItemIsUsedUpAndTheDressStays) {
    DressRig rig("Boy", "Dress1");
    GameObject* item = rig.Item("Dress7", "BoyDress");
    rig.Carry({-3, 0}, {2, 0});
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(rig.Standing(), S("Dress1"));
    EXPECT_FALSE(rig.dresser->changeMyDress);
    EXPECT_TRUE(rig.Folded().empty());
}

TEST(PlayerDressUnlisted, AnUnlistedWornSpriteDropsTheLastTemplateUsed) {
    DressRig rig("Boy", "Dress4");
    rig.dresser->ChangeDress(rig.Item("Dress2", "BoyDress"));  // folds Dress4: template 3
    ASSERT_EQ(rig.dresser->dressNumber, 3);
    rig.dresser->standDress->sprite = S("Dress1_stand");  // not a dress's own name
    TraceRecorder trace;
    rig.dresser->ChangeDress(rig.Item("Dress3", "BoyDress"));
    bool logged = false;
    for (auto& e : trace.Of("log")) logged |= e["text"] == "DressNotMatched";
    EXPECT_TRUE(logged);
    GameObject* drop = rig.dresser->_tempDress.Get();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->name, "Dress1_stand");
    EXPECT_EQ(drop->GetComponent<Image>()->sprite, S("Dress4_folded"));
    EXPECT_EQ(rig.Standing(), S("Dress3"));
}

}  // namespace
}  // namespace town
