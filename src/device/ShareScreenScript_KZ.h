// The share button's component: ShareScreenShot is bound to the button in design data and
// shares a screenshot of the place through the place's GeneralScript.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class ShareScreenScript_KZ : public Component {
    TOWN_COMPONENT(ShareScreenScript_KZ, Component)
  public:
    static void Describe(ClassBuilder<ShareScreenScript_KZ>& c);
    void ShareScreenShot();
};

// A capture button left over from an earlier share screen: it hides the object "buttons"
// and logs the data folder; it takes no picture.
class CaptureScrn : public Component {
    TOWN_COMPONENT(CaptureScrn, Component)
  public:
    static void Describe(ClassBuilder<CaptureScrn>& c);
    static inline Ref<CaptureScrn> instance;
    void CaptureButtonUp();
    void enableButtons();
    void screenShotCapture() {}
    void Start() override;

  private:
    Ref<GameObject> BtnHome;
};

// An example of the system toast; it does nothing.
class ToastExample : public Component {
    TOWN_COMPONENT(ToastExample, Component)
  public:
    static void Describe(ClassBuilder<ToastExample>&) {}
};

}  // namespace town
