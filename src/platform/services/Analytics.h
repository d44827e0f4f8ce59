// Analytics: the three services the game reports to.
//   "engine": the engine's own service, custom events with entries (CustomEvent);
//   "mobile": named events with parameters in order, such as "ad_impression" (LogEvent);
//   "game":   ad events and impression revenue (AdEvent, AdImpression).
// Every event goes to the trace as an "analytics" event; the desktop service also appends
// it as a JSON line to <data folder>/analytics.jsonl.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Trace.h"

namespace town {

class Analytics {
  public:
    virtual ~Analytics() = default;

    static Analytics& Get();
    // Replaces the service; nullptr goes back to the default on next use.
    static void Set(std::unique_ptr<Analytics> analytics);

    // The game-analytics service's ad actions and ad types, with its own numbering.
    enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
    enum class AdType {
        Undefined,
        Video,
        RewardedVideo,
        Playable,
        Interstitial,
        OfferWall,
        Banner
    };
    static const char* Name(AdAction action);
    static const char* Name(AdType type);

    // `params` is a JSON object (or null for none); its order is kept.
    void CustomEvent(std::string_view name, const TraceJson& params = nullptr);
    void LogEvent(std::string_view name, const TraceJson& params = nullptr);
    // Starts the game-analytics service: its event "initialize", once a run.
    void Initialize();
    bool initialized() const { return initialized_; }
    // Game-analytics event "ad_event" with action, adType, sdkName and placement.
    void AdEvent(AdAction action, AdType type, std::string_view sdkName,
                 std::string_view placement);
    // Game-analytics event "ad_impression": the network and the impression's own data
    // (revenue and the like), as the ad network reported them.
    void AdImpression(std::string_view network, const TraceJson& impression);

  protected:
    // Keeps one event {"service", "name", "params"} after it went to the trace.
    virtual void Record(const TraceJson& event) = 0;

  private:
    bool initialized_ = false;
    void Send(const char* service, std::string_view name, const TraceJson& params);
};

// Appends each event, stamped with the wall-clock time, to <data folder>/analytics.jsonl.
class FileAnalytics : public Analytics {
  protected:
    void Record(const TraceJson& event) override;

  private:
    bool warned_ = false;
};

// Keeps the events in memory for tests.
class FakeAnalytics : public Analytics {
  public:
    std::vector<TraceJson> events;

  protected:
    void Record(const TraceJson& event) override { events.push_back(event); }
};

}  // namespace town
