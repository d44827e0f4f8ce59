// The cross-promotion window: one of the studio's other apps, its picture and two buttons
// (play, ok) that open its store page. The list of apps is a small descriptor fetched over
// HTTP; it and one picture per app are cached in the data folder (SelfCrossPromoUtils), so
// the window works offline after the first download.
//
//   start   hides the picture (unless SplashLoadCrossPromotion); stops unless the remote
//           "showAds" is on or the ad-id holder is TestingInEditor; shows the cached feed and
//           fetches the descriptor once a run (or fetches it at once when nothing is cached)
//   fetch   a new descriptor replaces the cache only with a higher "Version"; its pictures
//           are fetched and decoded first under staged names, then renamed into place, the
//           descriptor last, so an interrupted or failed update leaves the last good cache
//           whole; pictures past the new list are removed
//
// SplashLoadCrossPromotion (the splash's copy) only keeps the cache and never shows the
// window. The descriptor's address is the remote "crossPromoUrl" (none by default: the
// request then fails, and nothing is stored). Icon and descriptor addresses must be https;
// the remote "crossPromoTestHost" names a loopback address (the test server) that may
// serve plain http.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "crosspromo/SelfCrossPromoUtils.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;
class Button;

class SelfCrossPromotionHandler : public Component {
    TOWN_COMPONENT(SelfCrossPromotionHandler, Component)
  public:
    static void Describe(ClassBuilder<SelfCrossPromotionHandler>& c);

    static constexpr double kRequestTimeoutSeconds = 15;
    // At most this much of a downloaded descriptor goes to the log.
    static constexpr size_t kMaxLoggedBytes = 512;

    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    std::string configFileUrl;
    Ref<Image> PromoImage;
    Ref<Button> PlayBtn;
    Ref<Button> OkBtn;
    Ref<GameObject> PromoWindow;

    // True once a descriptor download was started in this run.
    static inline bool _updatesChecked = false;
    int randomNumberofApps = -1;
    std::string id;  // store id of the app shown

    const std::optional<CrossPromoDescriptor>& currentDesc() const { return _currentDesc; }

    void checkForUpdates();
    void loadConfig();
    std::optional<CrossPromoDescriptor> parseResponse(std::string_view json) const;
    // What the window's buttons do for the app `id`.
    static std::function<void()> getBtnAction(const std::string& id);
    // Opens the store page of the app `id`: the one place where the feed leaves the game.
    static void OpenStorePage(const std::string& id);

    Json DumpState() const override;
    void Start() override;

  private:
    Routine DownloadJsonDescriptor();
    Routine updateMoreAppsPage(std::string responseJson);
    Routine updateUI(bool forceReplace);
    // Fetches the picture of item `index`, decodes it and writes it (under its staged name
    // when `staged`); sets lastImageOk_.
    Routine downloadImage(int index, AppItem item, bool staged);
    void ShowRandomApp();
    void HidePromoImage();
    std::string TestHost() const;

    std::optional<CrossPromoDescriptor> _currentDesc;
    bool lastImageOk_ = false;
};

}  // namespace town
