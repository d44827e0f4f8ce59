/*
 * Drives the process-wide services from one place: Tick advances those that need time or polling,
 * and Reset drops replaced implementations and shared state.
 */
#include "platform/services/Services.h"

#include "platform/Audio.h"
#include "platform/Screen.h"
#include "platform/services/AdFill.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Http.h"
#include "platform/services/Memory.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"

namespace town {

void Services::Tick(double realDt) {
    // HTTP and ping results come in first, so the ad networks tick after them in the same frame.
    Http::Get().Poll();
    Network::Get().Tick();
    Device::Get().Tick(realDt);
    AdNetworks::Tick(realDt);
}

void Services::Reset() {
    Device::Set(nullptr);
    Memory::Set(nullptr);
    Network::Set(nullptr);
    Http::Set(nullptr);
    Files::Set(nullptr);
    RemoteSettings::Set(nullptr);
    Analytics::Set(nullptr);
    AdNetworks::Reset();
    AdFill::Reset();
    Screen::SetCaptureFunction(nullptr);
    Audio::SetMuted(false);
}

}  // namespace town
