// The device, network and file services as one group for the frame loop and for tests.
#pragma once

namespace town {

class Services {
  public:
    // Once a frame, at the frame's fixed point for outside results: delivers finished HTTP
    // requests, answers pings and runs the toast clock on real time,
    // and lets the simulated ad networks answer.
    static void Tick(double realDt);
    // Puts every service back to its default (tests use it between cases).
    static void Reset();
};

}  // namespace town
