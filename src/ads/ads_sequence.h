// The home-button counter, on the object named "ads_Sequence": every home-button press
// counts, and presses 2, 4 and 6 of each cycle of six ask the ad-id holder for an
// interstitial. The count lives as long as its object, so design data puts the object where
// it survives place changes (under the ad-id holder).
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class ads_sequence : public Component {
    TOWN_COMPONENT(ads_sequence, Component)
  public:
    static void Describe(ClassBuilder<ads_sequence>& c) {
        c.Field("ads_counter", &ads_sequence::ads_counter);
        c.Op("checking_counter", &ads_sequence::checking_counter);
    }

    int ads_counter = 0;

    void checking_counter();

  private:
    void RequestInterstitial();
};

}  // namespace town
