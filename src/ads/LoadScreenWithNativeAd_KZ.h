// A loading screen meant for a native advertisement; there is none, so it hides its own
// object when it starts.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace town {

class LoadScreenWithNativeAd_KZ : public Component {
    TOWN_COMPONENT(LoadScreenWithNativeAd_KZ, Component)
  public:
    static void Describe(ClassBuilder<LoadScreenWithNativeAd_KZ>&) {}
    void Start() override { gameObject()->SetActive(false); }
};

}  // namespace town
