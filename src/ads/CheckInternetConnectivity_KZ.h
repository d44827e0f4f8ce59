// The internet check: a ping to a well-known public address (the remote setting
// "pingAddress"), answered as (reachable, round-trip ms). Reachable means the ping came back
// within `timeOut` seconds of real time with a round-trip of at most kFastPingMs; a ping that
// failed, came back slower or not in time answers false.
//
//     CheckInternetConnectivity_KZ::_instance->CheckInternetConnection(
//         [ref](bool reachable, int pingMs) { if (ref) ref->Answer(reachable, pingMs); });
//
// A check asked for while one runs waits for that one: every caller gets the answer of the
// running check when it ends. Answers come on the main thread, inside a frame, so callers
// hold references (Ref) to what they want to reach.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

struct Ping;

class CheckInternetConnectivity_KZ : public Component {
    TOWN_COMPONENT(CheckInternetConnectivity_KZ, Component)
  public:
    static void Describe(ClassBuilder<CheckInternetConnectivity_KZ>& c) {
        c.Field("timeOut", &CheckInternetConnectivity_KZ::timeOut);
    }

    static inline Ref<CheckInternetConnectivity_KZ> _instance;
    static constexpr int kFastPingMs = 119;
    static constexpr double kStartDelaySeconds = 0.05;

    using Answer = std::function<void(bool reachable, int pingMs)>;

    float timeOut = 1.0f;  // real seconds
    float tempTime = 0;    // real time waited for the current ping
    bool busy = false;

    void CheckInternetConnection(Answer callback);

    void Awake() override;
    void OnDestroy() override;

  private:
    Routine PingRoutine();
    void Finish();

    std::vector<Answer> waiting_;
    std::shared_ptr<Ping> ping_;
};

}  // namespace town
