/*
 * Works out play state from the audio clock and sends the backend a call when something changes.
 * OnEnable fetches the world's audio system and joins its list; Play, or OnEnable itself with
 * playOnAwake, starts a sound through Begin. From then on Audio calls Check on each PostUpdate to
 * notice an end, a swapped clip or a new volume. Playback ends through Silence, and OnDisable
 * gives the channel back and clears the audio pointer.
 */
#include "platform/AudioSource.h"

#include <cmath>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace town {

TOWN_REGISTER(AudioSource)

namespace {
// Game time within this much of a clip's end counts as the end (float frame times summed).
constexpr double kSlack = 1e-5;
}  // namespace

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    c.Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
    c.Validate([](const AudioSource& s) -> Status {
        if (s.volume < 0 || s.volume > 1) return Error{"volume must be within 0..1"};
        return {};
    });
}

void AudioSource::TraceOp(const char* op, const AudioClip& c) const {
    Trace::Emit("audio", {{"op", op},
                          {"object", gameObject()->GetPath()},
                          {"clip", c ? TraceJson(c.name()) : TraceJson(nullptr)}});
}

// While the source is paused, pauseClock_ stands in for the running clock, so the position holds:
// started at 4 and paused at 6, it stays at 2.
double AudioSource::Elapsed() const {
    if (!playing_ || !audio_) return 0;
    return (paused_ ? pauseClock_ : audio_->clock()) - startClock_;
}

// With the slack, a 0.5 s clip counts as ended from 0.49999 s, so frame times that sum to slightly
// under 0.5 do not hold it for another frame.
bool AudioSource::Ended() const {
    return !loop && Elapsed() >= playingClip_.length() - kSlack;
}

// Tests the clip and the end itself instead of relying on playing_, which stays set until the next
// Check calls Silence.
bool AudioSource::isPlaying() const {
    return playing_ && !paused_ && clip == playingClip_ && !Ended();
}

float AudioSource::time() const {
    if (!playing_) return 0;
    double t = Elapsed();
    double length = playingClip_.length();
    // The length test keeps fmod from dividing by zero, which would give NaN. Seven seconds into a
    // looping 3 s clip this yields 1.
    if (loop && length > 0) t = std::fmod(t, length);
    return static_cast<float>(std::min(t, length));
}

void AudioSource::Play() {
    if (!audio_ || !isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + gameObject()->GetPath() +
                     ": cannot play while disabled or inactive");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on " + gameObject()->GetPath() + ": Play without a clip");
        if (playing_) Silence();
        return;
    }
    Begin();
}

void AudioSource::Begin() {
    // The channel is kept from one play to the next until OnDisable, so a restart replaces this
    // source's own sound.
    if (channel_ < 0) channel_ = audio_->AcquireChannel();
    playing_ = true;
    paused_ = false;
    playingClip_ = clip;
    startClock_ = audio_->clock();
    sentVolume_ = volume;
    Audio::backend().Play(channel_, clip, loop, volume);
    TraceOp("play", clip);
}

void AudioSource::Stop() {
    // Traced before Silence clears playing_, which decides whether the sounding clip or the one
    // merely set is named.
    TraceOp("stop", playing_ ? playingClip_ : clip);
    if (playing_) Silence();
}

void AudioSource::Silence() {
    playing_ = false;
    paused_ = false;
    if (channel_ >= 0) Audio::backend().Stop(channel_);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // The clip may have run out since the last Check; a finished sound is ended here, not held as
    // paused.
    if (Ended()) {
        Silence();
        return;
    }
    paused_ = true;
    pauseClock_ = audio_->clock();
    Audio::backend().Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Shifts the start by the length of the pause: started at 4, paused at 6 and resumed at 9, the
    // start becomes 7 and the elapsed time is 2 again.
    startClock_ += audio_->clock() - pauseClock_;
    Audio::backend().Resume(channel_);
}

void AudioSource::SetClip(AudioClip c) {
    clip = c;
    if (playing_ && clip != playingClip_) Silence();
}

void AudioSource::Check() {
    if (!playing_) return;
    if (clip != playingClip_ || Ended()) {
        Silence();
        return;
    }
    if (volume != sentVolume_) {
        sentVolume_ = volume;
        Audio::backend().SetVolume(channel_, volume);
    }
}

Json AudioSource::DumpState() const {
    Json out = Component::DumpState();
    out["playing"] = isPlaying();
    return out;
}

void AudioSource::OnEnable() {
    audio_ = &Audio::Get();
    audio_->Add(this);
    // Runs on every enable, so a source with playOnAwake starts over each time it is switched back
    // on. Begin relies on audio_ being set above.
    if (playOnAwake && clip) Begin();
}

void AudioSource::OnDisable() {
    // Silence needs channel_ to stop the output, so it comes before the number is handed back. The
    // reset to -1 below makes the next Begin acquire a fresh one.
    if (playing_) Silence();
    if (audio_) {
        audio_->Remove(this);
        if (channel_ >= 0) audio_->ReleaseChannel(channel_);
    }
    channel_ = -1;
    audio_ = nullptr;
}

}  // namespace town
