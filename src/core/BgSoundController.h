// Keeps the background sound alive across place loads: it sits on the object that carries
// the background music (its audio source and clip are design data) and keeps one holder for
// the run; a later copy removes its own object. BgSoundScript is the registry-free twin.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class BgSoundController : public Component {
    TOWN_COMPONENT(BgSoundController, Component)
  public:
    static inline Ref<BgSoundController> instance;
    // The registered holder, or nullptr before one has been created.
    static BgSoundController* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace town
