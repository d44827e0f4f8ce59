/*
 * Blinks through a step that books its own next run, set off once by Start. No separate state is
 * kept: the enabled flag of the closed-eyes image tells the phase, so its initial setting decides
 * which phase comes first.
 */
#include "props/EyeCloseEffect.h"

#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(EyeCloseEffect)

void EyeCloseEffect::Describe(ClassBuilder<EyeCloseEffect>& c) {
    c.Field("close", &EyeCloseEffect::close)
        .Field("open", &EyeCloseEffect::open)
        .Field("singleCloseImage", &EyeCloseEffect::singleCloseImage);
    c.Op("EyeEffect", &EyeCloseEffect::EyeEffect);
    // Without an overlay the step uses close and open unchecked, so both are demanded here.
    c.Validate([](const EyeCloseEffect& e) -> Status {
        if (!e.singleCloseImage && (!e.close || !e.open))
            return Error{"without singleCloseImage, close and open must both be set"};
        return {};
    });
}

void EyeCloseEffect::Start() {
    EyeEffect();
}

void EyeCloseEffect::EyeEffect() {
    if (singleCloseImage) {
        const bool closed = singleCloseImage->enabled();
        singleCloseImage->SetEnabled(!closed);
        // `closed` is the state before the flip: true means the eyes have just opened.
        Invoke("EyeEffect", closed ? kOpenTime : kOverlayTime);
        return;
    }
    const bool closed = close->enabled();
    close->SetEnabled(!closed);
    open->SetEnabled(closed);
    Invoke("EyeEffect", closed ? kOpenTime : kClosedTime);
}

}  // namespace town
