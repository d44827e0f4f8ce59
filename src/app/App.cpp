#include "app/App.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/DataFolders.h"
#include "app/Display.h"
#include "app/Renderer.h"
#include "app/Script.h"
#include "app/TraceOutput.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/DesignData.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Places.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SdlAudio.h"
#include "platform/World.h"
#include "platform/services/AdFill.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Http.h"
#include "platform/services/Memory.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Services.h"

namespace town {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr uint64_t kHeadlessSeed = 1;  // headless runs repeat unless told otherwise
// How long a headless run keeps a full-screen advertisement on screen: past its countdown,
// so a rewarded video earns its reward.
constexpr double kHeadlessAdSeconds = AdNetwork::kCountdownSeconds + 1;

// One line on stderr: the program's failures are always reported this way.
void Fail(const std::string& message) {
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "town: %s\n", line.c_str());
}

bool IsIndex(const std::string& s) {
    return !s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

const PlaceInfo* FindPlace(const Places& places, const std::string& nameOrIndex) {
    if (IsIndex(nameOrIndex)) return places.Find(std::stoi(nameOrIndex));
    return places.Find(nameOrIndex);
}

std::string KnownPlaces(const Places& places) {
    std::string list;
    for (const auto& p : places.all()) {
        if (!list.empty()) list += ", ";
        list += std::to_string(p.buildIndex) + " \"" + p.name + "\"";
    }
    return list.empty() ? "none" : list;
}

Status WriteScreenshot(Display& display, const std::filesystem::path& file) {
    auto png = Png::Encode(display.Capture());
    if (!png) return Error{"screenshot " + file.string() + ": " + png.error().message};
    if (Status s = Files::WriteBytes(file, *png); !s)
        return Error{"screenshot " + file.string() + ": " + s.error().message};
    return {};
}

// The running program: world, screen and script, and the frame loop over them.
class Runner : public ScriptHost {
  public:
    Runner(const AppOptions& options, World& world, Display& display, Renderer& renderer)
        : options_(options), world_(world), display_(display), renderer_(renderer) {}

    // Draws the first picture; then Frame() runs frames until it returns false (the script
    // ended, --seconds was reached, the window closed or the game quit); status() is the
    // exit status then.
    void Begin();
    bool Frame(ScriptRunner* script, TraceOutput* trace);
    int status() const { return status_; }

    Result<Vec2> WorldToScreen(Vec2 world) override {
        const Camera* camera = Camera::main();
        if (!camera)
            return Error{"the place has no active camera to aim at " + std::to_string(world.x) +
                         " " + std::to_string(world.y)};
        return camera->WorldToScreenPoint(world);
    }
    Status Screenshot(const std::filesystem::path& file) override {
        renderer_.Draw(world_);
        return WriteScreenshot(display_, file);
    }
    Status LoadPlace(const std::string& nameOrIndex) override {
        const PlaceInfo* place = FindPlace(world_.places(), nameOrIndex);
        if (!place)
            return Error{"no place " + nameOrIndex +
                         " in places.json (known: " + KnownPlaces(world_.places()) + ")"};
        PlaceInfo copy = *place;
        return world_.places().LoadNow(copy);
    }
    double FrameSeconds() const override { return kFrameSeconds; }

  private:
    // The window lost the input: the finger lifts cancelled and the cursor shows again,
    // whatever the game hid it for.
    static void LoseFocus() {
        Input::CancelTouches();
        Cursor::SetVisible(true);
    }

    bool SecondsReached() const {
        if (!options_.seconds) return false;
        double limit = *options_.seconds - 1e-9;
        // A game whose time stands still (time scale 0) still ends, on real time.
        return world_.time() >= limit || (world_.timeScale() == 0 && world_.realTime() >= limit);
    }

    const AppOptions& options_;
    World& world_;
    Display& display_;
    Renderer& renderer_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_, deadline_;
    int status_ = 0;
    bool cursorShown_ = true;
    bool minimised_ = false;
    bool adCovering_ = false;    // a full-screen advertisement is on screen
    bool inBackground_ = false;  // minimised or covered, as the game was last told
    bool adFingerDown_ = false;
};

void Runner::Begin() {
    last_ = deadline_ = Clock::now();
    renderer_.Draw(world_);
    display_.Present();
}

bool Runner::Frame(ScriptRunner* script, TraceOutput* trace) {
    if (trace) trace->Flush();
    if (Device::Get().QuitRequested()) return false;
    if (!script && SecondsReached()) return false;

    WindowEvents events;
    display_.PollEvents(events);
    if (events.quit) return false;
    if (events.paused && !minimised_) minimised_ = true;
    if (events.resumed && minimised_) minimised_ = false;
    // A full-screen advertisement covers the game as another app would: the game goes
    // to the background behind it and its sound pauses until it closes.
    bool adShown = AdNetworks::OnScreen() != nullptr;
    if (adShown != adCovering_) {
        adCovering_ = adShown;
        Audio::SetPaused(adShown);
    }
    if ((minimised_ || adCovering_) != inBackground_) {
        inBackground_ = minimised_ || adCovering_;
        world_.SetApplicationPaused(inBackground_);
    }

    Input::BeginFrame();
    bool down = false, back = false;
    Vec2 pointer;
    bool fingerKnown = true;
    if (script) {
        ScriptRunner::State state = script->BeginFrame();
        if (state == ScriptRunner::State::Finished) return false;
        if (state == ScriptRunner::State::Failed) {
            std::fprintf(stderr, "%s\n", script->error().c_str());
            status_ = 1;
            return false;
        }
        // A cancel is what losing the window's focus does; the finger is then reported up.
        if (script->cancelled()) LoseFocus();
        down = script->pointerDown();
        pointer = script->pointer();
        back = script->backPressed();
    } else if (!display_.headless()) {
        if (events.pointerCanceled || events.focusLost) LoseFocus();
        down = events.pointerDown;
        pointer = events.pointer;
        back = events.back;
    } else {
        fingerKnown = false;
    }
    if (AdNetwork* shown = AdNetworks::OnScreen()) {
        // The finger is the advertisement's: a tap on the close button (once it shows)
        // closes it, a tap anywhere else is a click on it. The game sees the finger lift.
        if (down && !adFingerDown_) {
            Renderer::PixelRect close = Renderer::AdCloseButton(kScreenWidth, kScreenHeight);
            if (close.Contains(pointer) && shown->screen()->CanClose())
                shown->Close();
            else
                shown->Click();
        }
        adFingerDown_ = down;
        down = false;
        back = false;
    } else if (adFingerDown_) {
        // The finger that closed the advertisement stays its own until it lifts: the game
        // beneath never sees it as a press of what lies under the close button.
        if (down)
            down = false;
        else
            adFingerDown_ = false;
    }
    if (fingerKnown) Input::SetPointer(down, pointer);
    if (back) Input::PressKey(KeyCode::Escape);

    // Headless frames are exactly 1/60 s, so runs repeat; a window uses the time that
    // really passed (at most 0.1 s, so a stall does not jump the game ahead).
    double realDt = kFrameSeconds;
#ifdef __EMSCRIPTEN__
    // In the browser a script's frames are 1/60 s too, so its runs repeat like headless ones.
    const bool fixedFrames = display_.headless() || script;
#else
    const bool fixedFrames = display_.headless();
#endif
    if (!fixedFrames) {
        auto now = Clock::now();
        realDt = std::min(0.1, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    world_.Step(static_cast<float>(realDt));
    Services::Tick(realDt);
    // Headless frames are drawn only when someone looks (a screenshot, a capture, the
    // end of the run): drawing a frame in software costs far more than running it.
    if (!display_.headless()) {
        renderer_.Draw(world_);
        display_.Present();
        if (Cursor::visible() != cursorShown_) {
            cursorShown_ = Cursor::visible();
            SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
        }
#ifndef __EMSCRIPTEN__
        // A steady 60 Hz: vsync on a 60 Hz display, a timer on faster ones or without
        // vsync. A frame that ran late does not make the next ones hurry. (The browser
        // paces frames itself, by its animation frame.)
        deadline_ += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(kFrameSeconds));
        auto now = Clock::now();
        if (now < deadline_)
            SDL_Delay(static_cast<Uint32>(
                std::chrono::duration<double, std::milli>(deadline_ - now).count()));
        else if (now - deadline_ > std::chrono::milliseconds(100))
            deadline_ = now;
#endif
    }
    return true;
}

}  // namespace

Result<std::filesystem::path> App::DataRoot() {
    auto found = DataFolders::Find();
    if (!found) return found.error();
    return found->folder;
}

std::optional<AppOptions> App::ParseCommandLine(int argc, char** argv, int& exitNow) {
    AppOptions o;
    CLI::App cli{"town: the pretend-play town game, in a window or headless"};
    cli.add_flag("--headless", o.headless,
                 "No window: frames advance at a fixed 1/60 s as fast as possible and are drawn "
                 "off-screen");
    cli.add_option("--place", o.place, "Start in this place (name or build index) instead of 0")
        ->type_name("NAME|INDEX");
    cli.add_option("--script", o.script, "Run the commands of this script, then end")
        ->type_name("FILE");
    cli.add_option("--trace", o.trace, "Write the trace (one JSON event a line) here; - for stdout")
        ->type_name("FILE|-");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder of saved progress, caches and pictures (default: the user's data "
                   "folder)")
        ->type_name("DIR");
    uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of every random draw")->type_name("N");
    cli.add_option("--settings", o.settings, "JSON object of remote settings")->type_name("FILE");
    double seconds = 0;
    auto* secondsOpt = cli.add_option("--seconds", seconds,
                                      "Stop after this much game time (when there is no script)")
                           ->type_name("S");
    cli.add_option("--screenshot", o.screenshot, "At exit, write a PNG of the last frame here")
        ->type_name("FILE");
    auto data = DataFolders::Find();
    cli.footer(data ? "Design data: " + data->folder.string() + " (" + data->source + ")"
                    : data.error().message);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        exitNow = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        Fail(std::string(e.what()) + " (see town --help)");
        exitNow = 2;
        return std::nullopt;
    }
    if (seedOpt->count()) o.seed = seed;
    if (secondsOpt->count()) {
        if (!(seconds >= 0) || !std::isfinite(seconds)) {
            Fail("--seconds: expected a number of seconds, 0 or more (see town --help)");
            exitNow = 2;
            return std::nullopt;
        }
        o.seconds = seconds;
    }
    if (o.headless && o.script.empty() && !o.seconds) {
        Fail("--headless needs --script or --seconds to know when to stop");
        exitNow = 2;
        return std::nullopt;
    }
    return o;
}

int App::Main(int argc, char** argv) {
    int exitNow = 0;
    auto options = ParseCommandLine(argc, argv, exitNow);
    if (!options) return exitNow;
    return Run(*options);
}

namespace {

// One run of the program: everything it holds, alive from Open to Finish. The desktop runs
// its frames in a loop; the browser calls Frame() from its animation frame, so nothing of
// the run may live on the stack of App::Run.
class Session {
  public:
    // Sets everything up and loads the first place; nullptr (with `status`) on failure, the
    // one line already written.
    static std::unique_ptr<Session> Open(const AppOptions& o, int& status);
    bool Frame() { return runner_->Frame(scriptRunner_ ? &*scriptRunner_ : nullptr, trace_.get()); }
    // The screenshot asked for at exit, then the end of the trace; returns the exit status.
    int Finish();

  private:
    explicit Session(const AppOptions& o) : o_(o) {}
    int Start();

    struct Closer {
        ~Closer() {
            Assets::SetPictureCache({});
            Prefs::Close();
            Services::Reset();
        }
    };
    // Sound only in a window; headless runs (and machines without a device) stay silent
    // with the same play state.
    struct AudioOff {
        ~AudioOff() { Audio::SetBackend(nullptr); }
    };

    // Declared in the order of set-up: they are torn down in reverse.
    AppOptions o_;
    std::filesystem::path dataRoot_;
    std::optional<Script> script_;
    std::unique_ptr<TraceOutput> trace_;
    std::optional<Closer> closer_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Renderer> renderer_;
    std::optional<AudioOff> audioOff_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Runner> runner_;
    std::optional<ScriptRunner> scriptRunner_;
};

std::unique_ptr<Session> Session::Open(const AppOptions& o, int& status) {
    std::unique_ptr<Session> session(new Session(o));
    status = session->Start();
    if (status != 0) return nullptr;
    return session;
}

int Session::Start() {
    const AppOptions& o = o_;
    // The log's echo on stderr: a headless run keeps stderr for its one failure line (every
    // log line is in the trace); a window shows warnings too.
    Log::SetEchoLevel(o.headless ? LogLevel::Error : LogLevel::Warning);

    auto found = App::DataRoot();
    if (!found) {
        Fail(found.error().message);
        return 1;
    }
    dataRoot_ = *found;
    const std::filesystem::path& dataRoot = dataRoot_;
    DesignData::SetDataRoot(dataRoot);

    if (!o.script.empty()) {
        auto s = LoadScript(o.script);
        if (!s) {
            std::fprintf(stderr, "%s\n", s.error().message.c_str());
            return 1;
        }
        script_ = std::move(*s);
    }

    if (!o.trace.empty()) {
        auto t = TraceOutput::Open(o.trace);
        if (!t) {
            Fail(t.error().message);
            return 1;
        }
        trace_ = std::move(*t);
    }

    if (Status s = Assets::Load(dataRoot); !s) {
        Fail(s.error().message);
        return 1;
    }

    if (o.seed)
        Random::Seed(*o.seed);
    else
        Random::Seed(o.headless ? kHeadlessSeed : std::random_device{}());

    auto settings = std::make_unique<RemoteSettings>();
    Status settingsLoaded = o.settings.empty()
                                ? settings->LoadFile(dataRoot / "settings.json", false)
                                : settings->LoadFile(o.settings, true);
    if (!settingsLoaded) {
        Fail(settingsLoaded.error().message);
        return 1;
    }
    RemoteSettings::Set(std::move(settings));

    std::filesystem::path dataDir =
        o.dataDir.empty() ? Files::DefaultDataDir() : std::filesystem::path(o.dataDir);
    if (Status s = Files::MakeDirs(dataDir); !s) {
        Fail("data folder " + dataDir.string() + ": " + s.error().message);
        return 1;
    }
    Files::Set(std::make_unique<Files>(dataDir));
    // Rasterised pictures are kept between runs.
    Assets::SetPictureCache(Files::Get().CacheDir() / "pictures");
    if (Status s = Prefs::Open(dataDir); !s) {
        Fail(s.error().message);
        return 1;
    }
    closer_.emplace();
    Analytics::Set(std::make_unique<FileAnalytics>());
    Network::Set(std::make_unique<SimulatedNetwork>());
#ifdef __EMSCRIPTEN__
    // A browser does not tell its free memory: the game sees a device with room to spare.
    Memory::Set(std::make_unique<FakeMemory>());
#else
    if (o.headless) Memory::Set(std::make_unique<FakeMemory>());
#endif
    // Headless runs have nobody to press the close button of an advertisement.
    if (o.headless) AdFill::SetAutoCloseSeconds(kHeadlessAdSeconds);
    Device::Set(std::make_unique<DesktopDevice>(!o.headless));
    // Headless frames run as fast as the machine allows: each answer is awaited in the frame
    // its request was made, so a run's trace does not depend on the server's speed.
    if (o.headless) Http::Get().SetAwaitTransfers(true);

    Screen::SetSize(kScreenWidth, kScreenHeight);
    auto display = o.headless ? Display::OpenHeadless(kScreenWidth, kScreenHeight)
                              : Display::OpenWindow(kScreenWidth, kScreenHeight, "Town");
    if (!display) {
        Fail(display.error().message);
        return 1;
    }
    display_ = std::move(*display);
    Display& screen = *display_;
    renderer_ = std::make_unique<Renderer>(screen.renderer(), kScreenWidth, kScreenHeight);
    Renderer& renderer = *renderer_;
    audioOff_.emplace();
    if (!o.headless) Audio::SetBackend(SdlAudio::Open());

    world_ = std::make_unique<World>();
    World& world = *world_;
    if (Status s = world.places().LoadRegistry(dataRoot); !s) {
        Fail(s.error().message);
        return 1;
    }
    const PlaceInfo* start = nullptr;
    if (o.place.empty()) {
        start = world.places().Find(0);
        if (!start) {
            Fail((dataRoot / "places.json").string() +
                 " has no place with build index 0 yet; start one with --place NAME");
            return 1;
        }
    } else {
        start = FindPlace(world.places(), o.place);
        if (!start) {
            Fail("no place " + o.place + " in " + (dataRoot / "places.json").string() +
                 " (known: " + KnownPlaces(world.places()) + ")");
            return 1;
        }
    }
    PlaceInfo first = *start;
    if (Status s = world.places().LoadNow(first); !s) {
        Fail(s.error().message);
        return 1;
    }

    // A window captures the frame it showed last; headless draws the current state first.
    if (o.headless)
        Screen::SetCaptureFunction([this] {
            renderer_->Draw(*world_);
            return display_->Capture();
        });
    else
        Screen::SetCaptureFunction([this] { return display_->Capture(); });
    runner_ = std::make_unique<Runner>(o_, world, screen, renderer);
    if (script_) scriptRunner_.emplace(std::move(*script_), *runner_);
    runner_->Begin();
    return 0;
}

int Session::Finish() {
    if (trace_) trace_->Flush();
    int status = runner_->status();
    if (!o_.screenshot.empty()) {
        if (o_.headless) renderer_->Draw(*world_);
        if (Status s = WriteScreenshot(*display_, o_.screenshot); !s) {
            Fail(s.error().message);
            if (status == 0) status = 1;
        }
    }
    // The teardown of the world is not part of the run's story.
    trace_.reset();
    Screen::SetCaptureFunction(nullptr);
    return status;
}

#ifdef __EMSCRIPTEN__
// The page learns that the run is over (a script ended, the game quit).
// clang-format off
EM_JS(void, TellPageEnded, (int status), {
    if (typeof town !== 'undefined') { town.ended = true; town.status = status; }
});
// clang-format on

void BrowserFrame(void* arg) {
    auto* session = static_cast<Session*>(arg);
    if (session->Frame()) return;
    emscripten_cancel_main_loop();
    int status = session->Finish();
    delete session;
    TellPageEnded(status);
}
#endif

}  // namespace

int App::Run(const AppOptions& o) {
    int status = 0;
    auto session = Session::Open(o, status);
    if (!session) return status;
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its animation frame (0: at the display's rate); the
    // session lives on until the last one.
    emscripten_set_main_loop_arg(BrowserFrame, session.release(), 0, false);
    return 0;
#else
    while (session->Frame()) {
    }
    return session->Finish();
#endif
}

}  // namespace town
