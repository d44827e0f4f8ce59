/*
 * Button handlers around the screenshot feature. ShareScreenShot looks up the registered
 * GeneralScript at each press and leaves the capture, saving and sharing to it, while CaptureScrn
 * only switches one object off and on again.
 */
#include "device/ShareScreenScript_KZ.h"

#include "device/GeneralScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Files.h"

namespace town {

TOWN_REGISTER(ShareScreenScript_KZ)
TOWN_REGISTER(CaptureScrn)
TOWN_REGISTER(ToastExample)

void ShareScreenScript_KZ::Describe(ClassBuilder<ShareScreenScript_KZ>& c) {
    c.Op("ShareScreenShot", &ShareScreenScript_KZ::ShareScreenShot);
}

void ShareScreenScript_KZ::ShareScreenShot() {
    GeneralScript* sharer = GeneralScript::_instance.Get();
    if (!sharer) {
        Log::Warning("Share: no GeneralScript in this place");
        return;
    }
    // Two nulls: the screen is captured as it stands, with nothing hidden or shown for it.
    sharer->TakeScreenShot(nullptr, nullptr);
}

void CaptureScrn::Describe(ClassBuilder<CaptureScrn>& c) {
    c.Op("CaptureButtonUp", &CaptureScrn::CaptureButtonUp)
        .Op("enableButtons", &CaptureScrn::enableButtons)
        .Op("screenShotCapture", &CaptureScrn::screenShotCapture);
}

void CaptureScrn::Start() {
    instance = this;
    // Looked up once at start; when no such object is found, both button methods skip the switch
    // and only log.
    BtnHome = GameObject::Find("buttons");
}

void CaptureScrn::CaptureButtonUp() {
    if (BtnHome) BtnHome->SetActive(false);
    Log::Info("Application Data-->" + Files::Get().DataDir().string());
}

void CaptureScrn::enableButtons() {
    Log::Info("btn visible");
    if (BtnHome) BtnHome->SetActive(true);
}

}  // namespace town
