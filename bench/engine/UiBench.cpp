// Per-frame cost of the stacking order (the renderer asks for it every frame) and of finding
// the button under a tap, on interface-heavy places.
#include <benchmark/benchmark.h>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawOrder.h"
#include "platform/PointerInput.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {
namespace {

// N interface objects in panels of 20 under two canvases, a third of them buttons with a
// label, plus N / 4 world sprites.
void BuildInterface(int n) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvases[2] = {GameObject::Create("Back"), GameObject::Create("Front")};
    canvases[0]->AddComponent<Canvas>();
    canvases[1]->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* panel = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 20 == 0) panel = GameObject::Create("Panel", canvases[(i / 20) % 2]);
        GameObject* o = GameObject::Create("Item", panel);
        o->transform.isRect = true;
        o->transform.sizeDelta = {0.5f, 0.5f};
        o->transform.SetLocalPosition(
            {static_cast<float>(i % 17) - 8, static_cast<float>(i % 9) - 4, 0});
        auto* img = o->AddComponent<Image>();
        img->raycastTarget = i % 3 == 0;
        if (i % 3 == 0) {
            o->AddComponent<Button>();
            GameObject::Create("Label", o)->AddComponent<Text>()->text = "label";
        }
    }
    for (int i = 0; i < n / 4; ++i)
        GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->sortingOrder = i % 5;
}

void CollectDrawables(benchmark::State& state) {
    World world;
    BuildInterface(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DrawOrder::Collect(world).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CollectDrawables)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void ButtonUnderTap(benchmark::State& state) {
    World world;
    BuildInterface(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PointerInput::ButtonAt(world, {1, 1}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ButtonUnderTap)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace town
