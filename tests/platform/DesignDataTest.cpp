// Loading places and templates from design data, and the errors broken files give.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/DesignData.h"
#include "platform/Log.h"
#include "platform/Places.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

// Loads places and templates from JSON, partly files in the test data folder and partly built by
// the tests, and checks either the objects that come out or the error that says what is wrong.
// Holder and Kettle list their fields in Describe, which ties a JSON key to a member; the loader
// fills the members and the tests read them back. The fixture registers two places and the sprite
// and clip that the data names. A place loaded by LoadNow is there at once, while one asked for by
// Load or LoadSceneAsync comes in with a later World step.
const std::filesystem::path kData = std::filesystem::path(TOWN_TEST_DATA) / "designdata";

// A component with fields of many kinds, references, numbers, a flag, text, a colour, assets and a
// list, so that one load exercises the conversion of each.
class Holder : public Component {
    TOWN_COMPONENT(Holder, Component)
  public:
    // The text is the key in the JSON and the name used in errors such as "Holder.count".
    // awakeCount and sawLidOnAwake are left out on purpose of the list, as the component sets them
    // itself.
    static void Describe(ClassBuilder<Holder>& c) {
        c.Field("self", &Holder::self)
            .Field("lid", &Holder::lid)
            .Field("count", &Holder::count)
            .Field("ratio", &Holder::ratio)
            .Field("on", &Holder::on)
            .Field("label", &Holder::label)
            .Field("tint", &Holder::tint)
            .Field("picture", &Holder::picture)
            .Field("sound", &Holder::sound)
            .Field("many", &Holder::many)
            .Field("crate", &Holder::crate)
            .Field("keepAlive", &Holder::keepAlive)
            .Field("_note", &Holder::_note);
        // Runs on the filled component during the load. A returned Error makes the whole load
        // fail, with the object and component put in front of its text.
        c.Validate([](const Holder& h) -> Status {
            if (h.count < 0) return Error{"count must not be negative"};
            return {};
        });
    }
    Ref<GameObject> self, lid, crate;
    int count = 0;
    int _note = 0;  // a field whose name reads like a note
    float ratio = 0;
    bool on = false, keepAlive = false;
    std::string label;
    Color tint;
    Sprite picture;
    AudioClip sound;
    std::vector<Ref<GameObject>> many;
    int awakeCount = 0;
    bool sawLidOnAwake = false;

    void Awake() override {
        ++awakeCount;
        sawLidOnAwake = static_cast<bool>(lid);  // every field is filled before any Awake
        // Takes the object out of the place's lifetime, so it is still there after a change to
        // another place.
        if (keepAlive) DontDestroyOnLoad(gameObject());
    }
};
TOWN_REGISTER(Holder)

class DesignDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first because templates are looked up under this root. It is shared by all worlds,
        // so each test sets it anew.
        DesignData::SetDataRoot(kData);
        Assets::AddSprite({"pic", 64, 32, {0.5f, 0.5f}, {}});
        Assets::AddClip({"ding", 0.25f, {}});
        world.places().AddPlace({"Room", 0, kData / "room.json"});
        world.places().AddPlace({"Other", 1, kData / "other.json"});
    }
    World world;
};

TEST_F(DesignDataTest, PlaceLoadsWithFieldsTransformsTemplatesAndOverrides) {
    ASSERT_TRUE(world.places().LoadNow(*world.places().Find("Room")));
    GameObject* room = GameObject::Find("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->tag, "Place");
    EXPECT_EQ(room->transform.GetLocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(room->transform.GetLocalEulerAngles().z, 90);
    auto* h = room->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 5);
    EXPECT_EQ(h->_note, 3) << "a key naming a field is loaded, also one that starts with _";
    EXPECT_FLOAT_EQ(h->ratio, 0.5f);
    EXPECT_TRUE(h->on);
    EXPECT_EQ(h->label, "room");
    // 128 of 255 is about 0.502, which a float cannot hold exactly, hence the tolerance.
    EXPECT_NEAR(h->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(h->picture.name(), "pic");
    EXPECT_FLOAT_EQ(h->sound.length(), 0.25f);
    // Awake noted this, so the reference was already resolved when the component woke.
    EXPECT_TRUE(h->sawLidOnAwake);
    EXPECT_EQ(h->lid.Get(), room->transform.Find("Shelf")->gameObject());
    EXPECT_FALSE(h->lid->activeSelf());
    ASSERT_EQ(h->many.size(), 3u);
    // The list mixes targets: this entry is another object of the place, and the third is the Gem
    // that an override adds to the crate further down.
    EXPECT_EQ(h->many[1].Get(), GameObject::Find("Keeper"));
    ASSERT_TRUE(h->crate);
    EXPECT_TRUE(h->crate->isTemplate()) << "a template reference points at the kept template";
    EXPECT_FALSE(h->crate->activeInHierarchy());

    // Crate1 is a copy made from the template that h->crate points at. The checks below make sure
    // the copy has its own values and points into itself, not back into the template.
    GameObject* crate = room->transform.Find("Crate1")->gameObject();
    auto* ch = crate->GetComponent<Holder>();
    EXPECT_EQ(crate->tag, "Box");
    EXPECT_EQ(ch->count, 7) << "override";
    EXPECT_EQ(ch->self.Get(), crate) << "the template's own references point into the copy";
    EXPECT_EQ(ch->lid.Get(), crate->transform.Find("Lid")->gameObject());
    EXPECT_FALSE(ch->lid->activeSelf()) << "override of a child's active flag";
    Transform* gem = ch->lid->transform.Find("Gem");
    ASSERT_NE(gem, nullptr) << "an override adds children to an inner object";
    EXPECT_EQ(h->many[2].Get(), gem->gameObject()) << "and the file's references reach them";
    EXPECT_EQ(gem->gameObject()->GetComponent<Holder>()->count, 3);
    // Overrides are applied before the object wakes, not by waking it a second time.
    EXPECT_EQ(ch->awakeCount, 1);
    // The kept template is in the world as well, so a search that saw templates would give 2.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Box").size(), 1u) << "templates are not found";
}

TEST_F(DesignDataTest, PlaceChangeKeepsSurvivorsAndTracesThePlace) {
    TraceRecorder trace;
    ASSERT_TRUE(world.places().LoadNow(*world.places().Find("Room")));
    // Held as Ref because a Ref turns false once its object is gone, while a plain pointer would
    // dangle after the change.
    Ref<GameObject> keeper = GameObject::Find("Keeper");
    Ref<GameObject> room = GameObject::Find("Room");
    world.places().Load("Other");
    EXPECT_TRUE(room) << "the change waits for the end of the frame";
    world.Step(1 / 60.f);
    EXPECT_FALSE(room);
    EXPECT_TRUE(keeper);
    // The survivor is carried over as it is and not woken again.
    EXPECT_EQ(keeper->GetComponent<Holder>()->awakeCount, 1);
    EXPECT_NE(GameObject::Find("Garden"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Other");
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
    auto places = trace.Of("place");
    // One event for LoadNow and one for the change carried out by the step.
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[1]["name"], "Other");
    EXPECT_EQ(places[1]["index"], 1);

    int errors = Log::Count(LogLevel::Error);
    // One request by name and one by index, neither of them registered, since the fixture has only
    // 0 and 1. Each gives one error.
    world.places().Load("Nowhere");
    world.places().Load(42);
    world.Step(1 / 60.f);
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Other")
        << "an unknown place leaves the current one";
}

TEST_F(DesignDataTest, BackgroundLoadHoldsActivationUntilAllowed) {
    ASSERT_TRUE(world.places().LoadNow(*world.places().Find("Room")));
    auto op = SceneManager::LoadSceneAsync("Other");
    // Holds the finished load back. Progress may climb to 0.9 and waits there, and Room stays the
    // active place.
    op->allowSceneActivation = false;
    float last = 0;
    // Half a second of frames, enough for progress to reach its ceiling. It must never fall on the
    // way.
    for (int i = 0; i < 30; ++i) {
        world.Step(1 / 60.f);
        EXPECT_GE(op->progress(), last);
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Room");
    op->allowSceneActivation = true;
    // Once allowed, a single step is enough to finish and to switch places.
    world.Step(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Other");
}

// Templates inside templates count towards the same nesting limit as children: a chain of
// instances 70 templates long is refused naming the template that went too deep, and one
// within the limit loads.
TEST_F(DesignDataTest, TemplatesNestedTooDeepAreRefused) {
    std::string pattern = (std::filesystem::temp_directory_path() / "town-nest-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "templates");
    for (int i = 0; i < 70; ++i) {
        Json t = {{"name", "T" + std::to_string(i)}};
        // Each template holds an instance of the next one, T0 holds T1 and so on. T69 ends the
        // chain without children.
        if (i + 1 < 70) t["children"] = Json::array({{{"template", "T" + std::to_string(i + 1)}}});
        std::ofstream(root / "templates" / ("T" + std::to_string(i) + ".json")) << t.dump();
    }
    // Points the lookup at the temporary folder. The next test sets its own root again in SetUp.
    DesignData::SetDataRoot(root);
    auto deep = DesignData::GetTemplate(world, "T0");
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error().message.find("objects nested deeper than 64 levels"), std::string::npos)
        << deep.error().message;
    // Counting T0 as level 0, T64 is 64 levels down and is the first one refused, so the message
    // must name its file and not that of T0.
    EXPECT_NE(deep.error().message.find("T64.json"), std::string::npos) << deep.error().message;
    // T20 to T69 are 50 templates. T20 is also part of the chain that just failed, so the failed
    // attempt must not spoil a later one.
    EXPECT_TRUE(DesignData::GetTemplate(world, "T20")) << "50 levels are fine";
    std::filesystem::remove_all(root);
}

// One row of the table below: a file in the "broken" folder and the part of the message it must
// cause.
struct BrokenCase {
    const char* file;
    const char* expected;  // must appear in the error, after the file name
};

// Takes the fixture's world and places and adds the table row as a parameter, so that each broken
// file runs as a test of its own.
class BrokenDesignData : public DesignDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDesignData, FailsWithFileObjectAndFieldAndLeavesTheCurrentPlace) {
    // Gives the failed load something to leave alone: Garden and the name Other are looked for
    // afterwards.
    ASSERT_TRUE(world.places().LoadNow(*world.places().Find("Other")));
    size_t before = world.objectCount();
    auto file = kData / "broken" / GetParam().file;
    world.places().AddPlace({"Broken", 5, file});
    // LoadNow reports the failure through its Status, so the test needs no step and no look at the
    // log.
    Status s = world.places().LoadNow(*world.places().Find("Broken"));
    ASSERT_FALSE(s);
    const std::string& msg = s.error().message;
    EXPECT_NE(msg.find(GetParam().file), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().expected), std::string::npos) << msg;
    EXPECT_NE(GameObject::Find("Garden"), nullptr) << "the current place stays";
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Other");
    // The margin of 8 is room for templates that the file pulled in before it failed.
    EXPECT_LE(world.objectCount(), before + 8)
        << "nothing of the broken file is left (templates may stay)";
    // A is the object at the top of many of the broken files, so finding it would mean a
    // half-loaded place.
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

// The expected texts spell out the path to the fault, such as "A/B: Holder.count", so a change to
// the wording or the order of these parts in the loader needs a change here. The nesting rows
// cover separate limits: 64 levels of objects and 8 levels inside one value.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDesignData,
    ::testing::Values(
        BrokenCase{"unknown_type.json", "A: components[0]: unknown component type \"NoSuchType\""},
        BrokenCase{"unknown_field.json", "A: Holder.colour: unknown field"},
        BrokenCase{"wrong_type.json", "A/B: Holder.count: expected an integer"},
        BrokenCase{"dangling_ref.json", "A: Holder.lid: no object at path \"A/Nowhere\""},
        BrokenCase{"missing_sprite.json", "A: Holder.picture: no sprite named \"no_such_sprite\""},
        BrokenCase{"missing_clip.json", "A: Holder.sound: no sound clip named \"no_such_clip\""},
        BrokenCase{"missing_template.json", "no template \"NoSuchTemplate\""},
        BrokenCase{"template_loop.json", "the template \"Loop\" contains itself"},
        BrokenCase{"failed_check.json", "A: Holder: count must not be negative"},
        BrokenCase{"unknown_key.json", "A: unknown key \"positon\""},
        BrokenCase{"bad_list_entry.json", "A: Holder.many: [1]: expected an object path"},
        BrokenCase{"bad_colour.json", "A: Holder.tint: colour parts must be within 0..1"},
        BrokenCase{"not_json.json", "not valid JSON"},
        BrokenCase{"bad_override.json", "overrides: no object \"Handle\""},
        BrokenCase{"inner_override.json", "Crate/Lid: Holder: count must not be negative"},
        BrokenCase{"override_child.json", "A/Crate/Lid/Gem: Holder.count: expected an integer"},
        BrokenCase{"deep_objects.json",
                   "L63/L64: children[0]: objects nested deeper than 64 levels"},
        BrokenCase{"deep_json.json", "in the object L1/L2/L3"},
        BrokenCase{"deep_value.json", "A: Holder.many: a value nested deeper than 8 levels"}),
    [](const auto& info) {
        // "unknown_type.json" becomes the test name "unknown_type", because a test name may hold
        // only letters, digits and underscores. File names must therefore differ before their
        // first dot.
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST(WorldsInTurn, IdsAndTemplatesOfAnEndedWorldComeBackAbsentInTheNext) {
    DesignData::SetDataRoot(kData);
    // Declared outside the block so that they outlive the first world and can be asked again in
    // the second.
    Ref<GameObject> stale, staleTemplate;
    Ref<Holder> staleHolder;
    {
        // Lives only to the end of this block, so its objects and its kept template are gone
        // before the second world starts.
        World first;
        stale = GameObject::Create("Old");
        staleHolder = stale->AddComponent<Holder>();
        auto crate = DesignData::GetTemplate(first, "Crate");
        ASSERT_TRUE(crate);
        staleTemplate = *crate;
    }
    // The next world fills the same slots in the same order, and often sits at the same
    // address: nothing of the first one may resolve in it.
    World second;
    // Makes the same kinds of object in the same order as before, so an id without a mark of its
    // world would now find the newcomer in place of the old object.
    GameObject* newcomer = GameObject::Create("New");
    newcomer->AddComponent<Holder>();
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(staleHolder.Get(), nullptr);
    EXPECT_EQ(staleTemplate.Get(), nullptr);
    auto crate = DesignData::GetTemplate(second, "Crate");
    ASSERT_TRUE(crate);
    // The id carries the serial of its world, which differs between the two even if address and
    // slot are the same. Equality here proves the template was made anew.
    EXPECT_EQ((*crate)->id().world, second.serial());
    // The new template's inner reference has to lead to its own first child, not to that of the
    // old copy.
    EXPECT_EQ((*crate)->GetComponent<Holder>()->lid.Get(),
              (*crate)->transform.GetChild(0)->gameObject());
}

// A kettle needs its spout, a lid picture, some cups and a level, and sits beside a holder;
// how full it is is its own business.
class Kettle : public Component {
    TOWN_COMPONENT(Kettle, Component)
  public:
    // A record inside a list. It has a Describe of its own, so its entries get the same checks and
    // an error can name the index, as in cups[1].saucer.
    struct Cup {
        Ref<GameObject> saucer;
        int size = 0;
        static void Describe(RecordBuilder<Cup>& r) {
            // Required applies to the field named just before it, so saucer must be given while
            // size may be left out.
            r.Field("saucer", &Cup::saucer).Required().Field("size", &Cup::size);
        }
    };
    // Each mark belongs to the field in front of it, and a text given to Required is added to the
    // error. State marks a field that the data may not set. Requires<Holder> is about the object
    // as a whole and not about fill.
    static void Describe(ClassBuilder<Kettle>& c) {
        c.Field("spout", &Kettle::spout)
            .Required("the water pours from it")
            .Field("lid", &Kettle::lid)
            .Required()
            .Field("cups", &Kettle::cups)
            .Required()
            .Field("level", &Kettle::level)
            .Required()
            .Field("fill", &Kettle::fill)
            .State()
            .Requires<Holder>();
    }
    Ref<GameObject> spout;
    Sprite lid;
    std::vector<Cup> cups;
    int level = 0;
    int fill = 0;
};
TOWN_REGISTER(Kettle)

TEST_F(DesignDataTest, FieldUsageIsCheckedAtLoadNamingFileObjectAndField) {
    // A kettle that passes every check and serves as the base for the broken ones. "Pot" is the
    // object that the kettle itself sits on.
    const Json kettle = {{"type", "Kettle"},
                         {"spout", "Pot"},
                         {"lid", "pic"},
                         {"cups", {{{"saucer", "Pot"}}}},
                         {"level", 2}};
    // Builds a fresh pot for each call and lets the change spoil that copy, so the cases do not
    // affect each other.
    auto place = [&](const std::function<void(Json&)>& change) {
        Json pot = {{"name", "Pot"}, {"components", {{{"type", "Holder"}}, kettle}}};
        change(pot);
        return Json{{"objects", {pot}}};
    };
    // Index 1 is the kettle, as the holder it needs comes first in the list.
    auto fields = [](Json& pot) -> Json& { return pot["components"][1]; };
    // The unchanged pot has to load first, otherwise the failures below could come from the base
    // and not from the change. The name "pot.json" is only used in messages, as the data is handed
    // over directly.
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, place([](Json&) {}), "pot.json"));
    EXPECT_EQ(GameObject::Find("Pot")->GetComponent<Kettle>()->cups.size(), 1u);

    struct Case {
        const char* why;
        std::function<void(Json&)> change;
        const char* message;
    };
    // Leaving a key out and setting it to null must give the same error, reason included.
    const Case cases[] = {
        {"a required reference left out", [&](Json& p) { fields(p).erase("spout"); },
         "pot.json: Pot: Kettle: spout is not set: the water pours from it"},
        {"a required reference null", [&](Json& p) { fields(p)["spout"] = nullptr; },
         "pot.json: Pot: Kettle: spout is not set: the water pours from it"},
        {"a required sprite null", [&](Json& p) { fields(p)["lid"] = nullptr; },
         "pot.json: Pot: Kettle: lid is not set"},
        {"a required scalar left out", [&](Json& p) { fields(p).erase("level"); },
         "pot.json: Pot: Kettle: level is not set"},
        {"a required list empty", [&](Json& p) { fields(p)["cups"] = Json::array(); },
         "pot.json: Pot: Kettle: cups is empty"},
        {"a record's required entry",
         [&](Json& p) {
             // The cup in front is valid, so the message must count from 0 and name cups[1].
             fields(p)["cups"].push_back({{"size", 3}});
         },
         "pot.json: Pot: Kettle: cups[1].saucer is not set"},
        {"a state field set", [&](Json& p) { fields(p)["fill"] = 5; },
         "pot.json: Pot: Kettle.fill: working state of the component"},
        {"a required component missing", [](Json& p) { p["components"].erase(0); },
         "pot.json: Pot: Kettle: needs a Holder on its object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Loads into the same world as the good pot, which is still there from the first load.
        Status s = DesignData::LoadPlaceFrom(world, place(c.change), "pot.json");
        ASSERT_FALSE(s);
        EXPECT_NE(s.error().message.find(c.message), std::string::npos) << s.error().message;
    }
}

}  // namespace
}  // namespace town
