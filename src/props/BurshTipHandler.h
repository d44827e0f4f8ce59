// The tip of a painting brush. Dipped in a colour pot (tag "Color") it takes the pot's name
// and makes the next painting start from transparent; held on the picture ("CharacterImgs",
// also tagged "Color") it fades the picture in, kAlphaStep a physics step, while the
// painting sound plays. The alpha is shared by every tip and only a pot resets it, so a
// brush lifted and put back goes on where it stopped.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class BurshTipHandler : public Component {
    TOWN_COMPONENT(BurshTipHandler, Component)
  public:
    static void Describe(ClassBuilder<BurshTipHandler>& c);

    int _burshIndex = 0;  // 1 under "Bursh", 2 under "Bursh2"
    static inline float tempcolor = 0;

    static constexpr const char* kColorTag = "Color";
    static constexpr const char* kPicture = "CharacterImgs";
    static constexpr int kPaintSound = 23;
    static constexpr float kAlphaStep = 0.005f;

    void ColorHandler(GameObject* _Object);

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace town
