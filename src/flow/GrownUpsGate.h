// The grown-ups' gate: nothing leaves the game (an outside address, the share sheet, a
// promoted app's store page, the settings corner) before a grown-up has answered it. It
// asks for three numbers written as words ("seven, two, five") to be tapped in that order
// on a keypad of numerals: a child who cannot read yet cannot, a grown-up does it in a few
// seconds. The numbers are drawn afresh each time. A wrong key, the close button, or
// `timeoutSeconds` of real time without the whole answer close the gate, and nothing
// leaves the game.
//
//     GrownUpsGate::Ask("share", [file] { Device::Get().Share(file, text); });
//     GrownUpsGate::AskToOpen(url);   // the same for an address: "url"
//
// `Ask` goes to the gate of the current place (the template "GrownUpsGate"); a place that
// carries none gets one made from the template then. A gate that is already asking opens
// nothing more. The wait runs on real time, so the gate also works while play time stands still
// (the consent panel). Every step is traced as a "gate" event: `op` "open", "passed",
// "wrong", "timeout" or "closed", and `for`, what was asked for.
//
// Design data: `panel` (the covering panel, hidden until asked), `question` (the text that
// shows `prompt` with "{numbers}" replaced by the words), `numberWords` (the word of each
// number, from 0), optionally `timeBar` (an image whose fill shows the time left). The keypad's
// buttons call `Key` with their number; the close button calls `Close`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/UiImage.h"

namespace town {

class GrownUpsGate : public Component {
    TOWN_COMPONENT(GrownUpsGate, Component)
  public:
    static void Describe(ClassBuilder<GrownUpsGate>& c);

    // The gate of the current place; absent in a place without one.
    static inline Ref<GrownUpsGate> instance;
    static constexpr const char* kTemplate = "GrownUpsGate";

    // Opens the current place's gate for `what` ("url", "share", "settings"); `onPassed`
    // runs once the grown-up has answered. Returns whether the gate opened.
    static bool Ask(std::string_view what, std::function<void()> onPassed);
    // Asks, then opens `url` through the device.
    static bool AskToOpen(std::string url);

    Ref<GameObject> panel;
    Ref<Text> question;
    Ref<Image> timeBar;
    std::string prompt = "{numbers}";
    std::vector<std::string> numberWords;
    int answerLength = 3;
    float timeoutSeconds = 10;

    // Working state: the numbers asked for and how many have been tapped.
    std::vector<int> answer;
    int entered = 0;
    bool asking = false;

    void Key(int number);
    void Close();

    bool IsAsking() const { return asking; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Open(std::string_view what, std::function<void()> onPassed);
    void End(const char* op);
    std::string for_;
    std::function<void()> onPassed_;
    double deadline_ = 0;
};

}  // namespace town
