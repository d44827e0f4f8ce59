/*
 * Simulates pings without any traffic: StartPing queues a ping shared with the caller, and the
 * next Tick settles the whole queue by the state set at that moment, not the state when the ping
 * began.
 */
#include "platform/services/Network.h"

namespace town {

namespace {
std::unique_ptr<Network>& Slot() {
    static std::unique_ptr<Network> network;
    return network;
}
}  // namespace

Network& Network::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<SimulatedNetwork>();
    return *slot;
}

void Network::Set(std::unique_ptr<Network> network) {
    Slot() = std::move(network);
}

std::shared_ptr<Ping> SimulatedNetwork::StartPing(std::string_view address) {
    auto ping = std::make_shared<Ping>();
    ping->address = std::string(address);
    pending_.push_back(ping);
    return ping;
}

void SimulatedNetwork::Tick() {
    if (pending_.empty()) return;
    bool reachable = IsReachable();
    // Lost pings are dropped unanswered: isDone stays false for good.
    if (reachable && pingMs_ < 0) {
        pending_.clear();
        return;
    }
    // Being unreachable wins over a negative ping time: such pings finish with -1 instead of being
    // lost.
    for (auto& ping : pending_) {
        ping->isDone = true;
        ping->time = reachable ? pingMs_ : -1;
    }
    pending_.clear();
}

void SimulatedNetwork::SetOnline(bool online) {
    reachability_ = online ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

// Get() builds a SimulatedNetwork when none is set, so this is not null after Set(nullptr).
SimulatedNetwork* SimulatedNetwork::Current() {
    return dynamic_cast<SimulatedNetwork*>(&Network::Get());
}

}  // namespace town
