// The home button of a play place: counts the press for the home-button interstitial, goes
// back to its configured place at once and brings the shared object "AB" to 0.7 size.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class UiController : public Component {
    TOWN_COMPONENT(UiController, Component)
  public:
    static void Describe(ClassBuilder<UiController>& c);

    std::string SceneName;  // where the button goes
    // Kept for the hearts display of the design data; the home button does not use them.
    int HeartNumber = 0;
    std::vector<Ref<GameObject>> HearthPositions;
    Ref<GameObject> heartTemplate;

    void HomeBtnClicked();
};

}  // namespace town
