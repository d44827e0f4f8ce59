// Shared by the sound, drag and character tests: the real catalogues, a camera, the sound
// service built by code with every clip named after its field, and a finger moved in world
// units one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Finger.h"
#include "core/SoundManager.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/DesignData.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace town::gametest {

using testkit::kFrame;

inline std::filesystem::path DataRoot() {
    return std::filesystem::path(TOWN_SOURCE_DIR) / "data";
}

inline void LoadCatalogues() {
    Status s = Assets::Load(DataRoot());
    ASSERT_TRUE(s.ok()) << s.error().message;
    DesignData::SetDataRoot(DataRoot());
}

inline Camera* MakeCamera() {
    GameObject* o = GameObject::Create("Main Camera");
    return o->AddComponent<Camera>();
}

inline std::vector<AudioClip> Clips(const std::string& stem, int count) {
    std::vector<AudioClip> out;
    for (int i = 1; i <= count; ++i) out.push_back(Assets::FindClip(stem + std::to_string(i)));
    return out;
}

// The service as its template describes it, built by code on a fresh object.
inline SoundManager* MakeSoundService(const char* name = "SoundManager") {
    GameObject* o = GameObject::Create(name);
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* s = o->AddComponent<SoundManager>();
    for (int n = 1; n <= SoundManager::kSoundCount; ++n)
        s->*SoundManager::ClipField(n) = Assets::FindClip(SoundManager::ClipFieldName(n));
    s->clickSound = Clips("clickSound", 3);
    s->PianoClickes = Clips("PianoClickes", 7);
    s->Numbers = Clips("Numbers", 10);
    s->BabySounds = Clips("BabySounds", 3);
    s->BabyLaughing = Clips("BabyLaughing", 3);
    s->DragonsRoar = Clips("DragonsRoar", 3);
    return s;
}

// The clip the service's channel holds now ("" without one), and whether it sounds.
inline std::string ChannelClip() {
    SoundManager* s = SoundManager::Instance.Get();
    AudioSource* a = s ? s->GetComponent<AudioSource>() : nullptr;
    return a ? a->clip.name() : "";
}
inline bool ChannelPlaying() {
    SoundManager* s = SoundManager::Instance.Get();
    AudioSource* a = s ? s->GetComponent<AudioSource>() : nullptr;
    return a && a->isPlaying();
}

using testkit::Finger;

}  // namespace town::gametest
