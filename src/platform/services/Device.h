// Device services: open a web or store address, quit, the app identifier, keep the screen
// awake, vibrate, the system toast and the share sheet.
//
// Game code reads them through one accessor: `Device::Get().OpenURL(url)`. The program sets
// the implementation at start-up (`Device::Set`); without one, a desktop device with no
// window is made on first use, which only traces what it would do.
//
// The public operations are not virtual: the address check, the trace events and the toast
// clock are the same on every platform. Implementations only supply the platform hooks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace town {

class Device {
  public:
    virtual ~Device() = default;

    static Device& Get();
    // Replaces the device; nullptr goes back to the default on next use.
    static void Set(std::unique_ptr<Device> device);

    // Opens a web page ("https:") or a store page ("market:"). Any other address is refused
    // with a warning: addresses come from settings and downloads, so nothing else is ever
    // handed to the system. Returns whether the address was accepted.
    bool OpenURL(std::string_view url);
    // The address check alone: scheme "https://" with a host or "market://", only
    // characters a URL may hold (no spaces, quotes or control characters).
    static bool IsAllowedURL(std::string_view url);

    // Asks the program to end; the frame loop reads QuitRequested() and stops.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    void KeepScreenAwake(bool awake);
    bool IsScreenKeptAwake() const { return screenAwake_; }

    void Vibrate();

    // Shows a system toast: 2 s, or 3.5 s when longDuration. A new toast replaces the one on
    // screen. The renderer draws CurrentToast() while it lasts.
    void ShowToast(std::string_view text, bool longDuration = false);
    static constexpr double kShortToastSeconds = 2.0;
    static constexpr double kLongToastSeconds = 3.5;
    struct Toast {
        std::string text;
        double remaining = 0;  // real seconds left on screen
    };
    const std::optional<Toast>& CurrentToast() const { return toast_; }
    // Advances the toast clock; the frame loop calls it once a frame with real time.
    void Tick(double realDt);

    // Hands a file and a text to the system share sheet.
    Status Share(const std::filesystem::path& filePath, std::string_view text);

    // The store's package identifier of this app.
    std::string appIdentifier = "com.town.pretendplay";

  protected:
    // Platform hooks, called after the shared checks and trace events.
    virtual void LaunchURL(const std::string& url) = 0;
    virtual void ApplyScreenAwake(bool awake) = 0;
    virtual void DoVibrate() {}
    virtual Status DoShare(const std::filesystem::path& filePath, std::string_view text) = 0;

  private:
    bool quitRequested_ = false;
    bool screenAwake_ = false;
    std::optional<Toast> toast_;
};

// The desktop device. With a window front-end running it opens accepted addresses in the
// user's browser and holds off the screen saver; without one (headless) it only traces.
// Sharing copies the file into <data folder>/share/ with the text beside it in
// "<file name>.txt", where a person or a check can look at what would have been shared, and
// a toast says where the picture is.
class DesktopDevice : public Device {
  public:
    explicit DesktopDevice(bool windowRunning = false) : windowRunning_(windowRunning) {}
    void SetWindowRunning(bool running) { windowRunning_ = running; }

  protected:
    void LaunchURL(const std::string& url) override;
    void ApplyScreenAwake(bool awake) override;
    Status DoShare(const std::filesystem::path& filePath, std::string_view text) override;

  private:
    bool windowRunning_;
};

// A device for tests: remembers what was asked of it and touches nothing.
class FakeDevice : public Device {
  public:
    std::vector<std::string> openedURLs;
    int vibrations = 0;
    struct Shared {
        std::filesystem::path file;
        std::string text;
    };
    std::vector<Shared> shared;

  protected:
    void LaunchURL(const std::string& url) override { openedURLs.push_back(url); }
    void ApplyScreenAwake(bool) override {}
    void DoVibrate() override { ++vibrations; }
    Status DoShare(const std::filesystem::path& filePath, std::string_view text) override {
        shared.push_back({filePath, std::string(text)});
        return {};
    }
};

}  // namespace town
