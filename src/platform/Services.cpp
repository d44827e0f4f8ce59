/*
 * Gives the time-driven services their step in Tick, and puts a null in place of the installed
 * services in Reset.
 */
#include "platform/Services.h"

#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Memory.h"
#include "platform/Network.h"
#include "platform/RemoteSettings.h"
#include "platform/Screen.h"

namespace town {

void Services::Tick(double realDt) {
    Http::Get().Poll();
    Network::Get().Tick();
    Device::Get().Tick(realDt);
}

// The screen's capture function is cleared too, so nothing installed through these setters
// outlives the reset.
void Services::Reset() {
    Device::Set(nullptr);
    Memory::Set(nullptr);
    Network::Set(nullptr);
    Http::Set(nullptr);
    Files::Set(nullptr);
    RemoteSettings::Set(nullptr);
    Analytics::Set(nullptr);
    Screen::SetCaptureFunction(nullptr);
}

}  // namespace town
