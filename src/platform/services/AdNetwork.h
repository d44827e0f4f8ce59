// The two ad networks, simulated: the mediation network ("applovin") and the second network
// ("admob"). They stand in for the phones' ad SDKs. The game asks a network to initialise,
// load, show and hide advertisements; the network answers later through its listener.
//
//     AdNetwork& max = AdNetworks::Max();
//     max.SetListener([](const AdAnswer& a) { ... });   // before Initialize
//     max.Initialize();                                  // -> Initialized
//     max.Load(AdFormat::Interstitial, unit);            // -> Loaded or LoadFailed
//     if (max.IsReady(AdFormat::Interstitial, unit))
//         max.Show(AdFormat::Interstitial, unit);        // -> Displayed ... Hidden
//
// How a network answers is set per format by AdFill (fill or fail, how late, and whether
// from the network's own thread). Answers become due on the network's clock, which the
// frame loop advances in AdNetworks::Tick; a due answer goes to the trace ("ad" event) and
// then to the listener: on the main thread inside Tick, or, for a format set to answer from
// a thread, on the network's worker thread, a moment later. A listener must therefore be
// safe to call from any thread: the game's wrappers only hand the answer to the main-thread
// dispatcher there.
//
// A full-screen advertisement (interstitial, rewarded, app-open) stays on screen until it is
// closed (Close: the window's close button after the countdown, the script's `adclose`, or
// by itself after AdFill::AutoCloseSeconds). A rewarded video earns its reward when its
// countdown has run; closed earlier it closes without one. Only one advertisement fills the
// screen at a time, across both networks. Loads fail while the device has no network or the
// network is not initialised.
//
// Everything but the listener's calls happens on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace town {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded", "appopen": the names of AdFill and the trace.
const char* AdFormatName(AdFormat format);

struct AdAnswer {
    enum class Kind {
        Initialized,
        Loaded,
        LoadFailed,
        Displayed,
        DisplayFailed,
        Clicked,
        Hidden,
        RewardReceived,
        RevenuePaid
    };
    Kind kind = Kind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    int errorCode = 0;  // LoadFailed, DisplayFailed
    std::string error;
    double revenue = 0;  // RevenuePaid, in USD
};

// What a request says about its audience (the trace shows it).
struct AdRequest {
    bool childDirected = false;    // tagged for users under the age of consent
    bool nonPersonalised = false;  // "npa" = "1"
};

class AdNetwork {
  public:
    using Listener = std::function<void(const AdAnswer&)>;

    // Error codes of failed answers.
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -1;
    static constexpr int kNoInternet = -1009;
    static constexpr int kNotReady = -23;
    static constexpr int kScreenBusy = -24;

    // Seconds before the close button shows and a rewarded video earns its reward.
    static constexpr double kCountdownSeconds = 5;
    // Revenue of one impression.
    static constexpr double kImpressionRevenue = 0.0015;

    explicit AdNetwork(std::string name);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const std::string& name() const { return name_; }

    // The listener may be replaced at any time; an answer in flight goes to the one that is
    // set when it is delivered.
    void SetListener(Listener listener);

    // The consent of the user to personalised advertising, and the SDK key, told before
    // Initialize. The key is kept and never traced.
    void SetHasUserConsent(bool consent) { consent_ = consent; }
    bool HasUserConsent() const { return consent_; }
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    bool HasSdkKey() const { return !sdkKey_.empty(); }

    // Answers Initialized after the delay of the format "init" (AdFill).
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    using Request = AdRequest;
    // Starts a load; answers Loaded (the unit is then ready) or LoadFailed. Networks whose
    // requests carry tags pass them.
    void Load(AdFormat format, std::string_view unit,
              const std::optional<Request>& request = std::nullopt);
    bool IsReady(AdFormat format, std::string_view unit) const;

    // Puts a loaded full-screen advertisement on screen: answers Displayed and its revenue,
    // and returns true; with nothing ready or the screen taken it answers DisplayFailed and
    // returns false. A loaded advertisement shows once.
    bool Show(AdFormat format, std::string_view unit);

    // The banner: a strip at the top or bottom of the screen. LoadBanner replaces any banner;
    // once it has loaded it is visible until hidden.
    void LoadBanner(std::string_view unit, bool top,
                    const std::optional<Request>& request = std::nullopt);
    void SetBannerVisible(bool visible);
    void DestroyBanner();
    struct Banner {
        std::string unit;
        bool top = false;
        bool loaded = false;
        bool visible = true;
    };
    const std::optional<Banner>& banner() const { return banner_; }

    // The full-screen advertisement on screen.
    struct Screen {
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        double seconds = 0;  // real time on screen
        bool rewarded = false;
        // Whether the close button shows.
        bool CanClose() const { return seconds >= kCountdownSeconds; }
    };
    const std::optional<Screen>& screen() const { return screen_; }
    // The close button: the advertisement leaves the screen (answers Hidden).
    void Close();
    // A tap on the advertisement (answers Clicked).
    void Click();

    // Advances the network's clock: due answers are delivered, the advertisement on screen
    // counts down and closes by itself when AdFill says so. Main thread, once a frame.
    void Tick(double realDt);

    // Answers handed to the worker thread that its listener has not finished with yet.
    size_t AnswersOnThread() const;

  private:
    struct Pending {
        double due;
        AdAnswer answer;
        bool fromThread;
    };
    void Answer(AdAnswer answer, double delay, bool fromThread);
    void AnswerNow(AdFormat format, AdAnswer::Kind kind, std::string_view unit);
    void Deliver(const Pending& p);
    void Call(const AdAnswer& answer);
    void RunWorker();

    const std::string name_;
    bool consent_ = false;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    double clock_ = 0;
    std::vector<Pending> pending_;
    std::map<std::pair<AdFormat, std::string>, int> ready_;
    std::optional<Banner> banner_;
    std::optional<Screen> screen_;

    // Shared with the worker thread.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Listener listener_;
    std::deque<AdAnswer> threadQueue_;
    size_t threadBusy_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

// The two networks of the game, made on first use.
class AdNetworks {
  public:
    static AdNetwork& Max();
    static AdNetwork& AdMob();
    // The network whose advertisement fills the screen, or nullptr.
    static AdNetwork* OnScreen();
    // Ticks both networks; the frame loop calls it once a frame.
    static void Tick(double realDt);
    // Drops both networks (their threads end); the next use makes new ones.
    static void Reset();
};

}  // namespace town
