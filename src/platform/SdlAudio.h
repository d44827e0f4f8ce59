// Sound output through SDL_mixer: each channel of the audio system is a mixer channel, each
// clip a WAV chunk read once from its catalogue file (AudioClip::data()->file).
//
//   Audio::SetBackend(SdlAudio::Open());   // at start-up, after SDL_Init
//   ...
//   Audio::SetBackend(nullptr);            // before SDL_Quit
//
// Without a usable audio device (none present, SDL_AUDIODRIVER naming a missing driver, a
// server that refuses) Open logs one info line and returns the silent backend; play state
// is the same either way. A clip file that cannot be read is warned about once and that
// clip stays silent.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace town {

class SdlAudio final : public AudioBackend {
  public:
    // The SDL_mixer backend, or the silent one when no device can be opened.
    static std::unique_ptr<AudioBackend> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    const char* name() const override { return "sdl_mixer"; }
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;
    void SetMuted(bool muted) override;

    // Chunks read so far (tests).
    size_t chunkCount() const { return chunks_.size(); }

  private:
    SdlAudio() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void EnsureChannel(int channel);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null: could not be read
    std::vector<bool> paused_;                            // by channel, from Pause
    std::vector<float> volumes_;                          // by channel, as asked for
    bool allPaused_ = false;
    bool muted_ = false;
};

}  // namespace town
