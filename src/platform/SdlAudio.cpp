/*
 * Plays clips through SDL_mixer, or hands back a silent backend when no device can be opened. Play
 * finds or decodes the clip's chunk, cached by file path until destruction, and starts it on a
 * channel. Each channel's wanted volume and own pause are remembered apart from the global mute
 * and pause, so lifting those restores what was set per channel.
 */
#include "platform/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdint>

#include "platform/DataFile.h"
#include "platform/Limits.h"
#include "platform/Log.h"

namespace town {

namespace {
constexpr int kFirstChannels = 16;

int MixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6, which becomes 90 where plain
    // truncation gives 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<AudioBackend> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "): sound is off");
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("The audio device cannot be opened (") + Mix_GetError() +
                  "): sound is off");
        // Undoes the subsystem start above, because no SdlAudio will exist whose destructor could
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    Mix_AllocateChannels(kFirstChannels);
    auto backend = std::unique_ptr<SdlAudio>(new SdlAudio);
    backend->paused_.assign(kFirstChannels, false);
    backend->volumes_.assign(kFirstChannels, 1.0f);
    return backend;
}

SdlAudio::~SdlAudio() {
    // Playback stops before the chunks are freed, since a playing channel still reads its chunk.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
    if (!clip || clip.data()->file.empty()) return nullptr;
    std::string file = clip.data()->file.string();
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    // Read here, as a regular file under the sound limit, then decoded from memory.
    Mix_Chunk* chunk = nullptr;
    auto bytes = ReadRegularFile(clip.data()->file, limits::kMaxSoundFileBytes);
    if (!bytes) {
        Log::Warning("Sound " + clip.name() + ": " + bytes.error().message + "; it stays silent");
    } else {
        SDL_RWops* rw = bytes->size() <= static_cast<size_t>(INT32_MAX)
                            ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))
                            : nullptr;
        // The 1 makes SDL_mixer close rw; bytes must live until the decode is done, as rw reads
        // straight from it.
        if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk)
            Log::Warning("Sound " + clip.name() + ": " + file + " cannot be read (" +
                         Mix_GetError() + "); it stays silent");
    }
    // A failed load is stored as null, so the file is not read again and the warning comes once.
    chunks_.emplace(file, chunk);
    return chunk;
}

void SdlAudio::EnsureChannel(int channel) {
    int have = Mix_AllocateChannels(-1);
    // With 16 channels, asking for channel 16 grows the mixer to 32, and asking for channel 40
    // grows it to 41.
    if (channel >= have) Mix_AllocateChannels(std::max(channel + 1, have * 2));
    if (channel >= static_cast<int>(paused_.size())) {
        paused_.resize(channel + 1, false);
        volumes_.resize(channel + 1, 1.0f);
    }
}

void SdlAudio::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    EnsureChannel(channel);
    paused_[channel] = false;
    // Halted before the lookup, so a clip that cannot load still ends the channel's previous
    // sound.
    Mix_HaltChannel(channel);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    volumes_[channel] = volume;
    Mix_Volume(channel, muted_ ? 0 : MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Sound " + clip.name() + " cannot be played: " + Mix_GetError());
        return;
    }
    if (allPaused_) Mix_Pause(channel);  // started under the global pause: wait for it
}

void SdlAudio::Stop(int channel) {
    if (channel < static_cast<int>(paused_.size())) {
        paused_[channel] = false;
        Mix_HaltChannel(channel);
    }
}

void SdlAudio::Pause(int channel) {
    if (channel >= static_cast<int>(paused_.size())) return;
    paused_[channel] = true;
    Mix_Pause(channel);
}

void SdlAudio::Resume(int channel) {
    if (channel >= static_cast<int>(paused_.size())) return;
    paused_[channel] = false;
    // Under the global pause only the flag is cleared; ResumeAll then starts the channel with the
    // others.
    if (!allPaused_) Mix_Resume(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (channel >= static_cast<int>(paused_.size())) return;
    volumes_[channel] = volume;
    Mix_Volume(channel, muted_ ? 0 : MixVolume(volume));
}

void SdlAudio::SetMuted(bool muted) {
    muted_ = muted;
    for (size_t ch = 0; ch < volumes_.size(); ++ch)
        Mix_Volume(static_cast<int>(ch), muted ? 0 : MixVolume(volumes_[ch]));
}

void SdlAudio::PauseAll() {
    allPaused_ = true;
    Mix_Pause(-1);
}

void SdlAudio::ResumeAll() {
    allPaused_ = false;
    // A channel paused on its own stays paused here.
    for (size_t ch = 0; ch < paused_.size(); ++ch)
        if (!paused_[ch]) Mix_Resume(static_cast<int>(ch));
}

}  // namespace town
