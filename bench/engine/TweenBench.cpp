// Frame cost of many running tweens (menus keep dozens of pulsing, drifting pictures).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Graphic.h"
#include "platform/Tween.h"
#include "platform/Tweener.h"
#include "platform/World.h"

namespace town {
namespace {

// N objects, each with a looping iTween move and a scale; every fourth also fades.
void Tweens(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* o = GameObject::Create("Tweened" + std::to_string(i));
        iTween::MoveTo(o, iTween::Hash("x", 5, "time", 2, "easeType", "easeInOutSine", "loopType",
                                       "pingPong"));
        iTween::ScaleTo(
            o, iTween::Hash("scale", Vec3{1.1f, 1.1f, 1}, "time", 0.5f, "loopType", "loop"));
        if (i % 4 == 0) Tweener::DOFade(o->AddComponent<Graphic>(), 0, 1e9f);
    }
    world.Step(1 / 60.f);
    for (auto _ : state) world.Step(1 / 60.f);
    state.counters["tweens"] = static_cast<double>(iTween::Count());
}
BENCHMARK(Tweens)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace town
