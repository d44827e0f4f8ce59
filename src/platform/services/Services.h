// The process-wide services (device, memory, network, HTTP, files, settings, analytics,
// screen capture, ad fill, the sound switch) as one group for the frame loop and for tests.
#pragma once

namespace town {

class Services {
  public:
    // Once a frame, at the frame's fixed point for outside results: delivers finished HTTP
    // requests, answers pings and runs the toast clock on real time,
    // and lets the simulated ad networks answer.
    static void Tick(double realDt);
    // Puts every service back to its default, ad fill and sound included. Every test program runs
    // it after each test (tests/ResetServices.cpp).
    static void Reset();
};

}  // namespace town
