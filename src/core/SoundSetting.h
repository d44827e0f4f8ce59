// The sound switch of the settings corner: stored under "Sound" (1 on, the default; 0 off)
// and applied to the whole program (Audio::SetMuted) when the sound service first starts and
// whenever it is switched.
#pragma once

namespace town {

struct SoundSetting {
    static constexpr const char* kKey = "Sound";

    static bool On();
    static void Set(bool on);
    static void Apply();
};

}  // namespace town
