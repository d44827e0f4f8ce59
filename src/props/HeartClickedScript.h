// A heart to collect: a tap (HeartClicked) adds one to the stored "Coins", shows the new
// total on HeartBg and removes the heart.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Text;

class HeartClickedScript : public Component {
    TOWN_COMPONENT(HeartClickedScript, Component)
  public:
    static void Describe(ClassBuilder<HeartClickedScript>& c);

    Ref<Text> HeartBg;  // the coin count

    static constexpr const char* kCoinsKey = "Coins";

    void HeartClicked();
};

}  // namespace town
