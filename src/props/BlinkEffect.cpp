/*
 * Start launches one endless routine that drives the flicker.
 */
#include "props/BlinkEffect.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(BlinkEffect)

void BlinkEffect::Describe(ClassBuilder<BlinkEffect>& c) {
    c.Field("time", &BlinkEffect::time).State();
    c.Requires<Image>();
}

void BlinkEffect::Start() {
    StartRoutine(Blink());
}

Routine BlinkEffect::Blink() {
    // Hidden and shown in turn for random times, until the component goes.
    while (true) {
        // Only the alpha changes; the Image stays enabled. Each phase draws its own wait, so
        // hidden and shown times differ: 0.2 s hidden may be followed by 0.9 s shown.
        GetComponent<Image>()->color = Color{1, 1, 1, 0};
        time = Random::Range(0.0f, 1.0f);
        co_await WaitForSeconds(time);
        GetComponent<Image>()->color = Color{1, 1, 1, 1};
        time = Random::Range(0.0f, 1.0f);
        co_await WaitForSeconds(time);
    }
}

}  // namespace town
