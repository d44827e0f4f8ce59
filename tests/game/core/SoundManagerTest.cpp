// The sound service: numbers to clips, the one channel, the list players, the piano index
// across place loads, the duplicate rules, and the design-data checks.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "core/BgSoundController.h"
#include "core/BgSoundScript.h"
#include "core/SoundManager.h"
#include "game/GameKit.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace town {
namespace {

using gametest::ChannelClip;
using gametest::ChannelPlaying;
using gametest::kFrame;

// Each test gets a new world with one service that has already run a frame. The catalogues are
// loaded before the service is made, and service is a plain pointer that the fixture never
// deletes.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gametest::LoadCatalogues();
        service = gametest::MakeSoundService();
        world.Step(kFrame);  // starts it: the channel is its own source
    }
    World world;
    SoundManager* service = nullptr;
};

// Sound n is expected[n - 1], so Door at index 15 is sound 16. The other tests lean on the same
// numbering: 9 is flush, 14 is Eat, 16 is Door.
TEST_F(SoundManagerTest, EveryNumberPlaysItsClipThroughTheOneChannel) {
    // The shared table: number -> clip (clips are named after their fields).
    const char* expected[SoundManager::kSoundCount] = {"TelePhone",
                                                       "Lamp",
                                                       "printer",
                                                       "CoconutFalling",
                                                       "CoffeePour",
                                                       "SandInBucket",
                                                       "SandOutFromBucket",
                                                       "BeachCrap",
                                                       "flush",
                                                       "Cabin",
                                                       "Ball1",
                                                       "Ball2",
                                                       "Curtain",
                                                       "Eat",
                                                       "Drink",
                                                       "Door",
                                                       "Octopus",
                                                       "Umberallah",
                                                       "EgyptAnimal",
                                                       "VacumeCleaner",
                                                       "Token",
                                                       "SelectItem",
                                                       "paintingSound",
                                                       "TissueOut",
                                                       "TvClicked",
                                                       "Horse",
                                                       "trainHorn",
                                                       "Ouch",
                                                       "Toy",
                                                       "ToyFrog",
                                                       "WaterDropSound",
                                                       "BedToys",
                                                       "Celebration",
                                                       "LiftDoor",
                                                       "CampOpening",
                                                       "AirPump",
                                                       "FishingRod",
                                                       "EggCrack",
                                                       "EggBroken",
                                                       "WallBell"};
    TraceRecorder trace;
    for (int n = 1; n <= SoundManager::kSoundCount; ++n) {
        SCOPED_TRACE(n);
        // Goes through Instance, not the fixture's pointer, so the registration is checked along
        // with the table.
        SoundManager::Instance->PlayObjectsSounds(n);
        EXPECT_EQ(ChannelClip(), expected[n - 1]);
        EXPECT_TRUE(ChannelPlaying());
    }
    auto plays = trace.Of("audio");
    // One play event for each of the 40 calls, though no frame is stepped between them: a play is
    // traced at the call itself, and a sound that is cut off at once still leaves its event.
    ASSERT_EQ(plays.size(), 40u);
    EXPECT_EQ(plays[15]["clip"], "Door");
    EXPECT_EQ(plays[15]["object"], "SoundManager");
}

TEST_F(SoundManagerTest, SecondSoundOfAFrameCutsTheFirstAndOutOfTableNumbersChangeNothing) {
    service->PlayObjectsSounds(16);
    // Both calls fall before the step, so the click replaces Door within the same frame, and the
    // step must not bring Door back.
    service->playClick();
    world.Step(kFrame);
    // Only the stem is compared, because playClick draws one of several clips at random.
    EXPECT_TRUE(ChannelClip().starts_with("clickSound"));
    EXPECT_TRUE(ChannelPlaying());

    service->PlayObjectsSounds(9);
    // 0 and 41 lie just outside the valid range of 1 to 40, -1 and 1000 further out. Flush,
    // started just before, must stay on the channel and keep playing through all four.
    for (int n : {0, 41, -1, 1000}) {
        service->PlayObjectsSounds(n);
        EXPECT_EQ(ChannelClip(), "flush") << n;
        EXPECT_TRUE(ChannelPlaying()) << n;
    }
}

TEST_F(SoundManagerTest, StopSilencesAndClearsTheChannelAndTheNextPlayWorks) {
    service->PlayObjectsSounds(16);
    service->StopSound();
    EXPECT_FALSE(ChannelPlaying());
    // Stopping also takes the clip off the channel, which then reads as an empty name.
    EXPECT_EQ(ChannelClip(), "");
    world.Step(kFrame);
    service->PlayObjectsSounds(14);
    EXPECT_EQ(ChannelClip(), "Eat");
    EXPECT_TRUE(ChannelPlaying());
}

TEST_F(SoundManagerTest, NumbersAreOneBasedAndLeaveTheDrawnIndexAlone) {
    // A marker value: NumbersClicked picks its clip from the argument alone, so the 2 must still
    // be there after both calls.
    service->tempNumber = 2;
    service->NumbersClicked(1);
    EXPECT_EQ(ChannelClip(), "Numbers1");
    service->NumbersClicked(10);
    EXPECT_EQ(ChannelClip(), "Numbers10");
    EXPECT_EQ(service->tempNumber, 2);
    // Outside the list: an error in the log, the channel untouched, no fault.
    Log::ResetCounts();
    service->NumbersClicked(11);
    service->NumbersClicked(0);
    EXPECT_EQ(ChannelClip(), "Numbers10");
    // Exactly one error for each bad call: 11 is one past the ten clips, and 0 would be index -1.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
}

TEST_F(SoundManagerTest, RandomPlayersDrawEveryEntryBelowTheLengthAndKeepTheIndex) {
    struct Player {
        std::function<void(SoundManager&)> play;
        const char* stem;
        // True for the players that leave the index they drew in tempNumber; playClick is the one
        // that doesn't.
        bool keepsIndex;
    };
    const Player players[] = {{[](SoundManager& s) { s.playClick(); }, "clickSound", false},
                              {[](SoundManager& s) { s.PlayBabySounds(); }, "BabySounds", true},
                              {[](SoundManager& s) { s.PlayLaughSounds(); }, "BabyLaughing", true},
                              {[](SoundManager& s) { s.PlayDragonRoar(); }, "DragonsRoar", true}};
    // The fixed seed makes the draws the same on each run, so the check on which clips were heard
    // can't fail by chance.
    Random::Seed(7);
    for (const Player& p : players) {
        SCOPED_TRACE(p.stem);
        std::set<std::string> heard;
        for (int i = 0; i < 200; ++i) {
            // -5 can't be a drawn index, so a player that keeps its index must overwrite it, and
            // playClick must leave it as it is.
            service->tempNumber = -5;
            p.play(*service);
            heard.insert(ChannelClip());
            // The index is zero-based and the clip names count from 1: a tempNumber of 1 goes with
            // BabySounds2.
            if (p.keepsIndex)
                EXPECT_EQ(ChannelClip(),
                          std::string(p.stem) + std::to_string(service->tempNumber + 1));
            else
                EXPECT_EQ(service->tempNumber, -5);
        }
        // Comparing whole sets checks both ends of the draw: the last entry can come up, and
        // nothing outside the three clips does.
        EXPECT_EQ(heard,
                  (std::set<std::string>{std::string(p.stem) + "1", std::string(p.stem) + "2",
                                         std::string(p.stem) + "3"}));
    }
}

// The lists are emptied after the service has started, past the checks made at load. Each player
// must then log one error and return, which gives the count of 2.
TEST_F(SoundManagerTest, ServiceWithoutItsListsOrChannelDoesNotFault) {
    service->clickSound.clear();
    service->PianoClickes.clear();
    Log::ResetCounts();
    service->playClick();
    service->PlayPiano();
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
}

// Places for the cross-load checks: each holds an instance of the service's template.
Json PlaceWithService(const char* extra) {
    Json doc = {{"objects", Json::array({{{"template", "SoundManager"}}})}};
    // The extra object is a bare marker by which a test can tell whose objects are in the world; a
    // null name leaves it out.
    if (extra) doc["objects"].push_back({{"name", extra}});
    return doc;
}

TEST(SoundServiceLifetime, PianoCyclesInOrderAndCarriesOnAcrossPlaceLoads) {
    gametest::LoadCatalogues();
    World world;
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, PlaceWithService("Kitchen"), "kitchen").ok());
    world.Step(kFrame);
    SoundManager* first = SoundManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    // Cut to three entries so that five plays wrap round: indexes 0, 1, 2, 0, 1, which leaves 2 as
    // the next one.
    first->PianoClickes.resize(3);
    std::vector<std::string> heard;
    for (int i = 0; i < 5; ++i) {
        first->PlayPiano();
        heard.push_back(ChannelClip());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"PianoClickes1", "PianoClickes2", "PianoClickes3",
                                               "PianoClickes1", "PianoClickes2"}));

    // The next place brings its own copy: the first stays in charge, index and all.
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, PlaceWithService("Beach"), "beach").ok());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(SoundManager::Instance.Get(), first);
    EXPECT_EQ(FindObjectsOfType<SoundManager>(true).size(), 1u);
    // Beach present and Kitchen gone show that the load really replaced the place, so the first
    // service survived an actual change.
    EXPECT_NE(GameObject::Find("Beach"), nullptr);
    EXPECT_EQ(GameObject::Find("Kitchen"), nullptr);
    first->PlayPiano();
    // The index stood at 2 before the load, so the third clip plays and the index wraps to 0. A
    // reset index, or the new copy taking over, would have given PianoClickes1.
    EXPECT_EQ(ChannelClip(), "PianoClickes3");
    EXPECT_EQ(first->tempPianoIndex, 0);
}

// Loading the same place twice brings a second BgSoundController, which must give way: the holder
// stays the same object and is the only one left.
TEST(SoundServiceLifetime, BackgroundHoldersKeepOneMusicAcrossLoads) {
    gametest::LoadCatalogues();
    World world;
    Json place = {{"objects", Json::array({{{"template", "BgSound"}}})}};
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, place, "menu").ok());
    world.Step(kFrame);
    BgSoundController* holder = BgSoundController::Instance();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, place, "menu again").ok());
    world.Step(kFrame);
    EXPECT_EQ(BgSoundController::Instance(), holder);
    EXPECT_EQ(FindObjectsOfType<BgSoundController>(true).size(), 1u);

    // The registry-free keeper only survives; each copy is kept.
    GameObject* keeper = GameObject::Create("Music");
    keeper->AddComponent<BgSoundScript>();
    world.Step(kFrame);
    // This place has no objects, so Music can be found afterwards only if the keeper carried its
    // object across.
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, Json{{"objects", Json::array()}}, "next").ok());
    world.Step(kFrame);
    EXPECT_NE(GameObject::Find("Music"), nullptr);
}

// Each case breaks the real template in one way and expects the load to fail with a message that
// names the broken field. List positions in messages count from 0 (BabySounds[1] is the second
// entry), sounds from 1 (Door is sound 16).
TEST(SoundServiceDesignData, BrokenServicesAreRefusedAtLoadNamingTheField) {
    gametest::LoadCatalogues();
    World world;
    struct Case {
        const char* why;
        Json fields;
        bool withSource;
        const char* message;
    };
    const Case cases[] = {
        {"empty click list", {{"clickSound", Json::array()}}, true, "clickSound"},
        {"empty roar list", {{"DragonsRoar", Json::array()}}, true, "DragonsRoar"},
        {"gap in a list", {{"BabySounds", {"BabySounds1", nullptr}}}, true, "BabySounds[1]"},
        {"a numbered clip missing", {{"Door", nullptr}}, true, "Door: no clip for sound 16"},
        {"no channel", Json::object(), false, "AudioSource"},
    };
    // Read once and copied for each case, so one case's damage doesn't carry over into the next.
    Json tmpl =
        Json::parse(std::ifstream(gametest::DataRoot() / "templates" / "SoundManager.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Json service = tmpl;
        // Relies on the template's order: component 0 is the AudioSource and component 1 the
        // service. Reordering the template would make the cases patch the wrong component.
        Json& fields = service["components"][1];
        fields["Controller"] = "SoundManager";  // in a place, paths start at the root's name
        // Each listed field replaces the template's value whole; an empty array or a null is not
        // merged with what was there.
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) fields[it.key()] = it.value();
        if (!c.withSource) {
            // Erasing the source moves the service to index 0, so fields must not be used after
            // this. Controller goes too, as it names the removed source; the case is then about a
            // missing channel and not a path that leads nowhere.
            service["components"].erase(0);
            service["components"][0].erase("Controller");
        }
        Status s = DesignData::LoadPlaceFrom(world, Json{{"objects", {service}}}, "place.json");
        // Stops the test here on an unexpected success, since the lines below read the error.
        ASSERT_FALSE(s.ok());
        // The message leads with the name passed to the load, then the object and the component,
        // which here are both called SoundManager.
        EXPECT_NE(s.error().message.find("place.json: SoundManager: SoundManager"),
                  std::string::npos)
            << s.error().message;
        EXPECT_NE(s.error().message.find(c.message), std::string::npos) << s.error().message;
    }
    // After five refused loads no service may be left registered.
    EXPECT_EQ(SoundManager::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace town
