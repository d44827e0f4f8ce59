// The design data of this part of the game: every character, panel, seat, item and food
// template loads and passes its checks, and broken characters are refused at load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "characters/PlayerController.h"
#include "characters/PlayerSittingController.h"
#include "game/GameKit.h"

namespace town {
namespace {

TEST(CharacterTemplates, EveryTemplateLoadsAndPassesItsChecks) {
    gametest::LoadCatalogues();
    World world;
    const char* names[] = {
        "BabyBoy",  "BabyGirl",  "Boy",         "Girl",        "Mother",          "Father",
        "Grandma",  "Grandpa",   "EntryWomen",  "StandingBoy", "StandingGrandpa", "CharacterPanel",
        "Chair",    "Stool",     "ArmChair",    "Sofa",        "KingChair",       "Swing",
        "Tub",      "WaterRing", "Milk",        "CupCake",     "ChipsPacket",     "CokeBottle",
        "Token",    "CoffeeCup", "WaterBottel", "Can2",        "GLasses1",        "GLasses2",
        "GLasses3", "Cookie",    "Apple",       "Sandwich",    "PizzaSlice",      "SoundManager",
        "BgSound"};
    for (const char* name : names) {
        auto t = DesignData::GetTemplate(world, name);
        EXPECT_TRUE(t.ok()) << name << ": " << (t.ok() ? "" : t.error().message);
    }
    // The panel holds the three groups, each with its drop area first and characters after.
    GameObject* panel = *DesignData::GetTemplate(world, "CharacterPanel");
    Transform* content = panel->transform.Find("Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->GetChildCount(), 3);
    const char* groups[] = {"Baby", "Adults", "Parents"};
    for (int i = 0; i < 3; ++i) {
        GameObject* g = content->GetChild(i)->gameObject();
        EXPECT_EQ(g->name, groups[i]);
        ASSERT_GE(g->transform.GetChildCount(), 2);
        EXPECT_EQ(g->transform.GetChild(0)->gameObject()->tag, "CharacterPanel");
        for (int c = 1; c < g->transform.GetChildCount(); ++c) {
            auto* kid =
                g->transform.GetChild(c)->gameObject()->GetComponent<PlayerSittingController>();
            ASSERT_NE(kid, nullptr);
            EXPECT_TRUE(kid->inPanel);
        }
    }
}

TEST(CharacterTemplates, BrokenCharactersAreRefusedNamingWhatIsMissing) {
    gametest::LoadCatalogues();
    World world;
    auto load = [](const char* file) {
        return Json::parse(std::ifstream(gametest::DataRoot() / "templates" / file));
    };
    struct Case {
        const char* why;
        const char* file;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"no glasses spots", "StandingBoy.json",
         [](Json& c) { c["components"][3]["GlassesPositions"] = Json::array(); },
         "GlassesPositions is empty"},
        {"no sitting figure", "BabyBoy.json",
         [](Json& c) {
             // Only the standing figure is left: the face after the figures goes too, or
             // it would take the sitting figure's place as child 1.
             c["children"] = Json::array({c["children"][0]});
             c["components"][3]["SittingEyes"] = "Stand/Eyes";
             c["components"][3]["SitPicker"] = "Stand/Picker";
         },
         "the sitting figure as child 1"},
        {"no body", "Mother.json", [](Json& c) { c["components"].erase(0); }, "Rigidbody2D"},
        {"no lips", "EntryWomen.json", [](Json& c) { c["components"][3].erase("SitLips"); },
         "SitLips is not set"},
        {"a renamed figure", "Boy.json", [](Json& c) { c["children"][1]["name"] = "Seated"; },
         "no object at path \"Sit/Eyes\""},
    };
    // Each broken copy is written as a template of a data folder of its own.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("town_broken_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Json character = load(c.file);
        c.breakIt(character);
        std::string name = "Broken" + std::to_string(++n);
        std::ofstream(dir / "templates" / (name + ".json")) << character.dump();
        DesignData::SetDataRoot(dir);
        auto t = DesignData::GetTemplate(world, name);
        ASSERT_FALSE(t.ok());
        EXPECT_NE(t.error().message.find(c.message), std::string::npos) << t.error().message;
        EXPECT_NE(t.error().message.find(name + ".json"), std::string::npos) << t.error().message;
    }
    DesignData::SetDataRoot(gametest::DataRoot());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace town
