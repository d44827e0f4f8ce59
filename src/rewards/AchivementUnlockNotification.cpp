#include "rewards/AchivementUnlockNotification.h"

#include "platform/GameObject.h"
#include "rewards/AchievementUpdater.h"

namespace town {

TOWN_REGISTER(AchivementUnlockNotification)

void AchivementUnlockNotification::Describe(ClassBuilder<AchivementUnlockNotification>& c) {
    c.Field("descriptionText", &AchivementUnlockNotification::descriptionText)
        .Field("alreadyPoints", &AchivementUnlockNotification::alreadyPoints)
        .Field("addingPoints", &AchivementUnlockNotification::addingPoints);
    // The unlock pop-up needs only its description; the updater checks that the progress
    // pop-up has its two number labels as well.
    c.Validate([](const AchivementUnlockNotification& n) -> Status {
        if (!n.descriptionText) return Error{"descriptionText is not set"};
        return {};
    });
}

void AchivementUnlockNotification::OnEnable() {
    StartRoutine(DeActiveObject());
}

Routine AchivementUnlockNotification::DeActiveObject() {
    co_await WaitForSeconds(kShowSeconds);
    // Both pop-ups free the progress queue, the unlock pop-up too.
    AchievementUpdater& updater = *AchievementUpdater::Instance;
    updater.playing = false;
    updater.StartShowNotification();
    gameObject()->SetActive(false);
}

}  // namespace town
