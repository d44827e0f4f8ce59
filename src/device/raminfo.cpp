#include "device/raminfo.h"

#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/services/Memory.h"

namespace town {

TOWN_REGISTER(raminfo)

void raminfo::MyStart() {
    auto kb = Memory::Get().AvailableKb();
    if (!kb) {
        Log::Warning("Could not get Memory Info");
        return;
    }
    // Whole MB, rounded toward zero: 999 kB is 0 MB.
    int64_t mb = *kb / 1024;
    InfoRam = std::to_string(mb);
    // The text is ours and always a number; a figure past 32 bits is plenty either way.
    CheckRamStatus(mb > INT32_MAX ? INT32_MAX : static_cast<int>(std::stoll(InfoRam)));
}

void raminfo::CheckRamStatus(int num) {
    if (num < kNoAdsBelowMb) {
        ADs_Init = false;
        return;
    }
    ADs_Init = true;
    onlyAdmob = num < kOnlyAdmobBelowMb;
}

void raminfo::ResetSwitches() {
    onlyAdmob = false;
    ADs_Init = true;
    InfoRam.clear();
}

}  // namespace town
