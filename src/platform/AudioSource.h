// A sound emitter on an object: plays its clip from the start, stops, pauses.
//
//   {"type": "AudioSource", "clip": "Door", "loop": false, "volume": 1, "playOnAwake": false}
//
// Play state follows game time, not the sound device: a clip of length L started in some
// frame reports playing until L seconds of game time have passed (0.5 s at 60 frames a
// second: that frame and the 29 after it), a looping one until stopped. Headless and
// windowed runs therefore behave alike. The global pause (Audio::SetPaused) and Pause hold
// the play position; a paused source reports not playing, the global pause does not change
// what isPlaying says.
//
// The trace gets {"ev": "audio", "op": "play"|"stop", "object": path, "clip": name} for every
// Play of a clip and for every Stop call, also a Stop of a source that is silent (its clip
// name then, or null without a clip), so every call of a stop control shows. Sound that ends
// by itself, by a change of clip (which silences the source, as setting `clip` directly
// does), or because the source was disabled or its object deactivated is not traced. A Play
// without a clip or of a disabled source plays nothing, is not traced, and logs a warning.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class Audio;

class AudioSource : public Component {
    TOWN_COMPONENT(AudioSource, Component)
  public:
    static void Describe(ClassBuilder<AudioSource>& c);

    AudioClip clip;
    bool loop = false;
    float volume = 1;  // 0..1; changes apply while playing
    bool playOnAwake = true;

    // Plays `clip` from its start (restarting it if it plays).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Sets the clip; a source that was playing falls silent.
    void SetClip(AudioClip c);
    // Seconds into the clip (within the current cycle when looping), 0 when silent.
    float time() const;
    // The channel of the sound output, -1 before the first Play (tests, backends).
    int channel() const { return channel_; }

    Json DumpState() const override;  // adds "playing"

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Audio;
    void Begin();
    // Ends playback without a trace event.
    void Silence();
    // Per-frame bookkeeping: the end of the clip, a changed clip, volume.
    void Check();
    double Elapsed() const;
    bool Ended() const;
    void TraceOp(const char* op, const AudioClip& c) const;

    Audio* audio_ = nullptr;  // set while enabled
    int channel_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    AudioClip playingClip_;
    double startClock_ = 0;
    double pauseClock_ = 0;
    float sentVolume_ = 1;
};

}  // namespace town
