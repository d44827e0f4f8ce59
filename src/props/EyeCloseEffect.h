// Eyes that blink for as long as their object lives: open 1.5 s, then closed 0.5 s (the
// `close` and `open` images swapped), or, with a closed-eyes overlay, the overlay shown for
// 0.3 s.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;

class EyeCloseEffect : public Component {
    TOWN_COMPONENT(EyeCloseEffect, Component)
  public:
    static void Describe(ClassBuilder<EyeCloseEffect>& c);

    Ref<Image> close, open;       // closed and open eyes
    Ref<Image> singleCloseImage;  // a closed-eyes overlay, or none

    static constexpr float kOpenTime = 1.5f;
    static constexpr float kClosedTime = 0.5f;
    static constexpr float kOverlayTime = 0.3f;

    // One blink step; it calls itself again after the step's time.
    void EyeEffect();

    void Start() override;
};

}  // namespace town
