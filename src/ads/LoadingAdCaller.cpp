/*
 * Runs the dimmed interstitial sequence as a timed routine. LoadingAd puts the dimming up and
 * starts WaitThenShow, which asks for the advertisement and later takes the dimming away. The
 * timing does not depend on the answer, so the dimming is lifted even when no caller was found.
 */
#include "ads/LoadingAdCaller.h"

#include "ads/AdsCaller_KZ.h"
#include "ads/AssignAdIds_KZ.h"
#include "core/KitGuard.h"
#include "platform/Log.h"
#include "platform/Tweener.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(LoadingAdCaller)

void LoadingAdCaller::LoadingAd() {
    KitRun([&] {
        Log::Error("calling  faded Before Ad");
        if (GameObject* fader = loadingFaded.Get()) fader->SetActive(true);
        if (Graphic* image = blkImage.Get()) {
            // The fade needs this restart from alpha 1: the previous run's fade ended at
            // kDimAlpha.
            image->color = Color{0, 0, 0, 1};
            Tweener::DOFade(image, kDimAlpha, kDimSeconds);
        }
        StartRoutine(WaitThenShow());
    });
}

Routine LoadingAdCaller::WaitThenShow() {
    co_await WaitForSeconds(kBeforeAdSeconds);
    Log::Error("Ad calling btw faded");
    AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
    // The scene is searched only when there is no holder.
    AdsCaller_KZ* caller = ids ? ids->adCaller.Get() : FindObjectOfType<AdsCaller_KZ>();
    if (caller)
        caller->CallingAdsAfterLoad(Adspref::Selection, false);
    else
        Log::Warning("LoadingAdCaller: no interstitial caller, nothing is shown");
    co_await WaitForSeconds(kAfterAdSeconds);
    if (GameObject* fader = loadingFaded.Get()) fader->SetActive(false);
    Log::Error(" faded false");
}

}  // namespace town
