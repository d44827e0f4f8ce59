/*
 * Simulates ad networks whose replies are queued with a due time and delivered from Tick, so the
 * listener is not called from inside the request itself. Delivery updates the network's state,
 * traces the answer and then calls the listener, directly or through a mutex-guarded queue and a
 * worker thread. A load succeeds only after the Initialized answer was delivered, and a show only
 * after a Loaded one. Two static slots own the networks, and the screen check looks at both.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <memory>

#include "platform/Trace.h"
#include "platform/services/AdFill.h"
#include "platform/services/Network.h"

namespace town {
namespace {

const char* OpName(AdAnswer::Kind kind) {
    switch (kind) {
        case AdAnswer::Kind::Initialized:
            return "initialized";
        case AdAnswer::Kind::Loaded:
            return "loaded";
        case AdAnswer::Kind::LoadFailed:
            return "failed";
        case AdAnswer::Kind::Displayed:
            return "displayed";
        case AdAnswer::Kind::DisplayFailed:
            return "showfailed";
        case AdAnswer::Kind::Clicked:
            return "clicked";
        case AdAnswer::Kind::Hidden:
            return "closed";
        case AdAnswer::Kind::RewardReceived:
            return "reward";
        case AdAnswer::Kind::RevenuePaid:
            return "revenue";
    }
    return "?";
}

// Answers of the screen (display, clicks, reward, close) come at the next tick.
constexpr double kScreenAnswerDelay = 0;

std::unique_ptr<AdNetwork>& MaxSlot() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}
std::unique_ptr<AdNetwork>& AdMobSlot() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appopen";
    }
    return "?";
}

AdNetwork::AdNetwork(std::string name) : name_(std::move(name)) {}

// Ends the worker before the members it uses are destroyed. The flag is set under the mutex so
// that the worker can't miss it between testing its condition and going to sleep. Answers still
// queued are dropped, but join waits for a listener call already running, so a listener on the
// worker must not destroy its network.
AdNetwork::~AdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void AdNetwork::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void AdNetwork::Initialize() {
    // The second flag covers the time until the answer is due; without it, a repeated call in that
    // gap would queue a second Initialized answer.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Trace::Emit("ad", {{"network", name_},
                       {"format", "init"},
                       {"op", "init"},
                       {"unit", ""},
                       {"consent", consent_},
                       {"sdkKey", !sdkKey_.empty()}});
    // Only the delay and the thread are used: turning "init" off does not make initialization
    // fail.
    AdFillMode mode = AdFill::Mode(name_, "init");
    AdAnswer a;
    a.kind = AdAnswer::Kind::Initialized;
    Answer(std::move(a), mode.delaySeconds, mode.fromThread);
}

void AdNetwork::Load(AdFormat format, std::string_view unit,
                     const std::optional<Request>& request) {
    TraceJson fields = {{"network", name_},
                        {"format", AdFormatName(format)},
                        {"op", "load"},
                        {"unit", std::string(unit)}};
    if (request) {
        fields["childDirected"] = request->childDirected;
        fields["npa"] = request->nonPersonalised ? "1" : "0";
    }
    Trace::Emit("ad", fields);
    AdFillMode mode = AdFill::Mode(name_, AdFormatName(format));
    AdAnswer a;
    a.format = format;
    a.unit = std::string(unit);
    // The first test that applies picks the error, so an uninitialized network that is also
    // offline reports kNotInitialized. The outcome is settled now and only its delivery waits: a
    // connection lost during the delay changes nothing.
    if (!initialized_) {
        a.kind = AdAnswer::Kind::LoadFailed;
        a.errorCode = kNotInitialized;
        a.error = "SDK not initialized";
    } else if (!Network::Get().IsReachable()) {
        a.kind = AdAnswer::Kind::LoadFailed;
        a.errorCode = kNoInternet;
        a.error = "No internet connection";
    } else if (!mode.fills) {
        a.kind = AdAnswer::Kind::LoadFailed;
        a.errorCode = kNoFill;
        a.error = "No Fill";
    } else {
        a.kind = AdAnswer::Kind::Loaded;
    }
    Answer(std::move(a), mode.delaySeconds, mode.fromThread);
}

bool AdNetwork::IsReady(AdFormat format, std::string_view unit) const {
    auto it = ready_.find({format, std::string(unit)});
    return it != ready_.end() && it->second > 0;
}

bool AdNetwork::Show(AdFormat format, std::string_view unit) {
    Trace::Emit("ad", {{"network", name_},
                       {"format", AdFormatName(format)},
                       {"op", "show"},
                       {"unit", std::string(unit)}});
    // The caller learns of a failure twice: by the false returned at once, and by the
    // DisplayFailed answer delivered later.
    auto failed = [&](int code, const char* why) {
        AdAnswer a;
        a.kind = AdAnswer::Kind::DisplayFailed;
        a.format = format;
        a.unit = std::string(unit);
        a.errorCode = code;
        a.error = why;
        Answer(std::move(a), kScreenAnswerDelay,
               AdFill::Mode(name_, AdFormatName(format)).fromThread);
        return false;
    };
    if (format == AdFormat::Banner) return failed(kNotReady, "banners are not shown full screen");
    if (!IsReady(format, unit)) return failed(kNotReady, "Ad not ready");
    if (AdNetworks::OnScreen()) return failed(kScreenBusy, "another ad is on screen");
    // IsReady has just shown that the count is above zero, so the entry exists and can't go
    // negative.
    --ready_[{format, std::string(unit)}];
    screen_ = Screen{format, std::string(unit), 0, false};
    // Both answers get the same due time and keep their queue order, so Displayed is handled
    // before RevenuePaid.
    AnswerNow(format, AdAnswer::Kind::Displayed, unit);
    AnswerNow(format, AdAnswer::Kind::RevenuePaid, unit);
    return true;
}

void AdNetwork::LoadBanner(std::string_view unit, bool top, const std::optional<Request>& request) {
    // Set before the load so that Deliver has a unit to match the answer against. A failed load
    // leaves this banner in place with loaded still false.
    banner_ = Banner{std::string(unit), top, false, true};
    Load(AdFormat::Banner, unit, request);
}

void AdNetwork::SetBannerVisible(bool visible) {
    if (!banner_ || banner_->visible == visible) return;
    banner_->visible = visible;
    Trace::Emit("ad", {{"network", name_},
                       {"format", "banner"},
                       {"op", visible ? "bannershow" : "bannerhide"},
                       {"unit", banner_->unit}});
}

void AdNetwork::DestroyBanner() {
    if (!banner_) return;
    Trace::Emit(
        "ad",
        {{"network", name_}, {"format", "banner"}, {"op", "destroy"}, {"unit", banner_->unit}});
    // Without this, IsReady would go on reporting the unit after its banner is gone.
    ready_.erase({AdFormat::Banner, banner_->unit});
    banner_.reset();
}

void AdNetwork::Close() {
    if (!screen_) return;
    // The copy keeps the format and unit for the Hidden answer after the reset. The screen is free
    // at once, so another Show can succeed before the listener hears Hidden.
    Screen closing = *screen_;
    screen_.reset();
    AnswerNow(closing.format, AdAnswer::Kind::Hidden, closing.unit);
}

void AdNetwork::Click() {
    if (screen_) AnswerNow(screen_->format, AdAnswer::Kind::Clicked, screen_->unit);
}

void AdNetwork::AnswerNow(AdFormat format, AdAnswer::Kind kind, std::string_view unit) {
    AdAnswer a;
    a.kind = kind;
    a.format = format;
    a.unit = std::string(unit);
    if (kind == AdAnswer::Kind::RevenuePaid) a.revenue = kImpressionRevenue;
    Answer(std::move(a), kScreenAnswerDelay, AdFill::Mode(name_, AdFormatName(format)).fromThread);
}

void AdNetwork::Answer(AdAnswer answer, double delay, bool fromThread) {
    // Due times are on this network's own clock: a load asked at clock 10 with a delay of 0.5 is
    // due at 10.5. Negative delays count as 0.
    pending_.push_back({clock_ + std::max(0.0, delay), std::move(answer), fromThread});
}

void AdNetwork::Tick(double realDt) {
    clock_ += realDt;
    // Runs before the due answers are collected, so a reward or automatic close raised here goes
    // out in this same tick. The reward is checked first: with auto-close at 8 seconds it is
    // earned at 5, while at 3 the advertisement leaves without it.
    if (screen_) {
        screen_->seconds += realDt;
        if (screen_->format == AdFormat::Rewarded && !screen_->rewarded && screen_->CanClose()) {
            screen_->rewarded = true;
            AnswerNow(AdFormat::Rewarded, AdAnswer::Kind::RewardReceived, screen_->unit);
        }
        double autoClose = AdFill::AutoCloseSeconds();
        if (autoClose > 0 && screen_->seconds >= autoClose - 1e-9) Close();
    }
    // Due answers in the order they were asked for; a listener that asks for more adds to
    // the list, which the next tick looks at.
    std::vector<Pending> due;
    // Answers not yet due move to the front, and both groups keep their order. Within one tick the
    // order of asking counts, not the due time: after a long frame, an answer due at 0.5 comes
    // before one asked later but due at 0.1. The small tolerance keeps rounding in the summed
    // clock from holding an answer back a frame.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due > clock_ + 1e-9; });
    // Moved out before delivery because a listener may call Load or Show, and growing pending_
    // during the loop would invalidate its iterators.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    for (const Pending& p : due) Deliver(p);
}

void AdNetwork::Deliver(const Pending& p) {
    const AdAnswer& a = p.answer;
    // The network's own state changes when the answer is due, before anyone hears of it.
    if (a.kind == AdAnswer::Kind::Initialized) {
        initialized_ = true;
        initializing_ = false;
    } else if (a.kind == AdAnswer::Kind::Loaded) {
        if (a.format == AdFormat::Banner) {
            // A banner destroyed or replaced while loading is forgotten with its answer.
            if (!banner_ || banner_->unit != a.unit) return;
            banner_->loaded = true;
        }
        // Set to 1 rather than increased: two loads of a unit before a show still allow one
        // showing.
        ready_[{a.format, a.unit}] = 1;
    }
    TraceJson fields = {
        {"network", name_},
        {"format", a.kind == AdAnswer::Kind::Initialized ? "init" : AdFormatName(a.format)},
        {"op", OpName(a.kind)},
        {"unit", a.unit}};
    if (a.errorCode != 0) fields["error"] = a.errorCode;
    Trace::Emit("ad", fields);
    // Banners don't go through Show, so their revenue is raised here. This tick's due answers are
    // already taken out, so it is delivered on the next one.
    if (a.kind == AdAnswer::Kind::Loaded && a.format == AdFormat::Banner) {
        AdAnswer paid = a;
        paid.kind = AdAnswer::Kind::RevenuePaid;
        paid.revenue = kImpressionRevenue;
        Answer(std::move(paid), kScreenAnswerDelay, p.fromThread);
    }
#ifdef __EMSCRIPTEN__
    // The browser has no threads: an answer meant for another thread comes on this one; the
    // listener still hands it on through the dispatcher's queue as it would.
    const bool onWorker = false;
#else
    const bool onWorker = p.fromThread;
#endif
    if (!onWorker) {
        Call(a);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        threadQueue_.push_back(a);
        // The thread starts with the first answer that needs it and is then kept until the
        // destructor.
        if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
    }
    wake_.notify_one();
}

void AdNetwork::Call(const AdAnswer& answer) {
    // Calling a copy leaves the mutex free, so the listener may itself use SetListener or
    // AnswersOnThread, which lock the same non-recursive mutex.
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener(answer);
}

void AdNetwork::RunWorker() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The condition is tested before sleeping, so an answer queued before the thread got here
        // is not missed, and a spurious wakeup just waits again.
        wake_.wait(lock, [&] { return stopping_ || !threadQueue_.empty(); });
        if (stopping_) return;
        AdAnswer a = std::move(threadQueue_.front());
        threadQueue_.pop_front();
        // Counts the answer while it is in neither the queue nor finished, so AnswersOnThread
        // can't read 0 while the listener is still running.
        ++threadBusy_;
        Listener listener = listener_;
        lock.unlock();
        if (listener) listener(a);
        lock.lock();
        --threadBusy_;
    }
}

size_t AdNetwork::AnswersOnThread() const {
    // Answers still waiting in pending_ for their due time are not included.
    std::lock_guard lock(mutex_);
    return threadQueue_.size() + threadBusy_;
}

AdNetwork& AdNetworks::Max() {
    auto& slot = MaxSlot();
    if (!slot) slot = std::make_unique<AdNetwork>("applovin");
    return *slot;
}

AdNetwork& AdNetworks::AdMob() {
    auto& slot = AdMobSlot();
    if (!slot) slot = std::make_unique<AdNetwork>("admob");
    return *slot;
}

AdNetwork* AdNetworks::OnScreen() {
    // Reads the slots directly, since going through Max or AdMob would create a network just to
    // ask about it.
    for (auto* slot : {&MaxSlot(), &AdMobSlot()})
        if (*slot && (*slot)->screen()) return slot->get();
    return nullptr;
}

void AdNetworks::Tick(double realDt) {
    for (auto* slot : {&MaxSlot(), &AdMobSlot()})
        if (*slot) (*slot)->Tick(realDt);
}

void AdNetworks::Reset() {
    // Waiting answers and ready advertisements go too, and references obtained earlier from Max or
    // AdMob become invalid.
    MaxSlot().reset();
    AdMobSlot().reset();
}

}  // namespace town
