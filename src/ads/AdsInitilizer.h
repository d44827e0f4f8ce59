// The start-up of the ad networks. For now it only holds the parent's choice on the consent
// panel: whether advertisements may be personalised.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class AdsInitilizer : public Component {
    TOWN_COMPONENT(AdsInitilizer, Component)
  public:
    // Set by the consent panel's switch; false (not personalised) until the parent says yes.
    static inline bool PersonlizedAds = false;
};

}  // namespace town
