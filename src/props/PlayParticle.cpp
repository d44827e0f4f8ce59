/*
 * The burst call plays the particles, raises the flag that Update reads and schedules Destroy by
 * name. Update then lowers the image's alpha each frame until the floor or the removal.
 */
#include "props/PlayParticle.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(PlayParticle)

void PlayParticle::Describe(ClassBuilder<PlayParticle>& c) {
    c.Field("dustructionStart", &PlayParticle::dustructionStart).State();
    c.Op("DestroySandItemAndPlayParticle", &PlayParticle::DestroySandItemAndPlayParticle)
        .Op("Destroy", &PlayParticle::Destroy);
    c.Requires<Image>();
    // The burst uses the same lookup without a null check, so it relies on this validation.
    c.Validate([](const PlayParticle& p) -> Status {
        if (!p.GetComponentInChildren<ParticleSystem>(true))
            return Error{"needs a ParticleSystem on its object or one of its children (the burst)"};
        return {};
    });
}

void PlayParticle::DestroySandItemAndPlayParticle() {
    GetComponentInChildren<ParticleSystem>(true)->Play();
    dustructionStart = true;
    Invoke("Destroy", kLifeAfterBurst);
}

void PlayParticle::Destroy() {
    town::Destroy(gameObject());
}

void PlayParticle::Update() {
    if (!dustructionStart) return;
    Image* image = GetComponent<Image>();
    // From alpha 1 the fade takes about 90 frames, so its length follows the frame rate, while the
    // removal follows time.
    if (image->color.a > kFadeFloor) image->color = Color{1, 1, 1, image->color.a - kFadeStep};
}

}  // namespace town
