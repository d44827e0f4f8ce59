// The no-internet popup: every kCheckSeconds of real time it looks at the device's
// reachability and shows `Popup` (pausing all sound) while there is none, hides it
// (sound back) once there is. The remote "Internet" other than "true" turns it off.
// Its Retry button looks at once.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class NoInternetPopup : public Component {
    TOWN_COMPONENT(NoInternetPopup, Component)
  public:
    static void Describe(ClassBuilder<NoInternetPopup>& c) {
        c.Field("Popup", &NoInternetPopup::Popup).Required();
        c.Op("Retry", &NoInternetPopup::Retry);
    }

    static constexpr double kCheckSeconds = 7;

    Ref<GameObject> Popup;

    void Retry();

    void Start() override;
    void OnDestroy() override;

  private:
    Routine Watch();
    void SetOffline(bool offline);
    bool pausedSound_ = false;
};

}  // namespace town
