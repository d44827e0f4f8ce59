#include "rewards/AchievementItem.h"

#include <algorithm>

#include "core/KPL_GameData.h"
#include "core/KPL_GlobalConstant.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(AchievementItem)

// Every part of a row is drawn or shown by the fill; a row missing one is refused at load.
void AchievementItem::Describe(ClassBuilder<AchievementItem>& c) {
    c.Field("image", &AchievementItem::image)
        .Required()
        .Field("name", &AchievementItem::name)
        .Required()
        .Field("key", &AchievementItem::key)
        .Field("Description", &AchievementItem::Description)
        .Required()
        .Field("rewardText", &AchievementItem::rewardText)
        .Required()
        .Field("target", &AchievementItem::target)
        .Required()
        .Field("curentProgress", &AchievementItem::curentProgress)
        .Required()
        .Field("claimedImage", &AchievementItem::claimedImage)
        .Required()
        .Field("progressSlider", &AchievementItem::progressSlider)
        .Required()
        .Field("rewardImage", &AchievementItem::rewardImage)
        .Required()
        .Field("claimBtn", &AchievementItem::claimBtn)
        .Required()
        .Field("currentp", &AchievementItem::currentp)
        .Field("targetP", &AchievementItem::targetP)
        .Field("chk", &AchievementItem::chk);
    c.Op("SetProgressBar", &AchievementItem::SetProgressBar)
        .Op("ClaimBtn", &AchievementItem::ClaimBtn);
}

void AchievementItem::Awake() {
    // The bar is drawn by its fill amount. Design data cannot say so itself: in a component
    // entry the key "type" names the component, not the image's kind.
    if (progressSlider) progressSlider->type = ImageType::Filled;
}

void AchievementItem::Start() {
    SetProgressBar();
}

void AchievementItem::Update() {
    if (chk) claimBtn->SetActive(false);
}

void AchievementItem::SetProgressBar() {
    currentp = KPL_GameData::Instance->GetAchievementProgressData(key);
    // A row that has not been filled yet has no target: an empty bar, not 0/0. Progress
    // keeps growing past the target; the bar stays full.
    float fill = targetP > 0 ? (1 / targetP) * currentp : 0;
    progressSlider->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void AchievementItem::ClaimBtn() {
    KPL_GameData& store = *KPL_GameData::Instance;
    std::string claimKey = "is" + name->text;
    // A second claim of the same row (a double tap, a control bound twice) must not take
    // the badge down again.
    if (chk || store.GetAchievemenClaim(claimKey)) return;
    // The click is a nicety; a place without the click object still records the claim.
    if (GameObject* click = GameObject::Find("click_s"))
        if (auto* source = click->GetComponent<AudioSource>()) source->Play();
    claimBtn->SetActive(false);
    claimedImage->SetActive(true);
    chk = true;
    --KPL_GlobalConstant::notificationCount;
    store.SetAchievemenClaim(claimKey, true);
}

}  // namespace town
