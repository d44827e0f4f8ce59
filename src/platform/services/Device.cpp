#include "platform/services/Device.h"

#include <SDL2/SDL_misc.h>
#include <SDL2/SDL_video.h>

#include <cctype>
#include <system_error>

#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/services/Files.h"

namespace town {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<Device>& Slot() {
    static std::unique_ptr<Device> device;
    return device;
}

constexpr size_t kMaxURLLength = 2048;

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The characters a URL may hold unescaped (letters, digits and the unreserved and reserved
// marks); everything else must come percent-encoded.
bool IsURLChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':  // unreserved
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':  // gen-delims
        case '!':
        case '$':
        case '&':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':  // sub-delims, without the quote
            return true;
        default:
            return false;
    }
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The shared-file name in the trace: relative to the data folder when it lies inside it, so
// that traces of runs with different data folders compare equal.
std::string TracePath(const fs::path& path) {
    std::error_code ec;
    fs::path data = fs::weakly_canonical(Files::Get().DataDir(), ec);
    fs::path file = fs::weakly_canonical(path, ec);
    if (!ec) {
        fs::path rel = file.lexically_relative(data);
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return path.generic_string();
}

}  // namespace

Device& Device::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopDevice>(false);
    return *slot;
}

void Device::Set(std::unique_ptr<Device> device) {
    Slot() = std::move(device);
}

bool Device::IsAllowedURL(std::string_view url) {
    if (url.empty() || url.size() > kMaxURLLength) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
        // A web address needs a host.
        if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
            return false;
    } else if (StartsWithNoCase(url, "market://")) {
        rest = url.substr(9);
        if (rest.empty()) return false;
    } else {
        return false;
    }
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2])) return false;
            i += 2;
        } else if (!IsURLChar(c)) {
            return false;
        }
    }
    return true;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsAllowedURL(url)) {
        // Quote at most a short prefix: the address may be long or hold odd characters.
        std::string shown(url.substr(0, 80));
        for (char& c : shown)
            if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
        Log::Warning("refused to open address \"" + shown +
                     "\": only https: and market: addresses are opened");
        return false;
    }
    std::string accepted(url);
    Trace::Emit("url", {{"url", accepted}});
    LaunchURL(accepted);
    return true;
}

void Device::Quit() {
    Trace::Emit("quit", {});
    quitRequested_ = true;
}

void Device::KeepScreenAwake(bool awake) {
    screenAwake_ = awake;
    ApplyScreenAwake(awake);
}

void Device::Vibrate() {
    Trace::Emit("vibrate", {});
    DoVibrate();
}

void Device::ShowToast(std::string_view text, bool longDuration) {
    double seconds = longDuration ? kLongToastSeconds : kShortToastSeconds;
    Trace::Emit("toast", {{"text", std::string(text)}, {"duration", seconds}});
    toast_ = Toast{std::string(text), seconds};
}

void Device::Tick(double realDt) {
    if (!toast_) return;
    toast_->remaining -= realDt;
    // A little slack so that frame times which add up to the duration end it exactly.
    if (toast_->remaining <= 1e-9) toast_.reset();
}

Status Device::Share(const fs::path& filePath, std::string_view text) {
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) {
        Error e{"cannot share " + filePath.string() + ": no such file"};
        Log::Warning(e.message);
        return e;
    }
    Status shared = DoShare(filePath, text);
    if (!shared) {
        Log::Warning(shared.error().message);
        return shared;
    }
    Trace::Emit("share", {{"file", TracePath(filePath)}, {"text", std::string(text)}});
    return {};
}

void DesktopDevice::LaunchURL(const std::string& url) {
    // Headless runs only trace; SDL hands the address to the desktop's opener directly,
    // without a shell.
    if (!windowRunning_) return;
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning(std::string("could not open address in the browser: ") + SDL_GetError());
}

void DesktopDevice::ApplyScreenAwake(bool awake) {
    if (!windowRunning_) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

Status DesktopDevice::DoShare(const fs::path& filePath, std::string_view text) {
    fs::path dir = Files::Get().DataDir() / "share";
    if (Status made = Files::MakeDirs(dir); !made) return made;
    fs::path target = dir / filePath.filename();
    std::error_code ec;
    if (fs::weakly_canonical(filePath, ec) != fs::weakly_canonical(target, ec)) {
        fs::copy_file(filePath, target, fs::copy_options::overwrite_existing, ec);
        if (ec) return Error{"cannot share " + filePath.string() + ": " + ec.message()};
    }
    fs::path textFile = target;
    textFile += ".txt";
    if (Status written = Files::WriteText(textFile, text); !written) return written;
    // The desktop has no share sheet: the person is told where the picture is.
    Log::Info("shared picture: " + target.string());
    ShowToast("Picture saved: " + target.string(), true);
    return {};
}

}  // namespace town
