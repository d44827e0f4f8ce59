// The recurring tap behaviours of the place controllers, written once. Each place names
// the pattern it uses and supplies its members, sound and variations:
//
//   PairSwap({mainDoorClose}, {mainDoorOpen});         // show one side of a prop, hide the other
//   EnableToggle(*lampLights[i]);                      // flip one image on or off
//   if (PlayOrStop(*horse)) ...                        // true when the tap started it
//   PlayIfIdle(*CoffeeJug, 5);                         // ignored while it plays
//   StateCycle(*liftDoor, "SwitchStateTo");            // 0/2 -> 1, 1 -> 2, others kept
//   CappedSpawn(tissueCount, *tissueTemplate, anchor, 24);   // at most five copies a visit
//   co_await AlphaFadeIn(basinWater);                  // 0.1 alpha every 0.1 s
//   StartRoutine(PressAndRelease(image, pressed, rest, 29)); // pressed for 1 s
//   EffectToggle(*showerParticle);                     // particles and their sound together
//   RestButton(*this, *Vacuum->gameObject(), "VacuumBtnEnabled", 2);  // no taps for 2 s
//   StartRoutine(TwoFrameFlicker(WaterFlow, TapWater, TapWater2));     // while the flag holds
//   PressImagePair(*Frog, *Frog1, 30); Invoke("FrogEnabled", 1);        // rest image comes back
//   StartRoutine(FlagDrivenFade({&_waterColor, &waterOn, &waterOff, {BasinWater}}));
//   SpriteCycle(*Carpet, Carpets, _tempCarpetIndex, true);              // entry 0, 1, ... 0
//   Spin(Tyre1->transform, -5);                                         // every frame
//   if (TwoStepCount(counter) == TwoStep::B) ...                        // A, B, A, B, ...
//   GrillOnTap(*fish, cookedFish);                                      // cooked, then carried
//
// Some controllers run each handler inside Guarded(), which logs a fault and skips the
// handler's remaining steps instead of leaving it to the frame's callback boundary.
//
// The patterns keep no state of their own: what a prop shows is read from the prop each
// time, and the few counters live in the controllers' fields. Sounds go through the sound
// service by number; kNoSound plays nothing. A missing member (a destroyed object or an
// unset field) raises MissingReference before the prop changes, as every use of a Ref does.
#pragma once

#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace town {

class Animation;
class Animator;
class AudioSource;
class Button;
class Component;
class GameObject;
class Graphic;
class Image;
class ParticleSystem;
class Transform;

namespace patterns {

constexpr int kNoSound = 0;

// Plays sound `number` on the sound service's channel; kNoSound plays nothing. Without a
// sound service the error is logged and the caller goes on.
void PlaySound(int number);
// Stops the sound service's channel, whatever plays on it.
void StopSound();
// Plays one of the sound service's random clicks.
void PlayClick();
// Reports progress to the achievement updater; without one the error is logged.
void ReportProgress(const std::string& key, float amount);
// The audio source on the object of `c` (or on `object`); `field` names the part for the
// fault raised when there is none.
AudioSource& SoundOn(const Component& c, const char* field);
AudioSource& SoundOn(const GameObject& object, const char* field);

// Logs a caught fault of a handler as "Type.handler: message".
void LogFault(const Component& controller, std::string_view handler, const std::exception& fault);
// Runs `steps`; a fault is logged with the controller's type and the handler's name and the
// remaining steps are skipped. Returns whether the steps ran to their end.
template <class F>
bool Guarded(const Component& controller, std::string_view handler, F&& steps) {
    try {
        std::forward<F>(steps)();
        return true;
    } catch (const std::exception& fault) {
        LogFault(controller, handler, fault);
        return false;
    }
}

// One member of a pair-swap side. A scene object is shown while it is active in the
// hierarchy and is shown or hidden by activating it; a component (an image) is shown
// while it is enabled.
class PairMember {
  public:
    PairMember(GameObject* object);
    PairMember(Component* component);
    // Uses the reference at once, so an absent member stops the swap before anything moves.
    template <class T>
    PairMember(const Ref<T>& ref) : PairMember(&*ref) {}

    bool IsShown() const;
    void SetShown(bool shown) const;

  private:
    GameObject* object_ = nullptr;
    Component* component_ = nullptr;
};

// 1. Pair swap. The first member of `testSide` is the test member. If it is shown, its whole
// side is hidden and `otherSide` shown; otherwise its side is shown and the other hidden.
// Returns true when the tap hid the test member's side.
bool PairSwap(std::initializer_list<PairMember> testSide,
              std::initializer_list<PairMember> otherSide);

// 2. Enable toggle: flips the component's enabled state; returns the new state.
bool EnableToggle(Component& component);

// 3. Play-or-stop: stops a playing animation, otherwise plays `startSound` and then the
// animation. Returns true when the tap started it (callers with sounds in another order
// pass kNoSound and play them by the result).
bool PlayOrStop(Animation& animation, int startSound = kNoSound);

// Play-or-stop of a prop whose audio source on the animation's object runs with it (a
// swing): both stop, or both start. Returns true when the tap started them.
bool PlayOrStopWithItsSound(Animation& animation);

// 4. Play-if-idle: while the animation plays the tap does nothing at all; otherwise plays
// `sound` and then the animation. Returns false when the tap was ignored.
bool PlayIfIdle(Animation& animation, int sound = kNoSound);

// 5. State cycle: the value a tap moves the parameter to: 0 (the default) or 2 give 1, 1
// gives 2, and any other value stays as it is (nullopt).
std::optional<int> NextCycleState(int current);
// Reads the integer parameter and sets it to its next value; returns the value set, or
// nullopt when the parameter held a value outside the cycle and was left alone.
std::optional<int> StateCycle(Animator& animator, const std::string& parameter);

// 6. Capped spawner. kSpawnCap copies at most: once `count` has reached it the tap does
// nothing, not even a sound. Otherwise: `sound`, count + 1, and a copy of `original` under
// `anchor` at local (0, 0, 0), which is returned. The count never goes down.
constexpr int kSpawnCap = 5;
GameObject* CappedSpawn(int& count, const GameObject& original, Transform& anchor,
                        int sound = kNoSound);
// The copy step alone, for spawners that count or sound in another order.
GameObject* SpawnAtAnchor(const GameObject& original, Transform& anchor);

// 7. Alpha fade: steps the graphic's alpha by 0.1 every 0.1 s of game time towards 1 (in)
// or 0 (out). Each step reads the current alpha and writes white with the new alpha; the
// test comes before each step and the alpha is not clamped, so a fade-in from 0 takes ten
// steps and one from 1 or above ends at once.
constexpr float kFadeStep = 0.1f;
constexpr float kFadeInterval = 0.1f;
Routine AlphaFadeIn(Ref<Graphic> graphic);
Routine AlphaFadeOut(Ref<Graphic> graphic);

// 8. Press-and-release: plays `sound`, shows `pressed` at its native size and, 1 s of game
// time later, `rest` at its native size. Each tap runs its own routine; none is locked out.
constexpr float kReleaseDelay = 1.0f;
Routine PressAndRelease(Ref<Image> image, Sprite pressed, Sprite rest, int sound = kNoSound);

// 9. Effect toggle: a playing effect is stopped together with the audio source on its
// object; otherwise both are played. Returns true when the tap started them.
bool EffectToggle(ParticleSystem& effect);

// 10. Button rest: the first button on `prop` or its descendants (active objects only) is
// disabled, so taps on it are not delivered, and `wakeCall` of `controller` is called by name
// `seconds` later; that call ends the rest with WakeButton. A prop without a button raises
// MissingReference before anything changes.
Button& PropButton(const GameObject& prop);
void RestButton(Component& controller, const GameObject& prop, std::string_view wakeCall,
                float seconds);
void WakeButton(const GameObject& prop);

// 11. Two-frame flicker: while `flag` holds, every 0.2 s of game time `second` shows and
// `first` hides, then the other way round, and the flag is tested again. The first test comes
// at once. Once the flag is found false both frames are hidden and the routine ends. The flag
// is a field of the controller that starts the routine (routines end with their component).
constexpr float kFlickerInterval = 0.2f;
Routine TwoFrameFlicker(const bool& flag, Ref<Image> first, Ref<Image> second);

// 12. Press-and-release, image-pair form: `sound`, the rest image hidden and the pressed one
// shown; the controller's delayed call releases it with ReleaseImagePair. No lock: each tap
// schedules its own release.
void PressImagePair(Image& rest, Image& pressed, int sound = kNoSound);
void ReleaseImagePair(Image& rest, Image& pressed);

// 13. Flag-driven fade: while `*on` holds and the alpha is below 1, add 0.1 to `*alpha`, wait
// `interval` of game time, then colour every layer white with `*alpha`; after that the same
// downwards while `*off` holds and the alpha is above 0; then end. The alpha lives in a float
// field of the controller and is never clamped (ten steps up from 0 end just above 1). Each
// tap starts its own routine and none is stopped, so routines on one field add their steps.
// The end tests read the field, or, with `testFirstLayer`, the first layer's colour (which
// must then start equal to the field).
struct FlagFade {
    float* alpha = nullptr;
    const bool* on = nullptr;
    const bool* off = nullptr;
    std::vector<Ref<Image>> layers;
    float interval = 0.2f;
    bool testFirstLayer = false;
};
Routine FlagDrivenFade(FlagFade fade);

// 14. Sprite cycle: shows list[index] (at its native size when `nativeSize`), then moves
// index on, back to 0 after the last entry; the first tap shows entry 0. An empty list
// changes nothing. Returns the entry shown, or -1.
int SpriteCycle(Image& image, const std::vector<Sprite>& list, int& index, bool nativeSize);

// 15. Per-frame spin: turns the object about its own z axis by `degrees`; called once a
// frame while the prop runs, so the speed follows the frame rate.
void Spin(Transform& transform, float degrees);

// 16. Two-step counter: the counter (a controller's field, 0 at load) goes up by one on each
// call; a call that found it at 0 does step A, one that brings it to 2 sets it back to 0 and
// does step B. Calls thus alternate A, B, A, B, whatever the prop looks like when the first
// one comes. A counter holding any other value only moves on (None).
enum class TwoStep { None, A, B };
TwoStep TwoStepCount(int& counter);

// 17. Grill on tap: the food image shows its cooked picture, the button on its object is
// switched off (no further taps), the box collider there is switched on and the image stops
// catching taps, so the drag controller's ray finds the piece and it can be carried and fed.
// It stays cooked. No sound. A piece without its button or box collider raises
// MissingReference before it changes.
void GrillOnTap(Image& food, const Sprite& cooked);

}  // namespace patterns
}  // namespace town
