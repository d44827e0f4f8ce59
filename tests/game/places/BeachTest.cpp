// The beach's controller on the real place data: what the load refuses, and the state
// cycles of the buckets and balls when their animators hold a value outside the cycle.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TownProcess.h"
#include "game/GameKit.h"
#include "places/Beach.h"
#include "platform/Animator.h"
#include "platform/DesignData.h"
#include "platform/Prefs.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace town {
namespace {

using gametest::kFrame;

// Loads the beach from its real data file and probes the edges that ordinary play does not reach:
// a bad dive speed, animator values outside the cycles and a wrong star fish index. The file is
// parsed anew on each call, so a test can alter its copy without affecting the next load. Tests
// that need the controller load the place, step one frame and then look it up in the world.
Json BeachData() {
    std::ifstream in(gametest::DataRoot() / "places" / "beach.json");
    return Json::parse(in);
}

// Returns a reference into the caller's document, so an assignment through it changes what is
// loaded next. Without a Beach object it records a failure and returns the document itself, so
// there is still something to refer to.
Json& BeachFields(Json& doc) {
    for (Json& o : doc["objects"])
        if (o.value("name", "") == "Beach") return o["components"][0];
    ADD_FAILURE() << "no Beach object";
    return doc;
}

class BeachTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gametest::LoadCatalogues();
        ASSERT_TRUE(Prefs::Open(dir.path()).ok());  // the gift box's items read their keys
    }
    // Declared before the world so that it is destroyed after it: the folder outlasts the objects
    // that use the stored keys.
    testkit::TempFolder dir{"town-beach"};
    World world;
};

TEST_F(BeachTest, ADiveSpeedOfZeroOrLessIsRefusedAtLoadByName) {
    // Zero is the boundary and -600 a plain negative; both must be refused.
    for (int speed : {0, -600}) {
        Json doc = BeachData();
        BeachFields(doc)["octopusDiveSpeed"] = speed;
        Status s = DesignData::LoadPlaceFrom(world, doc, "beach.json");
        ASSERT_FALSE(s.ok()) << speed;
        EXPECT_NE(s.error().message.find("octopusDiveSpeed"), std::string::npos)
            << s.error().message;
    }
}

TEST_F(BeachTest, CyclesWithAForeignValueChangeNothingAndPlayNothing) {
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, BeachData(), "beach.json").ok());
    world.Step(kFrame);
    Beach* beach = FindObjectOfType<Beach>();
    ASSERT_NE(beach, nullptr);
    // Pairs each animator with its parameter and its handler, because the second ball uses a
    // parameter name of its own.
    struct Case {
        Animator* animator;
        const char* parameter;
        void (Beach::*tap)();
    } cases[] = {{&*beach->bucketSand, "State", &Beach::BucketClicked},
                 {&*beach->bucketFort, "State", &Beach::BucketFortClicked},
                 {&*beach->ball1Anim, "State", &Beach::BallClicked},
                 {&*beach->ball2Anim, "Ball2Parameter", &Beach::Ball2Clicked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        c.animator->SetInteger(c.parameter, 3);
        // Created after the value is set and anew for each case, so it records just what this tap
        // causes.
        TraceRecorder trace;
        (beach->*c.tap)();
        // The extra frame gives a sound or state change that is not immediate the chance to show
        // up.
        world.Step(kFrame);
        EXPECT_EQ(c.animator->GetInteger(c.parameter), 3);
        EXPECT_TRUE(trace.Of("audio").empty());
    }
}

TEST_F(BeachTest, AStarFishIndexOutsideTheListIsAFaultNamingTheIndex) {
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, BeachData(), "beach.json").ok());
    world.Step(kFrame);
    Beach* beach = FindObjectOfType<Beach>();
    // One index lies below the list and one beyond its end; for 2 the message must contain
    // starFish[2].
    for (int index : {-1, 2}) {
        try {
            beach->StarFishClicked(index);
            ADD_FAILURE() << "no fault for " << index;
        } catch (const MissingReference& fault) {
            EXPECT_NE(std::string(fault.what()).find("starFish[" + std::to_string(index) + "]"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace town
