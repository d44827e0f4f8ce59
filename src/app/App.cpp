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

    // Runs until the script ends, --seconds is reached, the window closes or the game quits.
    // Returns the exit status.
    int Loop(ScriptRunner* script, TraceOutput* trace);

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
    bool SecondsReached() const {
        if (!options_.seconds) return false;
        double limit = *options_.seconds - 1e-9;
        // A game whose time stands still (time scale 0) still ends, on real time.
        return world_.time() >= limit || (world_.timeScale() == 0 && world_.realTime() >= limit);
    }

    // The window lost the input: the finger lifts cancelled and the cursor shows again,
    // whatever the game hid it for.
    static void LoseFocus() {
        Input::CancelTouches();
        Cursor::SetVisible(true);
    }

    const AppOptions& options_;
    World& world_;
    Display& display_;
    Renderer& renderer_;
};

int Runner::Loop(ScriptRunner* script, TraceOutput* trace) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    int status = 0;
    bool cursorShown = true;
    bool minimised = false;
    bool adCovering = false;    // a full-screen advertisement is on screen
    bool inBackground = false;  // minimised or covered, as the game was last told
    bool adFingerDown = false;
    renderer_.Draw(world_);
    display_.Present();
    while (true) {
        if (trace) trace->Flush();
        if (Device::Get().QuitRequested()) break;
        if (!script && SecondsReached()) break;

        WindowEvents events;
        display_.PollEvents(events);
        if (events.quit) break;
        if (events.paused && !minimised) minimised = true;
        if (events.resumed && minimised) minimised = false;
        // A full-screen advertisement covers the game as another app would: the game goes
        // to the background behind it and its sound pauses until it closes.
        bool adShown = AdNetworks::OnScreen() != nullptr;
        if (adShown != adCovering) {
            adCovering = adShown;
            Audio::SetPaused(adShown);
        }
        if ((minimised || adCovering) != inBackground) {
            inBackground = minimised || adCovering;
            world_.SetApplicationPaused(inBackground);
        }

        Input::BeginFrame();
        bool down = false, back = false;
        Vec2 pointer;
        bool fingerKnown = true;
        if (script) {
            ScriptRunner::State state = script->BeginFrame();
            if (state == ScriptRunner::State::Finished) break;
            if (state == ScriptRunner::State::Failed) {
                std::fprintf(stderr, "%s\n", script->error().c_str());
                status = 1;
                break;
            }
            // A cancel is what losing the window's focus does; the finger is then reported up.
            if (script->cancelled()) LoseFocus();
            down = script->pointerDown();
            pointer = script->pointer();
            back = script->backPressed();
        } else if (!display_.headless()) {
            if (events.focusLost) LoseFocus();
            down = events.pointerDown;
            pointer = events.pointer;
            back = events.back;
        } else {
            fingerKnown = false;
        }
        if (AdNetwork* shown = AdNetworks::OnScreen()) {
            // The finger is the advertisement's: a tap on the close button (once it shows)
            // closes it, a tap anywhere else is a click on it. The game sees the finger lift.
            if (down && !adFingerDown) {
                Renderer::PixelRect close = Renderer::AdCloseButton(kScreenWidth, kScreenHeight);
                if (close.Contains(pointer) && shown->screen()->CanClose())
                    shown->Close();
                else
                    shown->Click();
            }
            adFingerDown = down;
            down = false;
            back = false;
        } else {
            adFingerDown = false;
        }
        if (fingerKnown) Input::SetPointer(down, pointer);
        if (back) Input::PressKey(KeyCode::Escape);

        // Headless frames are exactly 1/60 s, so runs repeat; a window uses the time that
        // really passed (at most 0.1 s, so a stall does not jump the game ahead).
        double realDt = kFrameSeconds;
        if (!display_.headless()) {
            auto now = Clock::now();
            realDt = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        world_.Step(static_cast<float>(realDt));
        Services::Tick(realDt);
        // Headless frames are drawn only when someone looks (a screenshot, a capture, the
        // end of the run): drawing a frame in software costs far more than running it.
        if (!display_.headless()) {
            renderer_.Draw(world_);
            display_.Present();
            if (Cursor::visible() != cursorShown) {
                cursorShown = Cursor::visible();
                SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
            }
            // A steady 60 Hz: vsync on a 60 Hz display, a timer on faster ones or without
            // vsync. A frame that ran late does not make the next ones hurry.
            deadline += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            auto now = Clock::now();
            if (now < deadline)
                SDL_Delay(static_cast<Uint32>(
                    std::chrono::duration<double, std::milli>(deadline - now).count()));
            else if (now - deadline > std::chrono::milliseconds(100))
                deadline = now;
        }
    }
    if (trace) trace->Flush();
    return status;
}

}  // namespace

std::string App::DataRoot() {
    if (const char* d = std::getenv("TOWN_DATA"); d && *d) return d;
    return std::string(TOWN_SOURCE_DIR) + "/data";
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

int App::Run(const AppOptions& o) {
    // The log's echo on stderr: a headless run keeps stderr for its one failure line (every
    // log line is in the trace); a window shows warnings too.
    Log::SetEchoLevel(o.headless ? LogLevel::Error : LogLevel::Warning);

    std::filesystem::path dataRoot = DataRoot();
    std::error_code ec;
    if (!std::filesystem::is_directory(dataRoot, ec)) {
        Fail("no design data at " + dataRoot.string() + " (set TOWN_DATA to the data folder)");
        return 1;
    }
    DesignData::SetDataRoot(dataRoot);

    std::optional<Script> script;
    if (!o.script.empty()) {
        auto s = LoadScript(o.script);
        if (!s) {
            std::fprintf(stderr, "%s\n", s.error().message.c_str());
            return 1;
        }
        script = std::move(*s);
    }

    std::unique_ptr<TraceOutput> trace;
    if (!o.trace.empty()) {
        auto t = TraceOutput::Open(o.trace);
        if (!t) {
            Fail(t.error().message);
            return 1;
        }
        trace = std::move(*t);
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
    struct Closer {
        ~Closer() {
            Assets::SetPictureCache({});
            Prefs::Close();
            Services::Reset();
        }
    } closer;
    Analytics::Set(std::make_unique<FileAnalytics>());
    Network::Set(std::make_unique<SimulatedNetwork>());
    if (o.headless) Memory::Set(std::make_unique<FakeMemory>());
    // Headless runs have nobody to press the close button of an advertisement.
    if (o.headless) AdFill::SetAutoCloseSeconds(kHeadlessAdSeconds);
    Device::Set(std::make_unique<DesktopDevice>(!o.headless));

    Screen::SetSize(kScreenWidth, kScreenHeight);
    auto display = o.headless ? Display::OpenHeadless(kScreenWidth, kScreenHeight)
                              : Display::OpenWindow(kScreenWidth, kScreenHeight, "Town");
    if (!display) {
        Fail(display.error().message);
        return 1;
    }
    Display& screen = **display;
    Renderer renderer(screen.renderer(), kScreenWidth, kScreenHeight);
    // Sound only in a window; headless runs (and machines without a device) stay silent with
    // the same play state.
    struct AudioOff {
        ~AudioOff() { Audio::SetBackend(nullptr); }
    } audioOff;
    if (!o.headless) Audio::SetBackend(SdlAudio::Open());

    int status = 0;
    {
        World world;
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
            Screen::SetCaptureFunction([&] {
                renderer.Draw(world);
                return screen.Capture();
            });
        else
            Screen::SetCaptureFunction([&screen] { return screen.Capture(); });
        Runner runner(o, world, screen, renderer);
        std::optional<ScriptRunner> scriptRunner;
        if (script) scriptRunner.emplace(std::move(*script), runner);
        status = runner.Loop(scriptRunner ? &*scriptRunner : nullptr, trace.get());

        if (!o.screenshot.empty()) {
            if (o.headless) renderer.Draw(world);
            if (Status s = WriteScreenshot(screen, o.screenshot); !s) {
                Fail(s.error().message);
                if (status == 0) status = 1;
            }
        }
        // The teardown of the world is not part of the run's story.
        trace.reset();
        Screen::SetCaptureFunction(nullptr);
    }
    return status;
}

}  // namespace town
