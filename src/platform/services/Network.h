// Network checks: whether the device reports a network, and a ping with its round-trip
// time. `Network::Get().Reachability()`, `Network::Get().StartPing(address)`.
//
// A ping is an object the caller starts and then looks at once a frame: `isDone` turns
// true at a frame tick, with `time` the round-trip time in ms, or -1 when it failed.
// Everything here runs on the main thread; the frame loop calls Tick() once a frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace town {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct Ping {
    std::string address;
    bool isDone = false;
    int time = -1;  // round-trip ms once done; -1 when the ping failed
};

class Network {
  public:
    virtual ~Network() = default;

    static Network& Get();
    // Replaces the network; nullptr goes back to the default on next use.
    static void Set(std::unique_ptr<Network> network);

    virtual NetworkReachability Reachability() const = 0;
    bool IsReachable() const { return Reachability() != NetworkReachability::NotReachable; }

    virtual std::shared_ptr<Ping> StartPing(std::string_view address) = 0;
    // Answers pings; called once a frame.
    virtual void Tick() = 0;
};

// A network whose state is set from outside: the headless runner's `network on|off` and
// `ping MS` commands, tests, and the desktop front-end (which has no need to ping for
// real). A ping started in one frame is answered at the next Tick: with the set round-trip
// time when reachable, with -1 when not. A negative round-trip time means pings are lost
// and never answer, as when a server does not reply; callers then run into their time-out.
class SimulatedNetwork : public Network {
  public:
    NetworkReachability Reachability() const override { return reachability_; }
    std::shared_ptr<Ping> StartPing(std::string_view address) override;
    void Tick() override;

    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    // `network on` is reachable over the local network; `network off` is not reachable.
    void SetOnline(bool online);
    void SetPingTime(int ms) { pingMs_ = ms; }
    int PingTime() const { return pingMs_; }

    // The simulated network in use, or nullptr when another implementation is set.
    static SimulatedNetwork* Current();

  private:
    NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
    int pingMs_ = 30;
    std::vector<std::shared_ptr<Ping>> pending_;
};

}  // namespace town
