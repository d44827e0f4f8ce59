/*
 * Holds the shared tap behaviours that place controllers call: swapping, toggling, playing,
 * spawning, fading, flickering and counting. A handler passes in its own props and counters, and
 * each function reads the prop's present state, changes it and often returns what it did, so the
 * caller can add its own sound or step. Plain functions finish within the tap, while the Routine
 * ones wait in game time between steps and keep working on references to the controller's props.
 * Sounds go through the small helpers at the top. Components are looked up before anything is
 * changed, so a missing one leaves the prop as it was.
 */
#include "places/PropPatterns.h"

#include "core/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/UiImage.h"
#include "rewards/AchievementUpdater.h"

namespace town::patterns {

void PlaySound(int number) {
    // Zero returns before the service is asked for, so a silent prop behaves the same with or
    // without a sound service.
    if (number == kNoSound) return;
    if (SoundManager* sound = SoundManager::Live()) sound->PlayObjectsSounds(number);
}

void StopSound() {
    if (SoundManager* sound = SoundManager::Live()) sound->StopSound();
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Live()) sound->playClick();
}

void ReportProgress(const std::string& key, float amount) {
    if (AchievementUpdater* updater = AchievementUpdater::Instance.Get())
        updater->Add(key, amount);
    else
        Log::Error("no achievement service to count \"" + key + "\"");
}

AudioSource& SoundOn(const Component& c, const char* field) {
    return SoundOn(*c.gameObject(), field);
}

AudioSource& SoundOn(const GameObject& object, const char* field) {
    auto* audio = object.GetComponent<AudioSource>();
    if (!audio) ThrowMissing("AudioSource", field);
    return *audio;
}

void LogFault(const Component& controller, std::string_view handler, const std::exception& fault) {
    Log::Error(std::string(controller.GetType().name) + "." + std::string(handler) + ": " +
               fault.what());
}

// Each constructor sets exactly one of the two pointers and refuses null, which lets IsShown and
// SetShown pick the kind of member by testing object_ alone.
PairMember::PairMember(GameObject* object) : object_(object) {
    if (!object) ThrowMissing("GameObject", "pair member");
}

PairMember::PairMember(Component* component) : component_(component) {
    if (!component) ThrowMissing("Component", "pair member");
}

bool PairMember::IsShown() const {
    // Reading and writing differ for objects: an object under an inactive parent reads as hidden
    // even when its own flag is on, and SetShown changes only that own flag.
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
    // The test member is read once, before any change, because the first loop alters that very
    // member. Only the first member counts: the others are forced to its new state even if they
    // had drifted apart from it. An empty test side counts as hidden, so the other side is then
    // hidden too.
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

bool PlayOrStopWithItsSound(Animation& animation) {
    // The source is fetched before the animation is touched, so a prop lacking one raises while
    // picture and sound still agree.
    AudioSource& sound = SoundOn(animation, "the prop's sound");
    if (PlayOrStop(animation)) {
        sound.Play();
        return true;
    }
    sound.Stop();
    return false;
}

bool PlayIfIdle(Animation& animation, int sound) {
    if (animation.isPlaying()) return false;
    PlaySound(sound);
    animation.Play();
    return true;
}

// From the default 0, successive taps give 1, 2, 1, 2; the cycle does not come back to 0.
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
    // With a count of 4 the tap still makes a copy and leaves 5; the next tap returns nullptr, so
    // a caller must test the result before using it.
    if (count >= kSpawnCap) return nullptr;
    PlaySound(sound);
    ++count;
    return SpawnAtAnchor(original, anchor);
}

Routine AlphaFadeIn(Ref<Graphic> graphic) {
    if (!graphic.label()) graphic.SetLabel("faded graphic");
    // A fade may start part way: from 0.55 it takes five steps and ends at about 1.05, which fails
    // the test.
    while (graphic->color.a < 1) {
        graphic->color = Color{1, 1, 1, graphic->color.a + kFadeStep};
        co_await WaitForSeconds(kFadeInterval);
    }
}

Routine AlphaFadeOut(Ref<Graphic> graphic) {
    if (!graphic.label()) graphic.SetLabel("faded graphic");
    // The last step may go below zero: from 0.25 the alpha runs 0.15, 0.05, -0.05 and the loop
    // ends.
    while (graphic->color.a > 0) {
        graphic->color = Color{1, 1, 1, graphic->color.a - kFadeStep};
        co_await WaitForSeconds(kFadeInterval);
    }
}

// The sprites are taken by value so that they live on in the routine during the wait. Taps at 0 s
// and 0.6 s bring the rest picture back at 1 s and again at 1.6 s.
Routine PressAndRelease(Ref<Image> image, Sprite pressed, Sprite rest, int sound) {
    if (!image.label()) image.SetLabel("pressed image");
    PlaySound(sound);
    image->sprite = pressed;
    // The size is set again after each change of picture, since it follows from the sprite shown
    // at that moment.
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

Button& PropButton(const GameObject& prop) {
    Button* button = prop.GetComponentInChildren<Button>();
    if (!button) ThrowMissing("Button", prop.name.c_str());
    return *button;
}

void RestButton(Component& controller, const GameObject& prop, std::string_view wakeCall,
                float seconds) {
    PropButton(prop).SetEnabled(false);
    controller.Invoke(wakeCall, seconds);
}

void WakeButton(const GameObject& prop) {
    // The button is searched for again, not remembered from RestButton, so the prop's first button
    // must still be the same one when the rest ends.
    PropButton(prop).SetEnabled(true);
}

Routine TwoFrameFlicker(const bool& flag, Ref<Image> first, Ref<Image> second) {
    if (!first.label()) first.SetLabel("first frame");
    if (!second.label()) second.SetLabel("second frame");
    // The flag is held by reference and read only here, once per round. Cleared in mid-round, it
    // takes effect after the round is finished, up to 0.4 s later.
    while (flag) {
        co_await WaitForSeconds(kFlickerInterval);
        second->SetEnabled(true);
        first->SetEnabled(false);
        co_await WaitForSeconds(kFlickerInterval);
        first->SetEnabled(true);
        second->SetEnabled(false);
    }
    first->SetEnabled(false);
    second->SetEnabled(false);
}

void PressImagePair(Image& rest, Image& pressed, int sound) {
    PlaySound(sound);
    rest.SetEnabled(false);
    pressed.SetEnabled(true);
}

void ReleaseImagePair(Image& rest, Image& pressed) {
    rest.SetEnabled(true);
    pressed.SetEnabled(false);
}

namespace {

float FadeTestAlpha(const FlagFade& fade) {
    // Testing the first layer needs at least one layer, as at() raises on an empty list.
    return fade.testFirstLayer ? fade.layers.at(0)->color.a : *fade.alpha;
}

void ColourLayers(const FlagFade& fade) {
    for (const Ref<Image>& layer : fade.layers) layer->color = Color{1, 1, 1, *fade.alpha};
}

}  // namespace

Routine FlagDrivenFade(FlagFade fade) {
    for (Ref<Image>& layer : fade.layers)
        if (!layer.label()) layer.SetLabel("faded layer");
    // The field moves before the wait and the layers are coloured after it, so they take whatever
    // value the field has by then, including steps added by other routines. Clearing the flag
    // during the wait still lets that colouring happen.
    while (*fade.on && FadeTestAlpha(fade) < 1) {
        *fade.alpha += kFadeStep;
        co_await WaitForSeconds(fade.interval);
        ColourLayers(fade);
    }
    // Reached when the upward loop ends for either reason. If both flags hold, the fade rises
    // fully and then falls; once here, the routine does not look at the on flag again.
    while (*fade.off && FadeTestAlpha(fade) > 0) {
        *fade.alpha -= kFadeStep;
        co_await WaitForSeconds(fade.interval);
        ColourLayers(fade);
    }
}

int SpriteCycle(Image& image, const std::vector<Sprite>& list, int& index, bool nativeSize) {
    if (list.empty()) return -1;
    // An index outside the list is treated as 0. With three entries, index 2 shows the last and
    // stores 0, while index 7 shows entry 0 and stores 1.
    int shown = index >= 0 && index < static_cast<int>(list.size()) ? index : 0;
    image.sprite = list[shown];
    if (nativeSize) image.SetNativeSize();
    index = shown < static_cast<int>(list.size()) - 1 ? shown + 1 : 0;
    return shown;
}

void Spin(Transform& transform, float degrees) {
    transform.Rotate({0, 0, degrees});
}

TwoStep TwoStepCount(int& counter) {
    // Found at 0, the counter becomes 1 and gives A; found at 1, it becomes 2, is reset and gives
    // B. Found at 5, it becomes 6 and gives None.
    int before = counter++;
    if (before == 0) return TwoStep::A;
    if (counter == 2) {
        counter = 0;
        return TwoStep::B;
    }
    return TwoStep::None;
}

void GrillOnTap(Image& food, const Sprite& cooked) {
    auto* button = food.GetComponent<Button>();
    if (!button) ThrowMissing("Button", "grilled food");
    auto* box = food.GetComponent<BoxCollider2D>();
    if (!box) ThrowMissing("BoxCollider2D", "grilled food");
    food.sprite = cooked;
    button->SetEnabled(false);
    box->SetEnabled(true);
    food.raycastTarget = false;
}

}  // namespace town::patterns
