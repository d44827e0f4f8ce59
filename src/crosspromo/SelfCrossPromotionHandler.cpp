/*
 * Shows a random app from the promotion feed and keeps the cached feed up to date. Start reads the
 * cache and hands it to updateUI, which fills in absent pictures, shows one app and then starts
 * the download; with no readable cache the download comes first. A newer version is staged picture
 * by picture, then moved into the cache, and ends in updateUI again. The routines share
 * _currentDesc as the feed in use, _updatesChecked to stop a second automatic download, and
 * lastImageOk_ as the result of the latest picture download.
 */
#include "crosspromo/SelfCrossPromotionHandler.h"

#include <algorithm>
#include <system_error>

#include "ads/AssignAdIds_KZ.h"
#include "flow/GrownUpsGate.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/UiImage.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Http.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(SelfCrossPromotionHandler)

namespace {

using Utils = SelfCrossPromoUtils;

// A body fit for the log: printable text, cut at `cap` bytes.
std::string LoggableText(const std::string& body, size_t cap) {
    // Bytes of 0x80 and up count as printable, so UTF-8 text is logged as it is; a single NUL or
    // other control byte makes the whole body count as not text.
    bool printable = std::all_of(body.begin(), body.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= ' ' || c == '\n' || c == '\r' || c == '\t';
    });
    if (!printable) return "(" + std::to_string(body.size()) + " bytes that are not text)";
    if (body.size() <= cap) return body;
    return body.substr(0, cap) + "... (" + std::to_string(body.size()) + " bytes)";
}

}  // namespace

void SelfCrossPromotionHandler::Describe(ClassBuilder<SelfCrossPromotionHandler>& c) {
    c.Field("SplashLoadCrossPromotion", &SelfCrossPromotionHandler::SplashLoadCrossPromotion)
        .Field("logOn", &SelfCrossPromotionHandler::logOn)
        .Field("configFileUrl", &SelfCrossPromotionHandler::configFileUrl)
        .Field("PromoImage", &SelfCrossPromotionHandler::PromoImage)
        .Field("PlayBtn", &SelfCrossPromotionHandler::PlayBtn)
        .Field("OkBtn", &SelfCrossPromotionHandler::OkBtn)
        .Field("PromoWindow", &SelfCrossPromotionHandler::PromoWindow)
        .Field("randomNumberofApps", &SelfCrossPromotionHandler::randomNumberofApps)
        .State()
        .Field("id", &SelfCrossPromotionHandler::id)
        .State();
    c.Op("checkForUpdates", &SelfCrossPromotionHandler::checkForUpdates);
    c.Validate([](const SelfCrossPromotionHandler& h) -> Status {
        // An object with this flag does not reach ShowRandomApp, so it needs no window parts.
        // Elsewhere both buttons are required because ShowRandomApp uses them without a null
        // check.
        if (h.SplashLoadCrossPromotion) return {};
        if (!h.PromoImage) return Error{"PromoImage is not set: the window has no picture"};
        if (!h.PlayBtn) return Error{"PlayBtn is not set"};
        if (!h.OkBtn) return Error{"OkBtn is not set"};
        return {};
    });
}

void SelfCrossPromotionHandler::Start() {
    // Hidden before any early return below, so the window does not show an empty picture when
    // promotion is off or nothing has loaded.
    if (!SplashLoadCrossPromotion) HidePromoImage();
    AssignAdIds_KZ* holder = AssignAdIds_KZ::instance.Get();
    bool testing = holder && holder->TestingInEditor;
    // The setting defaults to off, so promotion stays away until the remote settings allow it; the
    // ad holder's testing flag gets past this.
    if (!RemoteSettings::Get().GetBool("showAds", false) && !testing) return;
    // The address is a setting; without one the request fails and nothing is stored.
    configFileUrl = RemoteSettings::Get().GetString("crossPromoUrl", "");
    if (Utils::ConfigFileExists()) loadConfig();
    // Tests the parsed result rather than the file's existence, because loadConfig leaves
    // _currentDesc empty when the file does not read or parse.
    if (_currentDesc) {
        StartRoutine(updateUI(false));
    } else if (Network::Get().IsReachable()) {
        // Nothing cached, or a cache that no longer reads: fetch the feed afresh rather than
        // stay without one for good.
        checkForUpdates();
    }
    if (logOn) Log::Info("SelfCrossPromo: data path: " + Utils::GetSettingsFilePath().string());
}

void SelfCrossPromotionHandler::checkForUpdates() {
    // Set before the routine starts: the download ends in updateUI, which would otherwise start
    // another one. It stays set when the download fails, so updateUI does not try again in this
    // run.
    _updatesChecked = true;
    StartRoutine(DownloadJsonDescriptor());
}

void SelfCrossPromotionHandler::loadConfig() {
    auto text = Files::ReadText(Utils::GetSettingsFilePath(), Utils::kMaxDescriptorBytes);
    if (!text) {
        Log::Error("SelfCrossPromo: " + text.error().message);
        _currentDesc.reset();
        return;
    }
    _currentDesc = parseResponse(*text);
}

std::optional<CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(
    std::string_view json) const {
    // Cache and download go through the same checks, so a cached descriptor that names a test host
    // address stops parsing once that setting is gone.
    auto desc = Utils::Parse(json, Device::Get().appIdentifier, TestHost());
    if (!desc) {
        Log::Error("SelfCrossPromo: Json parse error " + desc.error().message);
        return std::nullopt;
    }
    if (logOn) {
        desc->Print();
        for (const AppItem& item : desc->Items) item.Print();
    }
    return std::move(*desc);
}

std::function<void()> SelfCrossPromotionHandler::getBtnAction(const std::string& id) {
    // The id is captured by value, so a button keeps opening the app it was set up for even after
    // the member id changes.
    return [id] { OpenStorePage(id); };
}

void SelfCrossPromotionHandler::OpenStorePage(const std::string& id) {
    std::string details =
        RemoteSettings::Get().GetString("storeAppDetails", "market://details?id=");
    GrownUpsGate::AskToOpen(details + Utils::UrlEncode(id));  // a grown-up answers first
}

std::string SelfCrossPromotionHandler::TestHost() const {
    std::string host = RemoteSettings::Get().GetString("crossPromoTestHost", "");
    // An empty result leaves https as the only accepted scheme, so a wrong setting narrows what is
    // allowed instead of widening it.
    if (!host.empty() && !Utils::IsLoopbackHost(host)) {
        Log::Warning("SelfCrossPromo: crossPromoTestHost is not a loopback address; ignored");
        return {};
    }
    return host;
}

Routine SelfCrossPromotionHandler::DownloadJsonDescriptor() {
    if (!Network::Get().IsReachable()) co_return;
    // The test host is read again at each use, so the address is judged by the settings of this
    // moment. An empty address skips this check and is left to the request to fail.
    if (!configFileUrl.empty() && !Utils::IsAllowedAddress(configFileUrl, TestHost())) {
        Log::Warning("SelfCrossPromo: the descriptor address is not an https: address");
        co_return;
    }
    auto request = Http::Get().Fetch(configFileUrl, kRequestTimeoutSeconds);
    auto done = [request] { return request->IsDone(); };
    // Gives control back to the game until the request has finished; error and text are read only
    // after that.
    co_await WaitUntil(done);
    if (!request->error.empty()) {
        Log::Warning("SelfCrossPromo: " + request->error);
        co_return;
    }
    std::string text = request->text();
    Log::Info(LoggableText(text, kMaxLoggedBytes));
    co_await updateMoreAppsPage(std::move(text));
}

// The text is taken by value because the routine pauses during the picture downloads and still
// needs the exact downloaded bytes to write them at the end.
Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson) {
    std::optional<CrossPromoDescriptor> fresh = parseResponse(responseJson);
    if (!fresh) {
        Log::Error("SelfCrossPromo: Error parsing downloaded descriptor file");
        co_return;
    }
    if (Utils::ConfigFileExists()) {
        // A cache that no longer parses has no version to compare with: the download wins.
        std::optional<int> cachedVersion;
        // The cached version is read from the file, not from _currentDesc, so the comparison is
        // with what is actually stored.
        if (auto text = Files::ReadText(Utils::GetSettingsFilePath(), Utils::kMaxDescriptorBytes))
            if (auto cached = Utils::Parse(*text, Device::Get().appIdentifier, TestHost()))
                cachedVersion = cached->Version;
        // Only a higher number replaces the cache: with 3 stored, a download of 3 or 2 is dropped
        // and 4 is taken. A feed whose content changes under the same version is therefore not
        // picked up.
        if (cachedVersion && *cachedVersion >= fresh->Version) {
            if (logOn) Log::Info("SelfCrossPromo: Downloaded version is not new.");
            co_return;
        }
    } else if (logOn) {
        Log::Info("SelfCrossPromo: First time file load");
    }

    // Every picture of the new version first arrives under its staged name; the cache
    // changes only once all of them are here and decode.
    Utils::RemoveStagedPictures();  // leftovers of an earlier attempt
    // Pictures load one after another, and i is the position in Items, which already leaves out
    // this app. One failed picture gives up the whole version.
    for (size_t i = 0; i < fresh->Items.size(); ++i) {
        co_await downloadImage(static_cast<int>(i), fresh->Items[i], true);
        // Read directly after the await, since the next downloadImage call resets the flag.
        if (!lastImageOk_) {
            Log::Error("SelfCrossPromo: Failded to load image");
            Log::Warning("SelfCrossPromo: version " + std::to_string(fresh->Version) +
                         " not taken: the picture of " + fresh->Items[i].Id +
                         " did not arrive; the cache stays as it was");
            Utils::RemoveStagedPictures();
            co_return;
        }
    }
    for (size_t i = 0; i < fresh->Items.size(); ++i) {
        std::error_code ec;
        // Staged and final names lie in the same folder, so this is a plain rename that replaces
        // an older picture of that number. The error_code form reports failure through ec instead
        // of throwing.
        std::filesystem::rename(Utils::GetStagedImagePath(static_cast<int>(i)),
                                Utils::GetImagePath(static_cast<int>(i)), ec);
        if (ec) {
            Log::Error("SelfCrossPromo: cannot store picture " + std::to_string(i) + ": " +
                       ec.message());
            Utils::RemoveStagedPictures();
            co_return;
        }
    }
    // The descriptor goes last: until it is in place the old one stays in use.
    if (Status written = Files::WriteText(Utils::GetSettingsFilePath(), responseJson); !written) {
        Log::Error("SelfCrossPromo: " + written.error().message);
        co_return;
    }
    // Runs only once the new descriptor is stored, because the old one may still need the higher
    // numbers. Going from 5 items to 3 removes pictures 3 and 4.
    Utils::RemovePicturesFrom(static_cast<int>(fresh->Items.size()));
    // fresh is moved from here, so its item count has to be used before this line.
    _currentDesc = std::move(fresh);
    // Every picture is in place, so nothing is fetched again.
    co_await updateUI(false);
}

Routine SelfCrossPromotionHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        Log::Error("SelfCrossPromo: desciptor is NULL");
        co_return;
    }
    // A copy: a download that lands meanwhile may replace _currentDesc.
    std::vector<AppItem> items = _currentDesc->Items;
    for (size_t i = 0; i < items.size(); ++i) {
        int index = static_cast<int>(i);
        // Without forceReplace an existing file is enough and is not decoded here; one that does
        // not decode shows up later as an empty sprite in ShowRandomApp.
        if (!forceReplace && Files::Exists(Utils::GetImagePath(index))) continue;
        co_await downloadImage(index, items[i], false);
        // Unlike in updateMoreAppsPage, a missing picture does not stop the loop: the other apps
        // can still be shown.
        if (!lastImageOk_) Log::Error("SelfCrossPromo: Failded to load image");
    }
    // With this flag the routine only fills the picture cache: nothing is shown and no refresh is
    // started from here.
    if (SplashLoadCrossPromotion) co_return;
    ShowRandomApp();
    // The cached feed shows first and is refreshed afterwards, once a run.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

Routine SelfCrossPromotionHandler::downloadImage(int index, AppItem item, bool staged) {
    // Cleared first, so each early return below counts as a failure; only a stored picture sets
    // it.
    lastImageOk_ = false;
    if (!Network::Get().IsReachable() || item.IconUrl.empty()) co_return;
    Log::Info("Path is " + item.IconUrl);
    auto request = Http::Get().Fetch(item.IconUrl, kRequestTimeoutSeconds);
    auto done = [request] { return request->IsDone(); };
    co_await WaitUntil(done);
    if (!request->error.empty()) {
        Log::Warning("SelfCrossPromo: picture of " + item.Id + ": " + request->error);
        co_return;
    }
    // Decoded before it is stored: a file in the cache is always a picture the game can draw.
    auto picture = Utils::DecodePicture(request->bytes);
    if (!picture) {
        Log::Warning("SelfCrossPromo: picture of " + item.Id +
                     " dropped: " + picture.error().message);
        co_return;
    }
    // Staged downloads leave the pictures in use untouched until the version is complete; updateUI
    // writes straight to the final name because its descriptor is already the current one.
    auto path = staged ? Utils::GetStagedImagePath(index) : Utils::GetImagePath(index);
    if (Status written = Files::WriteBytes(path, request->bytes); !written) {
        Log::Warning("SelfCrossPromo: " + written.error().message);
        co_return;
    }
    lastImageOk_ = true;
}

void SelfCrossPromotionHandler::ShowRandomApp() {
    // Needs _currentDesc to be set; updateUI checks that before it comes here.
    const std::vector<AppItem>& items = _currentDesc->Items;
    // An empty list has nothing to promote.
    if (items.empty()) {
        HidePromoImage();
        return;
    }
    // The number serves both as index into Items and as picture number, so it has to stay below
    // items.size().
    randomNumberofApps = Random::Range(0, static_cast<int>(items.size()));
    id = items[static_cast<size_t>(randomNumberofApps)].Id;
    Sprite sprite;
    // Parse already leaves this app out of Items; should its id turn up all the same, the sprite
    // stays empty and the picture is hidden.
    if (id != Device::Get().appIdentifier) sprite = Utils::GetSprite(randomNumberofApps);
    if (!sprite) {
        HidePromoImage();
    } else {
        PromoImage->sprite = sprite;
        PromoImage->gameObject()->SetActive(true);
    }
    for (Button* button : {PlayBtn.Get(), OkBtn.Get()}) {
        // Cleared first because this runs again after an update: otherwise one press would open
        // the earlier app's page as well as the new one. Both buttons get the same action, even
        // when the picture is hidden.
        button->RemoveAllListeners();
        button->AddListener(getBtnAction(id));
    }
}

void SelfCrossPromotionHandler::HidePromoImage() {
    // PromoImage may be unset on an object that only fills the cache, hence the check.
    if (PromoImage) PromoImage->gameObject()->SetActive(false);
}

Json SelfCrossPromotionHandler::DumpState() const {
    Json j = Component::DumpState();
    j["updatesChecked"] = _updatesChecked;
    // Null means no descriptor is loaded, which keeps that state apart from version 0 or, below,
    // from an empty list.
    j["version"] = _currentDesc ? Json(_currentDesc->Version) : Json();
    j["items"] = _currentDesc ? Json(_currentDesc->Items.size()) : Json();
    j["sprite"] = PromoImage ? Json(PromoImage->sprite.name()) : Json();
    return j;
}

}  // namespace town
