// The grown-ups' settings corner of the main menu: a small button in a corner opens, once a
// grown-up has answered the grown-ups' gate, a panel with the sound switch and "forget my
// progress". Forgetting asks once more on a confirmation panel.
//
// Forgetting the progress deletes every stored key but the kept ones, in one transaction
// (Prefs::DeleteAllExcept): achievements and their claims, "Coins", the gift box, the item
// and lock keys, "IsFirstTimeClicked", and whatever else play has stored. Kept are the
// consent and advertising state and the settings themselves (KeptKeys). The run-time
// counters that mirror stored progress (the achievements badge, the star bar) start over.
//
// Design data: `panel`, `confirmPanel` (hidden at start), `soundButton` with the sprites
// `soundOn` and `soundOff`, optionally `doneNote` (shown once the progress is forgotten,
// hidden when the panel opens again). Buttons call `Open` (the corner button), `Close`,
// `ToggleSound`, `AskToForget`, `Forget` and `KeepProgress`.
#pragma once

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"
#include "platform/UiImage.h"

namespace town {

class SettingsCorner : public Component {
    TOWN_COMPONENT(SettingsCorner, Component)
  public:
    static void Describe(ClassBuilder<SettingsCorner>& c);

    Ref<GameObject> panel;
    Ref<GameObject> confirmPanel;
    Ref<Image> soundButton;
    Sprite soundOn, soundOff;
    Ref<GameObject> doneNote;

    void Open();
    void Close();
    void ToggleSound();
    void AskToForget();
    void Forget();
    void KeepProgress();

    static const std::vector<std::string>& KeptKeys();
    static void ForgetProgress();

    void Awake() override;

  private:
    void ShowSound();
};

}  // namespace town
