// Sound output and the global pause.
//
// What plays is decided by the AudioSources on game time (see AudioSource.h); what is heard
// goes through one AudioBackend for the whole program: silent by default (headless runs,
// tests), SDL_mixer when the desktop front-end installs it (SdlAudio.h). The backend never
// feeds back into play state, so a run sounds different but behaves the same with either.
#pragma once

#include <memory>
#include <vector>

#include "platform/Assets.h"
#include "platform/System.h"

namespace town {

class AudioSource;

// Where sound goes. Each AudioSource has its own channel (0, 1, 2...), so sources never cut
// each other off. Calls come from the main thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts `clip` on `channel` from its beginning, replacing what the channel played.
    virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // The global pause: every channel holds; ResumeAll leaves channels paused by Pause held.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    // Silences (or brings back) every channel; play goes on unheard.
    virtual void SetMuted(bool) {}
};

class SilentAudioBackend final : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    void Play(int, const AudioClip&, bool, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    void PauseAll() override {}
    void ResumeAll() override {}
};

// The audio system of a world (order 50, after animation and tweens): the audio clock, the
// global pause and the channels of its sources.
class Audio : public System {
  public:
    explicit Audio(World& world) : world_(world) {}
    ~Audio() override;

    // Pauses (true) or resumes every sound of the current world; sources keep their
    // position and still report playing. Sounds started while paused wait for the resume.
    // Traced as an "audio" event with op "pause" or "resume".
    static void SetPaused(bool paused);
    static bool paused();

    // The sound switch of the program (the player's setting): while muted, everything plays
    // as before but nothing is heard. It holds across worlds and backends. Traced as an
    // "audio" event with op "mute" or "unmute" when it changes.
    static void SetMuted(bool muted);
    static bool muted();

    // The program-wide output; nullptr puts back the silent backend. Install before sounds
    // play, and put the silent one back before shutting the device down.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();

    // The current world's audio system.
    static Audio& Get();

    // Game seconds that sounds have had to play: game time less the time under the pause.
    double clock() const;
    bool isPaused() const { return paused_; }

    void PostUpdate(float dt, float realDt) override;
    void ComponentFreed(Component* c) override;

  private:
    friend class AudioSource;
    int AcquireChannel();
    void ReleaseChannel(int channel);
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Pause(bool paused);

    World& world_;
    bool paused_ = false;
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
    std::vector<AudioSource*> sources_;  // enabled and active, in the order they woke
    std::vector<int> freeChannels_;
    int nextChannel_ = 0;
};

}  // namespace town
