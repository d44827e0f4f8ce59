#include "core/SoundSetting.h"

#include "platform/Audio.h"
#include "platform/Prefs.h"

namespace town {

bool SoundSetting::On() {
    // Without a store (tools, some tests) nothing was ever switched off.
    return !Prefs::IsOpen() || Prefs::GetInt(kKey, 1) != 0;
}

void SoundSetting::Set(bool on) {
    Prefs::SetInt(kKey, on ? 1 : 0);
    Apply();
}

void SoundSetting::Apply() {
    Audio::SetMuted(!On());
}

}  // namespace town
