// The cupboard shelf keeps what falls onto it: under the shelf's parent as its fifth child
// (or its last, when it has fewer), lying still. Characters are not kept, and a collider
// without a body of its own (a figure under a character's body) is left alone.
#include <gtest/gtest.h>

#include "game/DragRig.h"
#include "platform/Log.h"
#include "props/BathProps.h"

namespace town {
namespace {

using gametest::DragRig;
using gametest::kFrame;

GameObject* Shelf(GameObject* cupboard) {
    GameObject* shelf = GameObject::Create("Shelf", cupboard);
    shelf->tag = "surface";
    shelf->transform.SetPosition({0, 0, 0});
    shelf->AddComponent<BoxCollider2D>()->size = {4, 0.2f};
    shelf->AddComponent<CabinetLeftCollider>();
    return shelf;
}

GameObject* Falling(const char* name, const char* tag, Vec2 at) {
    GameObject* o = DragRig::Pickable(name, at, {0.6f, 0.6f}, tag);
    o->GetComponent<Rigidbody2D>()->gravityScale = 1;
    return o;
}

void Steps(World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
}

TEST(CabinetShelf, KeepsWhatLandsAsTheFifthChildOrTheLastAndLeavesCharactersAlone) {
    for (int before : {1, 6}) {
        SCOPED_TRACE(before);
        DragRig rig;
        GameObject* cupboard = GameObject::Create("Cupboard");
        for (int i = 0; i < before - 1; ++i) GameObject::Create("Item", cupboard);
        Shelf(cupboard);
        GameObject* cup = Falling("Cup", "Untagged", {-1, 1});
        GameObject* kid = Falling("Kid", "Player", {1, 1});
        Steps(rig.world, 60);
        ASSERT_EQ(cup->transform.GetParent(), &cupboard->transform);
        EXPECT_EQ(cup->transform.GetSiblingIndex(), before == 1 ? 1 : 4);
        auto* body = cup->GetComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(body->gravityScale, 0);
        EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
        EXPECT_NE(kid->transform.GetParent(), &cupboard->transform);
    }
}

TEST(CabinetShelf, AColliderWithoutABodyOfItsOwnIsIgnoredWithoutAFault) {
    DragRig rig;
    GameObject* cupboard = GameObject::Create("Cupboard");
    Shelf(cupboard);
    GameObject* character = Falling("Boy", "Boy", {0, 1});
    character->GetComponent<BoxCollider2D>()->SetEnabled(false);
    GameObject* figure = GameObject::Create("Figure", character);
    figure->transform.SetLocalPosition({0, 0, 0});
    figure->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    Log::ResetCounts();
    Steps(rig.world, 60);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_NE(character->transform.GetParent(), &cupboard->transform);
    EXPECT_NE(figure->transform.GetParent(), &cupboard->transform);
}

}  // namespace
}  // namespace town
