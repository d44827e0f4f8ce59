// Frame cost and place loading of the engine core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/DesignData.h"
#include "platform/Places.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

// A per-frame behaviour that touches its transform, as most props and characters do.
class BenchMover : public Component {
    TOWN_COMPONENT(BenchMover, Component)
  public:
    // The name given here is the key that WritePlaceFile writes beside the type, so a rename has
    // to be made in both places.
    static void Describe(ClassBuilder<BenchMover>& c) { c.Field("speed", &BenchMover::speed); }
    float speed = 1;
    void Update() override {
        Vec3 p = transform()->GetLocalPosition();
        p.x += speed * Time::deltaTime();
        // Wraps at the right edge so that x stays bounded however many frames the benchmark runs;
        // exactly 10 is kept, and anything past it restarts at -10 with the overshoot dropped.
        if (p.x > 10) p.x = -10;
        transform()->SetLocalPosition(p);
    }
};
TOWN_REGISTER(BenchMover)

// A component that only holds data.
class BenchProp : public Component {
    TOWN_COMPONENT(BenchProp, Component)
  public:
    static void Describe(ClassBuilder<BenchProp>& c) {
        c.Field("label", &BenchProp::label)
            .Field("target", &BenchProp::target)
            .Field("count", &BenchProp::count);
    }
    std::string label;
    // Set only through the place file, where it is given as a group's name; objects made by
    // BuildPlace leave it unset.
    Ref<GameObject> target;
    int count = 0;
};
TOWN_REGISTER(BenchProp)

// N objects in groups of 50 under their own roots; 30 % move every frame.
void BuildPlace(int n) {
    GameObject* group = nullptr;
    for (int i = 0; i < n; ++i) {
        // True at i = 0, so a group exists before the first object needs one; object 120, for
        // example, goes under Group2.
        if (i % 50 == 0) group = GameObject::Create("Group" + std::to_string(i / 50));
        GameObject* o = GameObject::Create("Object" + std::to_string(i), group);
        // Last digits 0 to 2 move and 3 to 9 hold data, so 1000 objects give 300 movers, spread
        // evenly over the groups.
        if (i % 10 < 3)
            o->AddComponent<BenchMover>();
        else
            o->AddComponent<BenchProp>();
    }
}

void Frame(benchmark::State& state) {
    // Must come before BuildPlace, which creates its objects without being handed a world.
    World world;
    BuildPlace(static_cast<int>(state.range(0)));
    world.Step(World::kFixedDeltaTime);                       // starts everything
    for (auto _ : state) world.Step(World::kFixedDeltaTime);  // one frame with one physics step
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Writes a place with the same mix as BuildPlace and returns its path; the caller deletes the
// file. Integer division drops a remainder, so n should be a multiple of 50.
std::filesystem::path WritePlaceFile(int n) {
    Json objects = Json::array();
    for (int g = 0; g < n / 50; ++g) {
        Json group = {{"name", "Group" + std::to_string(g)}, {"children", Json::array()}};
        // The first group gets 49 children and the others 50: n = 1000 makes 20 groups and 999
        // children.
        for (int i = 0; i < 50 - (g == 0 ? 1 : 0); ++i) {
            // Numbering restarts in each group, so these names repeat across the place; the
            // targets use group names, which are unique.
            std::string name = "Object" + std::to_string(i);
            Json comp = i % 10 < 3 ? Json{{"type", "BenchMover"}, {"speed", 0.5}}
                                   : Json{{"type", "BenchProp"},
                                          {"label", name},
                                          {"count", i},
                                          {"target", "Group" + std::to_string(g)}};
            group["children"].push_back({{"name", name},
                                         {"position", {i * 0.1, g * 0.1}},
                                         {"components", Json::array({comp})}});
        }
        objects.push_back(group);
    }
    auto file = std::filesystem::temp_directory_path() /
                ("town_bench_place_" + std::to_string(n) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(file) << Json{{"objects", objects}}.dump();
    return file;
}

void LoadPlace(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto file = WritePlaceFile(n);
    World world;
    world.places().AddPlace({"Bench", 3, file});
    const PlaceInfo place = *world.places().Find("Bench");
    for (auto _ : state) {
        // Loading replaces the previous copy; that unload is not part of the figure.
        state.PauseTiming();
        world.UnloadPlace(world.place().roots, "", -1);
        state.ResumeTiming();
        Status s = world.places().LoadNow(place);
        if (!s) state.SkipWithError(s.error().message.c_str());
        world.Step(1 / 60.f);  // and started
    }
    // Counted while the last load is still in the world.
    state.counters["objects"] = static_cast<double>(world.objectCount());
    std::filesystem::remove(file);
}
BENCHMARK(LoadPlace)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace town
