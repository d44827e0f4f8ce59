/*
 * Takes a screenshot over several frames, stores it as a PNG and passes it to the share sheet.
 * TakeScreenShot fixes the time stamp and starts the routine; the routine captures the screen into
 * textureToSave and calls SaveImageForSharing, which writes the file, prunes old pictures and
 * calls ShareImage. The steps pass their results on through fields: fileNameByDate names the file
 * and imageFinalPath tells ShareImage what to send. A failed capture, path, encoding or write logs
 * a warning and ends the chain before anything is shared.
 */
#include "device/GeneralScript.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ads/AssignAdIds_KZ.h"
#include "flow/GrownUpsGate.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(GeneralScript)

void ShareSheet::Share() const {
    // The picture is taken already; a grown-up answers the gate before the sheet opens.
    GrownUpsGate::Ask("share",
                      [file = file, text = text] { (void)Device::Get().Share(file, text); });
}

void GeneralScript::Describe(ClassBuilder<GeneralScript>& c) {
    c.Field("previewImageSize", &GeneralScript::previewImageSize)
        .Field("fileName", &GeneralScript::fileName)
        .Field("currentDateTime", &GeneralScript::currentDateTime)
        .State()
        .Field("fileNameByDate", &GeneralScript::fileNameByDate)
        .State()
        .Field("imageFinalPath", &GeneralScript::imageFinalPath)
        .State()
        .Field("isExceptionHandlingSetup", &GeneralScript::isExceptionHandlingSetup)
        .State();
}

// tm_year counts from 1900 and tm_mon from 0, hence the two corrections: a year field of 100 and a
// month field of 0 print as 2000 and 01. An ordinary result has 15 characters, well within the
// buffer.
std::string GeneralScript::FileNameByDate(const std::tm& when) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return name;
}

// The first live component keeps the static reference; a later one takes it only when the
// reference is empty.
void GeneralScript::Awake() {
    if (!_instance || _instance.Get() == this) _instance = this;
}

void GeneralScript::Start() {
    shareSheet = ShareSheet{};
    // The log hook does nothing, so nothing is installed; the flag records that it stands.
    isExceptionHandlingSetup = true;
}

void GeneralScript::OnDisable() {
    isExceptionHandlingSetup = false;
}

// Only the holder clears the reference, so destroying a second component leaves the registered one
// reachable.
void GeneralScript::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void GeneralScript::SendExceptionEmail(std::string_view, std::string_view) {}

void GeneralScript::TakeScreenShot(GameObject* objectToTempHide,
                                   GameObject* objectToShowOnScreenShot) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    fileNameByDate = FileNameByDate(local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    currentDateTime = stamp;
    // The routine outlives this call by some frames, so it gets Refs, which it can test again
    // after the waits, instead of the raw pointers.
    StartRoutine(ScreenShotRoutine(Ref<GameObject>(objectToTempHide),
                                   Ref<GameObject>(objectToShowOnScreenShot)));
}

Routine GeneralScript::ScreenShotRoutine(Ref<GameObject> hide, Ref<GameObject> show) {
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
    // The switches above show on screen only once a frame has been drawn with them, so the capture
    // waits for the frame's end.
    co_await WaitForEndOfFrame();
    auto captured = Screen::Capture();
    if (captured) {
        textureToSave = std::move(*captured);
        // The picture is shared as RGB: nothing in it is see-through.
        for (uint32_t& px : textureToSave.rgba) px |= 0xff;
    }
    co_await WaitForEndOfFrame();
    // Put back before the capture's result is checked, so a failed capture does not leave the
    // place altered. The earlier states are not remembered: `hide` ends active and `show`
    // inactive, whatever they were before.
    if (hide) hide->SetActive(true);
    if (show) show->SetActive(false);
    if (!captured) {
        Log::Warning("Screenshot: " + captured.error().message);
        co_return;
    }
    SaveImageForSharing(textureToSave, kFolder, kPicturePrefix + fileNameByDate);
}

// Each step returns early on failure, so imageFinalPath changes only after a complete write and
// otherwise keeps the path of the last saved picture.
void GeneralScript::SaveImageForSharing(const Image32& texture, const std::string& directoryName,
                                        const std::string& pictureName) {
    auto folder = Files::ChildPath(Files::Get().DataDir(), directoryName);
    if (!folder) {
        Log::Warning("Screenshot: " + folder.error().message);
        return;
    }
    if (Status made = Files::MakeDirs(*folder); !made) {
        Log::Warning("Screenshot: " + made.error().message);
        return;
    }
    auto file = Files::ChildPath(*folder, pictureName + ".png");
    auto png = Png::Encode(texture);
    if (!file || !png) {
        // When both the path and the encoding failed, the path's error is the one logged.
        Log::Warning("Screenshot: " + (file ? png.error() : file.error()).message);
        return;
    }
    if (Status written = Files::WriteBytes(*file, *png); !written) {
        Log::Warning("Screenshot: " + written.error().message);
        return;
    }
    imageFinalPath = file->string();
    // Runs after the write, so the new picture counts among those kept.
    RemoveOldScreenshots(*folder);
    ShareImage();
}

void GeneralScript::RemoveOldScreenshots(const std::filesystem::path& folder) const {
    auto names = Files::List(folder);
    // A folder that cannot be listed only skips the pruning; the picture is still shared.
    if (!names) return;
    std::vector<std::string> pictures;
    for (const std::string& name : *names)
        if (name.starts_with(kPicturePrefix) && name.ends_with(".png")) pictures.push_back(name);
    // Names are zero-padded date-times, so sorted by name is sorted by time.
    if (pictures.size() <= static_cast<size_t>(kKeptScreenshots)) return;
    // Removes from the oldest end until kKeptScreenshots remain: with 7 pictures and 5 kept, i
    // takes 0 and 1. A file that cannot be removed is logged and the loop goes on.
    for (size_t i = 0; i + kKeptScreenshots < pictures.size(); ++i)
        if (Status removed = Files::Remove(folder / pictures[i]); !removed)
            Log::Warning("Screenshot: " + removed.error().message);
}

void GeneralScript::ShareImage() {
    // The holder reads the text from the remote settings; a run started in a play place has
    // no holder yet, and the same setting stands in for it.
    AssignAdIds_KZ* holder = AssignAdIds_KZ::instance.Get();
    shareSheet.SetText(holder ? holder->textToShare
                              : RemoteSettings::Get().GetString("textToShare", ""));
    shareSheet.AddFile(imageFinalPath);
    // Share copies the text and path into the gate's callback, so a later change to shareSheet
    // does not alter a request still waiting for its answer.
    shareSheet.Share();
}

}  // namespace town
