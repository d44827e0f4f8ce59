// Audio sources on game time, the global pause, the trace and the sound outputs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/DesignData.h"
#include "platform/Log.h"
#include "platform/SdlAudio.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace town {
namespace {

// Drives audio sources with a World that the tests step by hand, so play time is counted in game
// frames of a sixtieth of a second and not in real time. The tests start and stop sources, then
// look at the result from three sides: the source's own state, the trace events and the calls that
// reach the sound output. RecordingBackend turns those calls into lines of text whose order can be
// compared. Starter plays a source from inside a frame's updates instead of between frames. The
// last test needs no World and opens the SDL output directly.
constexpr float kFrame = 1 / 60.f;

// Writes down what reaches the sound output.
class RecordingBackend : public AudioBackend {
  public:
    // The log is borrowed, not owned, so it must outlive the time this backend is in use.
    explicit RecordingBackend(std::vector<std::string>* log) : log_(log) {}
    const char* name() const override { return "recording"; }
    // The volume is cut to a whole percentage, so 0.5 is written as 50. Tests should use volumes
    // that a float holds exactly, or the cut can land one lower.
    void Play(int ch, const AudioClip& clip, bool loop, float volume) override {
        log_->push_back("play " + std::to_string(ch) + " " + clip.name() + (loop ? " loop" : "") +
                        " " + std::to_string(static_cast<int>(volume * 100)));
    }
    void Stop(int ch) override { log_->push_back("stop " + std::to_string(ch)); }
    void Pause(int ch) override { log_->push_back("pause " + std::to_string(ch)); }
    void Resume(int ch) override { log_->push_back("resume " + std::to_string(ch)); }
    void SetVolume(int ch, float v) override {
        log_->push_back("volume " + std::to_string(ch) + " " +
                        std::to_string(static_cast<int>(v * 100)));
    }
    void PauseAll() override { log_->push_back("pause all"); }
    void ResumeAll() override { log_->push_back("resume all"); }

  private:
    std::vector<std::string>* log_;
};

// Plays a source in its first Update and counts the Updates that see it playing.
class Starter : public Component {
    TOWN_COMPONENT(Starter, Component)
  public:
    Ref<AudioSource> source;
    bool started = false;
    int playingUpdates = 0;
    // Play comes before the isPlaying check, so the frame in which the source starts is counted
    // too.
    void Update() override {
        if (!started) source->Play();
        started = true;
        if (source->isPlaying()) ++playingUpdates;
    }
};
TOWN_REGISTER(Starter)

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Assets::Load(std::filesystem::path(TOWN_SOURCE_DIR) / "data").ok());
        // Added after Load and without a file, so the tests have a clip whose length they set
        // themselves: 0.5 s is 30 frames.
        half_ = Assets::AddClip({"TestHalfSecond", 0.5f, {}});
    }
    AudioSource* Source(const char* name, AudioClip clip) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // Switched off so that a source plays when the test says so, and the trace holds no start
        // that the test did not ask for.
        s->playOnAwake = false;
        s->clip = clip;
        return s;
    }
    // Frames in which the source reports playing, counting the one it was started in.
    int FramesPlaying(AudioSource* s, int limit = 600) {
        int frames = s->isPlaying() ? 1 : 0;
        // The comma steps the world first and asks afterwards. For a fresh 0.5 s clip the count
        // starts at 1, 29 steps still find it playing and the 30th ends it, which gives 30. The
        // limit ends the loop for a source that never stops.
        for (int i = 0; i < limit && (world.Step(kFrame), s->isPlaying()); ++i) ++frames;
        return frames;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    World world;
    AudioClip half_;
};

TEST_F(AudioTest, PlaysForExactlyItsClipLengthInFrames) {
    struct Case {
        const char* clip;
        int frames;  // ceil(length * 60)
    };
    // The frame counts follow from the clip lengths in the data folder: 14 frames for Lamp means
    // more than 13/60 s and at most 14/60 s. A changed length there needs a new number here.
    for (const Case& c :
         std::vector<Case>{{"TestHalfSecond", 30}, {"Eat", 27}, {"Door", 48}, {"Lamp", 14}}) {
        AudioClip clip = Assets::FindClip(c.clip);
        ASSERT_TRUE(clip) << c.clip;
        AudioSource* s = Source(c.clip, clip);
        s->Play();
        EXPECT_EQ(FramesPlaying(s), c.frames) << c.clip << " of " << clip.length() << " s";
        EXPECT_FALSE(s->DumpState()["playing"]);
        EXPECT_EQ(s->DumpState()["clip"], c.clip);
    }

    // Started inside a frame's updates, a 0.5 s clip plays in that frame and the 29 after it.
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    starter->source = Source("Inside", half_);
    // Ten steps more than the clip needs, so the count is ended by the clip and not by the loop.
    Steps(40);
    EXPECT_EQ(starter->playingUpdates, 30);
}

TEST_F(AudioTest, LoopedSourcesKeepPlayingUntilStopped) {
    AudioSource* s = Source("Music", half_);
    s->loop = true;
    s->Play();
    Steps(200);
    EXPECT_TRUE(s->isPlaying());
    // 200 frames are 3.333 s, six full passes of 0.5 s and 0.333 s into the seventh. The tolerance
    // takes up the rounding of the added frame times.
    EXPECT_NEAR(s->time(), std::fmod(200 * kFrame, 0.5), 1e-4);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, NewPlayRestartsAndEveryStopIsTraced) {
    TraceRecorder trace;
    AudioSource* s = Source("SoundManager", half_);
    s->Play();
    Steps(20);
    s->Play();
    // Without the restart only 10 of the 30 frames would be left after the 20 steps above.
    EXPECT_EQ(FramesPlaying(s), 30) << "the second Play starts the clip again";
    s->Play();
    Steps(5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->Stop();  // silent: still traced, so every stop control shows
    auto events = trace.Of("audio");
    // Three plays and two stops. The clip that ran out by itself inside FramesPlaying adds no
    // event, since only calls to Play and Stop are traced here.
    ASSERT_EQ(events.size(), 5u);
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(events[i]["op"], "play");
        EXPECT_EQ(events[i]["object"], "SoundManager");
        EXPECT_EQ(events[i]["clip"], "TestHalfSecond");
    }
    EXPECT_EQ(events[3]["op"], "stop");
    EXPECT_EQ(events[3]["clip"], "TestHalfSecond");
    EXPECT_EQ(events[4]["op"], "stop");
    // The second Play came after 20 steps, and frames are numbered from 0.
    EXPECT_EQ(events[1]["frame"], 20);

    // One channel, two effects in one frame: only the second plays. Clearing the clip of a
    // silent source and stopping traces a null clip; Play without a clip plays nothing.
    AudioClip door = Assets::FindClip("Door");
    s->SetClip(door);
    s->Play();
    s->SetClip(half_);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(trace.Of("audio").back()["clip"], "TestHalfSecond");
    s->Stop();
    s->SetClip(AudioClip());
    trace.Clear();
    // The count covers the whole log, so the test compares against the value taken just before.
    int warnings = Log::Count(LogLevel::Warning);
    s->Play();
    s->Stop();
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
    // The one event left is the stop: Play without a clip warns and is not traced.
    ASSERT_EQ(trace.Of("audio").size(), 1u);
    EXPECT_EQ(trace.Of("audio")[0]["clip"], nullptr);

    // Changing the clip while playing silences the source, as does deactivating its object.
    s->SetClip(half_);
    s->Play();
    s->clip = door;
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PausesHoldThePlayTime) {
    AudioSource* s = Source("Shower", half_);
    s->Play();
    Steps(10);
    Audio::SetPaused(true);
    // More than three times the clip's length, so a clock that ran on during the pause would end
    // the sound.
    Steps(100);
    EXPECT_TRUE(s->isPlaying()) << "the global pause holds, it does not stop";
    EXPECT_NEAR(s->time(), 10 * kFrame, 1e-5);
    Audio::SetPaused(false);
    // 10 of the 30 frames were used before the pause, so 20 remain.
    EXPECT_EQ(FramesPlaying(s), 20);

    // Pause of one source: not playing while paused, goes on where it was.
    s->Play();
    Steps(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Steps(50);
    s->UnPause();
    EXPECT_EQ(FramesPlaying(s), 20);

    // A sound started under the global pause waits for the resume.
    Audio::SetPaused(true);
    s->Play();
    // Longer than the 30 frames of the clip, yet all 30 must still be there after the resume.
    Steps(40);
    Audio::SetPaused(false);
    EXPECT_EQ(FramesPlaying(s), 30);
}

TEST_F(AudioTest, BackendGetsOneChannelPerSourceAndFollowsPlayState) {
    std::vector<std::string> out;
    Audio::SetBackend(std::make_unique<RecordingBackend>(&out));
    AudioSource* a = Source("A", half_);
    AudioSource* b = Source("B", Assets::FindClip("Door"));
    b->loop = true;
    b->volume = 0.5f;
    a->Play();
    b->Play();
    Steps(30);  // a's clip ends
    // A changed volume goes out with the next step, not at the assignment. That is why "volume 1
    // 25" stands after "pause all" in the expected list, and it shows that volumes are passed on
    // during the global pause too.
    b->volume = 0.25f;
    Audio::SetPaused(true);
    Steps(1);
    Audio::SetPaused(false);
    b->Pause();
    b->UnPause();
    b->Stop();
    // Puts the silent output back before the list that the recorder writes to goes out of scope.
    Audio::SetBackend(nullptr);
    EXPECT_EQ(out, (std::vector<std::string>{"play 0 TestHalfSecond 100", "play 1 Door loop 50",
                                             "stop 0", "pause all", "volume 1 25", "resume all",
                                             "pause 1", "resume 1", "stop 1"}));
    EXPECT_STREQ(Audio::backend().name(), "silent");
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObject) {
    TraceRecorder trace;
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, Json::parse(R"({"objects": [
        {"name": "Bg", "components": [{"type": "AudioSource", "clip": "BgMusic", "loop": true}]},
        {"name": "Quiet", "active": false,
         "components": [{"type": "AudioSource", "clip": "Door"}]}]})"),
                                          "test.json")
                    .ok());
    // No step has run yet, so the source must have started during the load itself. The inactive
    // object adds no event.
    auto events = trace.Of("audio");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["object"], "Bg");
    EXPECT_EQ(events[0]["clip"], "BgMusic");
    EXPECT_TRUE(GameObject::Find("Bg")->GetComponent<AudioSource>()->isPlaying());
}

TEST(SdlAudioTest, OpensADeviceOrFallsBackToSilence) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may overwrite the text that getenv points to. The pointer
    // itself is used afterwards only to tell an unset variable from a set one.
    std::string saved = old ? old : "";
    ASSERT_TRUE(Assets::Load(std::filesystem::path(TOWN_SOURCE_DIR) / "data").ok());

    // A driver SDL does not know makes opening fail. The caller still gets a usable backend, the
    // silent one, and one info line in the log.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int infos = Log::Count(LogLevel::Info);
    auto none = SdlAudio::Open();
    EXPECT_STREQ(none->name(), "silent");
    EXPECT_EQ(Log::Count(LogLevel::Info), infos + 1);

    // SDL's dummy driver needs no sound hardware, so this part also runs on a machine without any.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = SdlAudio::Open();
    // Must stop the test on a mismatch, because the cast below is valid only for the SDL backend.
    ASSERT_STREQ(backend->name(), "sdl_mixer");
    auto* sdl = static_cast<SdlAudio*>(backend.get());
    AudioClip door = Assets::FindClip("Door");
    sdl->Play(0, door, false, 1);
    sdl->Play(20, door, true, 0.5f);  // channels grow on demand
    sdl->PauseAll();
    sdl->Play(1, Assets::FindClip("Eat"), false, 1);
    sdl->ResumeAll();
    sdl->Stop(20);
    // Three plays but two clips: Door was played on channels 0 and 20 and shares one chunk, Eat
    // has the other.
    EXPECT_EQ(sdl->chunkCount(), 2u) << "each clip's file is read once";
    int warnings = Log::Count(LogLevel::Warning);
    AudioClip broken = Assets::AddClip({"TestMissingFile", 1, "/nonexistent/none.wav"});
    sdl->Play(2, broken, false, 1);
    sdl->Play(2, broken, false, 1);
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1) << "a bad file is warned about once";
    backend.reset();

    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace town
