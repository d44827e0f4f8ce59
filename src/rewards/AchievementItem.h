// One row of the achievements panel: icon, title, description, progress bar, progress and
// target numbers, reward, and the claim button with its "claimed" mark. The manager fills
// it; the row draws its bar when it starts and handles the claim.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/UiImage.h"

namespace town {

class AchievementItem : public Component {
    TOWN_COMPONENT(AchievementItem, Component)
  public:
    static void Describe(ClassBuilder<AchievementItem>& c);

    // Design data of the row. A prepared row starts with claimBtn and claimedImage hidden:
    // the fill only ever shows them.
    Ref<Image> image;  // the icon
    Ref<Text> name;    // the title
    Ref<Text> Description;
    Ref<Text> rewardText;
    Ref<Text> target;
    Ref<Text> curentProgress;
    Ref<GameObject> claimedImage;
    Ref<Image> progressSlider;    // drawn by fill amount
    Ref<GameObject> rewardImage;  // shown while unfinished
    Ref<GameObject> claimBtn;     // its button calls ClaimBtn

    // Set by the manager's fill.
    std::string key;
    float currentp = 0;  // stored progress when last read
    float targetP = 0;
    bool chk = false;  // claimed during this run

    // Reads the stored progress of `key` and sets the bar to progress / target (0 to 1).
    void SetProgressBar();
    // Claims this row: click sound, claimed mark, badge -1, claimed flag stored.
    void ClaimBtn();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace town
