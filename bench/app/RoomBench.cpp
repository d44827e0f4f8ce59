// Costs of the real game on the hotel room loaded from data/: a physics step beside the
// Box2D step it wraps, a crowd of characters dropped into the room, a frame drawn in software,
// a place switch (load plus first frame) and a launch to the first frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Display.h"
#include "app/Renderer.h"
#include "platform/Assets.h"
#include "platform/DesignData.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Places.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"

namespace town {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kRoom = "3.HotelRoom";

// A fresh folder for saved progress and caches, removed at the end.
struct TempDir {
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-room-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// What the program sets up before its first place, then the hotel room, settled: a few
// seconds of play let falling items come to rest and resting bodies fall asleep.
struct Room {
    explicit Room(bool settle = true) {
        Log::SetEchoLevel(LogLevel::Error);
        Random::Seed(1);
        auto found = App::DataRoot();
        if (!found) {
            std::fprintf(stderr, "%s\n", found.error().message.c_str());
            std::abort();
        }
        std::filesystem::path root = *found;
        DesignData::SetDataRoot(root);
        Files::Set(std::make_unique<Files>(dir.path));
        Assets::SetPictureCache(Files::Get().CacheDir() / "pictures");
        Screen::SetSize(kWidth, kHeight);
        if (!Prefs::Open(dir.path) || !Assets::Load(root)) std::abort();
        world = std::make_unique<World>();
        if (!world->places().LoadRegistry(root)) std::abort();
        place = *world->places().Find(kRoom);
        if (Status s = world->places().LoadNow(place); !s) {
            std::fprintf(stderr, "%s\n", s.error().message.c_str());
            std::abort();
        }
        if (settle)
            for (int i = 0; i < 300; ++i) world->Step(1 / 60.0f);
    }
    ~Room() {
        world.reset();
        Assets::SetPictureCache({});
        Assets::ForgetPictures();
        Prefs::Close();
        Services::Reset();
    }
    TempDir dir;
    std::unique_ptr<World> world;
    PlaceInfo place;
};

size_t AwakeBodies(b2World& box) {
    size_t awake = 0;
    for (b2Body* b = box.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled()) ++awake;
    return awake;
}

// ---- physics ---------------------------------------------------------------------------

void RoomStep(benchmark::State& state) {
    Room room;
    Physics2D& physics = Physics2D::Get();
    for (auto _ : state) physics.PhysicsStep(World::kFixedDeltaTime);
    state.counters["bodies"] = static_cast<double>(physics.box2d().GetBodyCount());
    state.counters["awake"] = static_cast<double>(AwakeBodies(physics.box2d()));
    state.counters["pairs"] = static_cast<double>(physics.triggerPairCount());
}
BENCHMARK(RoomStep)->Unit(benchmark::kMicrosecond);

// The Box2D world under the same room, stepped on its own.
void Box2DRoomStep(benchmark::State& state) {
    Room room;
    b2World& box = Physics2D::Get().box2d();
    for (auto _ : state) box.Step(World::kFixedDeltaTime, 8, 3);
    state.counters["bodies"] = static_cast<double>(box.GetBodyCount());
    state.counters["awake"] = static_cast<double>(AwakeBodies(box));
}
BENCHMARK(Box2DRoomStep)->Unit(benchmark::kMicrosecond);

// One frame of the room's logic (components, physics, animation).
void RoomFrame(benchmark::State& state) {
    Room room;
    for (auto _ : state) room.world->Step(1 / 60.0f);
}
BENCHMARK(RoomFrame)->Unit(benchmark::kMicrosecond);

// N characters copied from the panel's templates and dropped at seeded places over the
// room's floor, where they overlap each other, the seats and the props, as when a child
// empties the panel into the room.
std::vector<GameObject*> Crowd(Room& room, int n) {
    const char* kinds[] = {"Boy", "Girl", "BabyBoy", "BabyGirl", "Mother", "Father"};
    GameObject* items = GameObject::Find("ItemParent");
    if (!items) std::abort();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < n; ++i) {
        auto original = DesignData::GetTemplate(*room.world, kinds[i % 6]);
        if (!original) std::abort();
        GameObject* c = Instantiate(*original, &items->transform);
        c->transform.SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-0.5f, 1.5f), 0});
        crowd.push_back(c);
    }
    for (int i = 0; i < 300; ++i) room.world->Step(1 / 60.0f);
    return crowd;
}

void CrowdedRoom(benchmark::State& state) {
    Room room(false);
    Crowd(room, static_cast<int>(state.range(0)));
    Physics2D& physics = Physics2D::Get();
    for (auto _ : state) physics.PhysicsStep(World::kFixedDeltaTime);
    state.counters["pairs"] = static_cast<double>(physics.triggerPairCount());
    state.counters["awake"] = static_cast<double>(AwakeBodies(physics.box2d()));
}
BENCHMARK(CrowdedRoom)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// The same crowd while the finger carries one character to and fro across the room: its
// pairs start and end as it passes the others.
void CrowdedRoomDrag(benchmark::State& state) {
    Room room(false);
    std::vector<GameObject*> crowd = Crowd(room, static_cast<int>(state.range(0)));
    Physics2D& physics = Physics2D::Get();
    GameObject* carried = crowd.front();
    int step = 0;
    for (auto _ : state) {
        // 0.1 units a step, turning at the walls.
        float x = static_cast<float>(step++ % 340) * 0.1f - 8.5f;
        if ((step / 340) % 2) x = -x;
        carried->transform.SetPosition({x, 0.5f, 0});
        physics.PhysicsStep(World::kFixedDeltaTime);
    }
    state.counters["pairs"] = static_cast<double>(physics.triggerPairCount());
}
BENCHMARK(CrowdedRoomDrag)->Arg(256)->Unit(benchmark::kMicrosecond);

// ---- drawing ---------------------------------------------------------------------------

// Frames of the room drawn in software at 1280x720, its pictures loaded; `whole`: each
// drawn whole, as after the target was lost.
void DrawRoomFrames(benchmark::State& state, bool whole) {
    Room room;
    auto display = Display::OpenHeadless(kWidth, kHeight);
    if (!display) std::abort();
    Renderer renderer((*display)->renderer(), kWidth, kHeight);
    renderer.Draw(*room.world);
    for (auto _ : state) {
        room.world->Step(1 / 60.0f);
        if (whole) renderer.Invalidate();
        renderer.Draw(*room.world);
    }
}

// A later frame: only what changed since the last frame is drawn again.
void DrawRoom(benchmark::State& state) {
    DrawRoomFrames(state, false);
}
BENCHMARK(DrawRoom)->Unit(benchmark::kMillisecond);

// The same frames drawn whole: what a frame costs when all of it changed.
void DrawRoomWhole(benchmark::State& state) {
    DrawRoomFrames(state, true);
}
BENCHMARK(DrawRoomWhole)->Unit(benchmark::kMillisecond);

// The room loaded again over itself and its first frame drawn by a renderer that holds
// none of its pictures yet; with the picture cache of an earlier run (1) or without (0).
void PlaceSwitch(benchmark::State& state) {
    Room room(false);
    if (state.range(0) == 0) Assets::SetPictureCache({});
    auto display = Display::OpenHeadless(kWidth, kHeight);
    if (!display) std::abort();
    int before = Assets::picturesRasterised();
    for (auto _ : state) {
        Renderer renderer((*display)->renderer(), kWidth, kHeight);
        if (!room.world->places().LoadNow(room.place)) std::abort();
        room.world->Step(1 / 60.0f);
        renderer.Draw(*room.world);
    }
    state.counters["rasterised/switch"] =
        static_cast<double>(Assets::picturesRasterised() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(PlaceSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Only the first frame drawn after the load, to set beside DrawRoom's later frames.
void FirstFrame(benchmark::State& state) {
    Room room(false);
    auto display = Display::OpenHeadless(kWidth, kHeight);
    if (!display) std::abort();
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = std::make_unique<Renderer>((*display)->renderer(), kWidth, kHeight);
        if (!room.world->places().LoadNow(room.place)) std::abort();
        room.world->Step(1 / 60.0f);
        state.ResumeTiming();
        renderer->Draw(*room.world);
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond);

// The program from its start to the first frame of the hotel room and out, headless, with
// the picture cache of an earlier launch in its data folder.
void Launch(benchmark::State& state) {
    TempDir dir;
    Log::SetEchoLevel(LogLevel::Error);
    AppOptions o;
    o.headless = true;
    o.place = kRoom;
    o.seconds = 0;
    o.dataDir = dir.path.string();
    if (App::Run(o) != 0) std::abort();  // fills the cache
    for (auto _ : state) {
        Assets::ForgetPictures();  // a new process starts with none in memory
        if (App::Run(o) != 0) std::abort();
    }
}
BENCHMARK(Launch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace town
