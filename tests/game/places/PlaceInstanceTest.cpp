// The washroom's and the kitchen's registered controller: the first one started in a visit
// is kept, a later one leaves it alone, and one destroyed with its place makes way.
#include <gtest/gtest.h>

#include "game/GameKit.h"
#include "places/Kitchen.h"
#include "places/WashRoom.h"
#include "platform/World.h"

namespace town {
namespace {

using gametest::kFrame;

template <class Controller>
Ref<Controller>& Registered();
template <>
Ref<WashRoom>& Registered<WashRoom>() {
    return WashRoom::_instance;
}
template <>
Ref<Kitchen>& Registered<Kitchen>() {
    return Kitchen::Instance;
}

template <class Controller>
class PlaceInstanceTest : public ::testing::Test {};
using Controllers = ::testing::Types<WashRoom, Kitchen>;
TYPED_TEST_SUITE(PlaceInstanceTest, Controllers);

TYPED_TEST(PlaceInstanceTest, TheFirstLiveControllerOfAVisitWins) {
    World world;
    auto* first = GameObject::Create("First")->AddComponent<TypeParam>();
    world.Step(kFrame);
    EXPECT_EQ(Registered<TypeParam>().Get(), first);

    auto* second = GameObject::Create("Second")->AddComponent<TypeParam>();
    world.Step(kFrame);
    EXPECT_EQ(Registered<TypeParam>().Get(), first) << "a later one leaves the first registered";

    Destroy(first->gameObject());
    Destroy(second->gameObject());
    world.Step(kFrame);
    EXPECT_FALSE(Registered<TypeParam>()) << "a destroyed controller tests as absent";
    auto* next = GameObject::Create("Next")->AddComponent<TypeParam>();
    world.Step(kFrame);
    EXPECT_EQ(Registered<TypeParam>().Get(), next);
}

}  // namespace
}  // namespace town
