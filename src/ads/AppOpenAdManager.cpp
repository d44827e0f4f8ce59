/*
 * Runs the life of one app-open advertisement at a time: load, show, close, load again. Calls go
 * out to the AdMob network object, and results come back through OnAnswer, which alone sets `ad`
 * and isShowingAd. Two stored preferences carry state between the steps: AppopenID says which
 * identifier is in use, and BannerStatus says whether the banner has to return afterwards. The
 * family rules are asked before each load and again before each show.
 */
#include "ads/AppOpenAdManager.h"

#include "ads/AssignAdIds_KZ.h"
#include "ads/EventReporting.h"
#include "ads/FamilyRules.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KPL_GlobalConstant.h"
#include "core/KitGuard.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/services/AdNetwork.h"

namespace town {

namespace {
// Held by pointer so that Reset can drop the manager and the next Instance call builds a new one.
// A reference taken from Instance is dead after Reset.
std::unique_ptr<AppOpenAdManager>& Slot() {
    static std::unique_ptr<AppOpenAdManager> manager;
    return manager;
}
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<AppOpenAdManager>();
    return *Slot();
}

void AppOpenAdManager::Reset() {
    Slot().reset();
}

void AppOpenAdManager::LoadAd() {
    KitRun([&] {
        // A game for young children has none at all.
        if (!FamilyRules::AppOpenAllowed()) return;
        // The unit is noted before the load is sent, so the answer can be matched against it.
        loading_ = IntitializeAdmobAds_KZ::UnitFor(AdFormat::AppOpen);
        // Tagged as every other request: the parent's choice holds for this one too.
        IntitializeAdmobAds_KZ::Network().Load(AdFormat::AppOpen, loading_,
                                               IntitializeAdmobAds_KZ::MakeRequest());
    });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    KitRun([&] {
        // The flag isShowingAd is not set here but when the Displayed answer arrives.
        if (!ad || isShowingAd || !FamilyRules::AppOpenAllowed()) return;
        IntitializeAdmobAds_KZ::Network().Show(AdFormat::AppOpen, *ad);
    });
}

void AppOpenAdManager::OnAnswer(const AdAnswer& a) {
    KitRun([&] {
        using Kind = AdAnswer::Kind;
        switch (a.kind) {
            case Kind::Loaded:
                // An answer for a unit other than the last one asked for is dropped, for example a
                // late one after the list has moved on.
                if (a.unit == loading_) ad = a.unit;
                break;
            case Kind::Displayed: {
                Log::Info("Displayed app open ad");
                isShowingAd = true;
                // Hiding the banner writes "BannerStatus"; what it was before is kept, so
                // the banner comes back after the advertisement only if it was shown.
                int bannerStatus = Prefs::GetInt(PrefKeys::BannerStatus, 0);
                if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->HideBanner();
                Prefs::SetInt(PrefKeys::BannerStatus, bannerStatus);
                break;
            }
            case Kind::Hidden: {
                Log::Info("Closed app open ad");
                ad.reset();
                isShowingAd = false;
                // This is the value put back when the advertisement appeared, so 1 means the
                // banner was showing before it.
                int bannerStatus = Prefs::GetInt(PrefKeys::BannerStatus, 0);
                Log::Info(" temp value is :  " + std::to_string(bannerStatus));
                if (bannerStatus == 1)
                    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->ShowBanner();
                // Goes back to the first identifier before loading, because the index decides
                // which unit LoadAd asks for.
                Prefs::SetInt(PrefKeys::AppopenID, 0);
                LoadAd();
                break;
            }
            case Kind::DisplayFailed: {
                Log::Info("Failed to present the ad (reason: " + a.error + ")");
                AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
                int next = Prefs::GetInt(PrefKeys::AppopenID, 0) + 1;
                // With three identifiers, failures move the index from 0 to 1 and from 1 to 2. At
                // the next one `next` is 3, so nothing is stored or loaded and the index stays at
                // 2. The same happens without a holder, as there is no list to step through.
                if (ids && next < static_cast<int>(ids->AppOpenIDs.size())) {
                    Prefs::SetInt(PrefKeys::AppopenID, next);
                    LoadAd();
                }
                break;
            }
            case Kind::RevenuePaid:
                EventReporting::AdImpression("admob", "admob", a.unit, "appopen", a.revenue);
                break;
            // Other kinds of answer leave the state as it is.
            default:
                break;
        }
    });
}

}  // namespace town
