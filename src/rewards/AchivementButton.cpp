/*
 * Copies the shared notification count into the badge each frame. The count itself changes
 * elsewhere: the manager's first fill and a first unlock raise it, a claim lowers it. The press
 * handlers touch only the button's scale, apart from LevelUp, which reports progress.
 */
#include "rewards/AchivementButton.h"

#include "core/KPL_GlobalConstant.h"
#include "core/NumberText.h"
#include "platform/GameObject.h"
#include "rewards/AchievementUpdater.h"

namespace town {

TOWN_REGISTER(AchivementButton)

void AchivementButton::Describe(ClassBuilder<AchivementButton>& c) {
    c.Field("notificationCircle", &AchivementButton::notificationCircle)
        .Field("notificationCircleText", &AchivementButton::notificationCircleText);
    c.Op("btn", &AchivementButton::btn)
        .Op("btnscale", &AchivementButton::btnscale)
        .Op("LevelUp", &AchivementButton::LevelUp);
    // Start and Update use both references untested, so a button lacking either is refused.
    c.Validate([](const AchivementButton& b) -> Status {
        if (!b.notificationCircle) return Error{"notificationCircle is not set"};
        if (!b.notificationCircleText) return Error{"notificationCircleText is not set"};
        return {};
    });
}

void AchivementButton::Start() {
    notificationCircle->SetActive(KPL_GlobalConstant::notificationCount != 0);
}

void AchivementButton::Update() {
    // Written even while the badge is hidden, so the number is current when it appears.
    notificationCircleText->text = IntText(KPL_GlobalConstant::notificationCount);
    notificationCircle->SetActive(KPL_GlobalConstant::notificationCount != 0);
}

void AchivementButton::btn() {
    // Both scale handlers set x and y outright and keep z, so repeated calls do not accumulate.
    Vec3 s = transform()->GetLocalScale();
    transform()->SetLocalScale({0, 0, s.z});
}

void AchivementButton::btnscale() {
    Vec3 s = transform()->GetLocalScale();
    transform()->SetLocalScale({0.7f, 0.7f, s.z});
}

// Requires a registered AchievementUpdater, as Instance is used without a test.
void AchivementButton::LevelUp() {
    AchievementUpdater::Instance->Add("BronzeFree", 7);
}

Json AchivementButton::DumpState() const {
    Json state = Component::DumpState();
    // The count is a shared global, not a field of this component, so it is added by hand.
    state["notificationCount"] = KPL_GlobalConstant::notificationCount;
    return state;
}

}  // namespace town
