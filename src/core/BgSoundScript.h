// Marks the background-music object it sits on to survive place loads. Unlike
// BgSoundController it keeps no registry, so the place that holds it must not be entered
// twice in a run or the music would be kept twice.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class BgSoundScript : public Component {
    TOWN_COMPONENT(BgSoundScript, Component)
  public:
    void Start() override;
};

}  // namespace town
