/*
 * Gives each analytics event one shape, emits it to the trace and passes it to Record, where the
 * subclass decides how to keep it. The public methods differ in the service label and parameters
 * they hand to Send. One slot owns the current service; Get fills it with the file-writing one
 * when it is empty.
 */
#include "platform/services/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/services/Files.h"

namespace town {

namespace {

std::unique_ptr<Analytics>& Slot() {
    static std::unique_ptr<Analytics> analytics;
    return analytics;
}

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    // The text takes 20 characters plus the terminator, so it fits the buffer for four-digit
    // years.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace

Analytics& Analytics::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<FileAnalytics>();
    return *slot;
}

void Analytics::Set(std::unique_ptr<Analytics> analytics) {
    // The previous service is destroyed here, so references from an earlier Get become invalid.
    // The initialized flag goes with it: a new service can send "initialize" again.
    Slot() = std::move(analytics);
}

const char* Analytics::Name(AdAction action) {
    switch (action) {
        case AdAction::Undefined:
            return "Undefined";
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "Undefined";
}

const char* Analytics::Name(AdType type) {
    switch (type) {
        case AdType::Undefined:
            return "Undefined";
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "Undefined";
}

void Analytics::Send(const char* service, std::string_view name, const TraceJson& params) {
    // Null or any other non-object becomes {}, so readers can rely on "params" being an object.
    TraceJson event = {{"service", service},
                       {"name", std::string(name)},
                       {"params", params.is_object() ? params : TraceJson::object()}};
    Trace::Emit("analytics", event);
    Record(event);
}

void Analytics::CustomEvent(std::string_view name, const TraceJson& params) {
    Send("engine", name, params);
}

void Analytics::LogEvent(std::string_view name, const TraceJson& params) {
    Send("mobile", name, params);
}

void Analytics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Send("game", "initialize", nullptr);
}

void Analytics::AdEvent(AdAction action, AdType type, std::string_view sdkName,
                        std::string_view placement) {
    Send("game", "ad_event",
         {{"action", Name(action)},
          {"adType", Name(type)},
          {"sdkName", std::string(sdkName)},
          {"placement", std::string(placement)}});
}

void Analytics::AdImpression(std::string_view network, const TraceJson& impression) {
    // The network goes in first and the impression's entries are copied over it, so a "network"
    // key in the impression replaces the argument.
    TraceJson params = {{"network", std::string(network)}};
    if (impression.is_object())
        for (auto it = impression.begin(); it != impression.end(); ++it)
            params[it.key()] = it.value();
    Send("game", "ad_impression", params);
}

void FileAnalytics::Record(const TraceJson& event) {
    TraceJson line = {{"time", UtcNow()}};
    // Copied after "time" so that the stamp leads the line. Parameters stay nested under "params",
    // so one named "time" doesn't overwrite it.
    for (auto it = event.begin(); it != event.end(); ++it) line[it.key()] = it.value();
    auto path = Files::Get().DataDir() / "analytics.jsonl";
    Status made = Files::MakeDirs(path.parent_path());
    // Opened anew for each event and closed on return, so earlier lines have left the stream's
    // buffer if the game later crashes.
    std::ofstream out(path, std::ios::app);
    // An indent of -1 keeps the event on one line, as the format needs. The replace handler
    // substitutes invalid UTF-8, where the default one would throw.
    if (made) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if ((!made || !out) && !warned_) {
        // Analytics must never stop play; say it once and go on.
        warned_ = true;
        Log::Warning("cannot append analytics to " + path.string());
    }
}

}  // namespace town
