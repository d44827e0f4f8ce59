// What the train and the wall clock share: a start-stop switch whose running sound (the
// object's audio source) plays while it runs.
#pragma once

#include "platform/AudioSource.h"

namespace town {

// Flips `running` and starts or stops `sound` to match.
inline void FlipRunning(bool& running, AudioSource& sound) {
    running = !running;
    if (running)
        sound.Play();
    else
        sound.Stop();
}

}  // namespace town
