// The program's costs per frame on the sample place: a frame of play, and a frame drawn in
// software on the off-screen surface (what a headless screenshot pays).
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "app/Display.h"
#include "app/Renderer.h"
#include "platform/Assets.h"
#include "platform/DesignData.h"
#include "platform/Log.h"
#include "platform/Places.h"
#include "platform/World.h"

namespace town {
namespace {

struct SamplePlace {
    SamplePlace() {
        Log::SetEchoLevel(LogLevel::Error);
        auto found = App::DataRoot();
        if (!found) std::abort();
        std::filesystem::path root = *found;
        DesignData::SetDataRoot(root);
        if (!Assets::Load(root) || !world.places().LoadRegistry(root)) std::abort();
        const PlaceInfo* sample = world.places().Find("Sample");
        if (!sample || !world.places().LoadNow(*sample)) std::abort();
    }
    World world;
};

void BM_SampleFrameStep(benchmark::State& state) {
    SamplePlace place;
    for (auto _ : state) place.world.Step(1 / 60.0f);
}
BENCHMARK(BM_SampleFrameStep);

void BM_SampleFrameDrawSoftware(benchmark::State& state) {
    SamplePlace place;
    auto display = Display::OpenHeadless(1280, 720);
    if (!display) std::abort();
    Renderer renderer((*display)->renderer(), 1280, 720);
    renderer.Draw(place.world);  // pictures load once, outside the timing
    for (auto _ : state) {
        place.world.Step(1 / 60.0f);
        renderer.Draw(place.world);
    }
}
BENCHMARK(BM_SampleFrameDrawSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace town
