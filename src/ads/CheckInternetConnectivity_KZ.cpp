#include "ads/CheckInternetConnectivity_KZ.h"

#include <utility>

#include "core/KitGuard.h"
#include "platform/World.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(CheckInternetConnectivity_KZ)

namespace {
// Used when the settings name no address: a public DNS resolver answers pings.
constexpr const char* kDefaultPingAddress = "1.1.1.1";
}  // namespace

void CheckInternetConnectivity_KZ::Awake() {
    if (!_instance) _instance = this;
}

void CheckInternetConnectivity_KZ::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void CheckInternetConnectivity_KZ::CheckInternetConnection(Answer callback) {
    KitRun([&] {
        waiting_.push_back(std::move(callback));
        if (busy) return;
        busy = true;
        StartRoutine(PingRoutine());
    });
}

Routine CheckInternetConnectivity_KZ::PingRoutine() {
    co_await WaitForSecondsRealtime(kStartDelaySeconds);
    KitRun([&] {
        std::string address = RemoteSettings::Get().GetString("pingAddress", kDefaultPingAddress);
        ping_ = Network::Get().StartPing(address);
    });
    // The time-out runs on real time, so a paused game still gets its answer.
    while (ping_ && !ping_->isDone && tempTime < timeOut) {
        tempTime += Time::unscaledDeltaTime();
        co_await NextFrame();
    }
    Finish();
}

void CheckInternetConnectivity_KZ::Finish() {
    bool timedOut = !ping_ || tempTime >= timeOut;
    int ms = ping_ ? ping_->time : -1;
    // A failed ping reports -1: that is no connection, not a fast one.
    bool reachable = !timedOut && ms >= 0 && ms <= kFastPingMs;
    busy = false;
    tempTime = 0;
    ping_.reset();
    std::vector<Answer> answers = std::move(waiting_);
    waiting_.clear();
    for (auto& answer : answers)
        KitRun([&] {
            if (answer) answer(reachable, ms);
        });
}

}  // namespace town
