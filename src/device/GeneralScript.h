// Screenshot and share: a picture of the current place, saved as PNG in the app's data
// folder (Fennwick/TempImages<date-time>.png) and handed to the device's share sheet with
// the ad-id holder's `textToShare`. One per place that offers sharing; the share button
// (ShareScreenScript_KZ) reaches it through `_instance`.
//
//   TakeScreenShot(hide, show)   stamps the moment, hides `hide` and shows `show` for one
//                                frame end, captures the screen, puts them back, saves, shares
//
// File names are zero-padded date-times (YYYYMMDD_HHMMSS), so they sort by time and two
// moments never share a name unless they fall in the same second; only the last
// kKeptScreenshots pictures are kept.
//
// SendExceptionEmail is the fault hook of the ads-and-flow kit (KitGuard): it does nothing,
// and neither does the log hook this component stands for while enabled.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

// A request to the share sheet: a text and a file, then Share.
struct ShareSheet {
    std::string text;
    std::filesystem::path file;
    void SetText(std::string_view t) { text = t; }
    void AddFile(const std::filesystem::path& f) { file = f; }
    void Share() const;
};

class GeneralScript : public Component {
    TOWN_COMPONENT(GeneralScript, Component)
  public:
    static void Describe(ClassBuilder<GeneralScript>& c);

    static constexpr const char* kFolder = "Fennwick";
    static constexpr const char* kPicturePrefix = "TempImages";
    static constexpr int kKeptScreenshots = 5;

    static inline Ref<GeneralScript> _instance;

    ShareSheet shareSheet;
    Image32 textureToSave;
    Vec2 previewImageSize;  // not used by code
    std::string currentDateTime;
    std::string fileNameByDate;
    std::string fileName;  // not used by code
    std::string imageFinalPath;
    bool isExceptionHandlingSetup = false;

    // YYYYMMDD_HHMMSS of a local time.
    static std::string FileNameByDate(const std::tm& when);

    void TakeScreenShot(GameObject* objectToTempHide, GameObject* objectToShowOnScreenShot);
    void SaveImageForSharing(const Image32& texture, const std::string& directoryName,
                             const std::string& pictureName);
    void ShareImage();
    // The kit's fault hook; it does nothing.
    static void SendExceptionEmail(std::string_view exception, std::string_view function);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Routine ScreenShotRoutine(Ref<GameObject> hide, Ref<GameObject> show);
    void RemoveOldScreenshots(const std::filesystem::path& folder) const;
};

}  // namespace town
