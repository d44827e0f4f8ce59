// The hotel room as it opens: its pictures are ready before the first frame, and everything
// on its shelves comes to rest (a body wedged between two shelves never sleeps).
#include <gtest/gtest.h>

#include <set>

#include "../flow/FlowFixture.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"

namespace town::flowtest {
namespace {

// Loads the real hotel room inside the test process, so the tests can ask its live objects
// directly instead of reading a trace. SetUp reads the registry before it looks the room up, and
// each test starts from a newly loaded room.
class HotelRoomRestTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Status s = world_->places().LoadRegistry(gametest::DataRoot());
        ASSERT_TRUE(s) << s.error().message;
        PlaceInfo room = *world_->places().Find("3.HotelRoom");
        s = world_->places().LoadNow(room);
        ASSERT_TRUE(s) << s.error().message;
    }
    // The pictures are dropped before the base fixture ends, so that no test finds them ready from
    // an earlier one.
    void TearDown() override {
        Assets::ForgetPictures();
        FlowFixture::TearDown();
    }
};

TEST_F(HotelRoomRestTest, EveryPictureIsReadyWhenThePlaceShows) {
    // Taken before any picture is asked for; a rise by the end means that one had to be made on
    // demand.
    int before = Assets::picturesRasterised();
    std::set<const SpriteData*> sprites;
    // Images can share a sprite, so the set lets each picture be taken once.
    for (Image* image : FindObjectsOfType<Image>(true))
        if (image->sprite && sprites.insert(image->sprite.data()).second) {
            auto picture = Assets::TakePicture(image->sprite.data());
            EXPECT_TRUE(picture.ok()) << image->gameObject()->GetPath();
        }
    EXPECT_GT(sprites.size(), 50u);
    EXPECT_EQ(Assets::picturesRasterised(), before) << "a picture was made only when drawn";
}

TEST_F(HotelRoomRestTest, ShelvesHoldTheirItemsAtRest) {
    // Gives the bodies 180 steps to settle before any is judged.
    Step(180);
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>())
        EXPECT_FALSE(rb->simulated && rb->IsAwake()) << rb->gameObject()->GetPath();
    // The gap runs from the top edge of the hats' shelf to the bottom edge of the shelf above.
    float floor = GameObject::Find("HatShelf")->GetComponent<BoxCollider2D>()->GetBounds().max.y;
    float ceiling = GameObject::Find("TopShelf")->GetComponent<BoxCollider2D>()->GetBounds().min.y;
    for (const char* hat : {"Hat1", "Hat2", "Hat3", "Hat4"}) {
        GameObject* o = GameObject::Find(hat);
        ASSERT_NE(o, nullptr) << hat;
        Bounds2D b = o->GetComponent<BoxCollider2D>()->GetBounds();
        EXPECT_NEAR(b.min.y, floor, 0.05f) << hat << " stands on its shelf";
        EXPECT_LT(b.max.y, ceiling) << hat << " fits under the shelf above";
    }
}

}  // namespace
}  // namespace town::flowtest
