#include "places/PropPatterns.h"

#include "core/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/ParticleSystem.h"
#include "platform/UiImage.h"

namespace town::patterns {

void PlaySound(int number) {
    if (number == kNoSound) return;
    if (SoundManager* sound = SoundManager::Live()) sound->PlayObjectsSounds(number);
}

void StopSound() {
    if (SoundManager* sound = SoundManager::Live()) sound->StopSound();
}

PairMember::PairMember(GameObject* object) : object_(object) {
    if (!object) ThrowMissing("GameObject", "pair member");
}

PairMember::PairMember(Component* component) : component_(component) {
    if (!component) ThrowMissing("Component", "pair member");
}

bool PairMember::IsShown() const {
    return object_ ? object_->activeInHierarchy() : component_->enabled();
}

void PairMember::SetShown(bool shown) const {
    if (object_)
        object_->SetActive(shown);
    else
        component_->SetEnabled(shown);
}

bool PairSwap(std::initializer_list<PairMember> testSide,
              std::initializer_list<PairMember> otherSide) {
    bool hideTestSide = testSide.size() > 0 && testSide.begin()->IsShown();
    for (const PairMember& m : testSide) m.SetShown(!hideTestSide);
    for (const PairMember& m : otherSide) m.SetShown(hideTestSide);
    return hideTestSide;
}

bool EnableToggle(Component& component) {
    component.SetEnabled(!component.enabled());
    return component.enabled();
}

bool PlayOrStop(Animation& animation, int startSound) {
    if (animation.isPlaying()) {
        animation.Stop();
        return false;
    }
    PlaySound(startSound);
    animation.Play();
    return true;
}

bool PlayIfIdle(Animation& animation, int sound) {
    if (animation.isPlaying()) return false;
    PlaySound(sound);
    animation.Play();
    return true;
}

std::optional<int> NextCycleState(int current) {
    switch (current) {
        case 0:
        case 2:
            return 1;
        case 1:
            return 2;
        default:
            return std::nullopt;
    }
}

std::optional<int> StateCycle(Animator& animator, const std::string& parameter) {
    std::optional<int> next = NextCycleState(animator.GetInteger(parameter));
    if (next) animator.SetInteger(parameter, *next);
    return next;
}

GameObject* SpawnAtAnchor(const GameObject& original, Transform& anchor) {
    GameObject* copy = Instantiate(&original, &anchor, false);
    copy->transform.SetLocalPosition({0, 0, 0});
    return copy;
}

GameObject* CappedSpawn(int& count, const GameObject& original, Transform& anchor, int sound) {
    if (count >= kSpawnCap) return nullptr;
    PlaySound(sound);
    ++count;
    return SpawnAtAnchor(original, anchor);
}

Routine AlphaFadeIn(Ref<Graphic> graphic) {
    if (!graphic.label()) graphic.SetLabel("faded graphic");
    while (graphic->color.a < 1) {
        graphic->color = Color{1, 1, 1, graphic->color.a + kFadeStep};
        co_await WaitForSeconds(kFadeInterval);
    }
}

Routine AlphaFadeOut(Ref<Graphic> graphic) {
    if (!graphic.label()) graphic.SetLabel("faded graphic");
    while (graphic->color.a > 0) {
        graphic->color = Color{1, 1, 1, graphic->color.a - kFadeStep};
        co_await WaitForSeconds(kFadeInterval);
    }
}

Routine PressAndRelease(Ref<Image> image, Sprite pressed, Sprite rest, int sound) {
    if (!image.label()) image.SetLabel("pressed image");
    PlaySound(sound);
    image->sprite = pressed;
    image->SetNativeSize();
    co_await WaitForSeconds(kReleaseDelay);
    image->sprite = rest;
    image->SetNativeSize();
}

bool EffectToggle(ParticleSystem& effect) {
    auto* audio = effect.GetComponent<AudioSource>();
    if (!audio) ThrowMissing("AudioSource", "the effect's sound");
    if (effect.isPlaying()) {
        effect.Stop();
        audio->Stop();
        return false;
    }
    effect.Play();
    audio->Play();
    return true;
}

}  // namespace town::patterns
