// The one progress service: reporters add amounts to achievement keys here. The amount is
// stored at once; below the target a progress pop-up is queued, and the report that first
// reaches the target unlocks the achievement for good and shows the unlock pop-up.
//
// Queued progress pop-ups are shown one at a time, oldest first: 0.1 s after the previous
// one hides (or after the first report), each for 2 s. The service, its pop-ups (children
// of its object) and the queue survive place loads. A later copy of the service (its
// template instanced again by the next place) removes its own object at once, so there is
// one service, one panel and one button per run.
#pragma once

#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class AchivementUnlockNotification;

class AchievementUpdater : public Component {
    TOWN_COMPONENT(AchievementUpdater, Component)
  public:
    static void Describe(ClassBuilder<AchievementUpdater>& c);

    static inline Ref<AchievementUpdater> Instance;

    // Design data: the two pop-ups.
    Ref<AchivementUnlockNotification> achivementUnlockNotification;
    Ref<AchivementUnlockNotification> achivementUpdateNotification;

    // A pending progress pop-up.
    struct QueuedProgress {
        std::string key;
        float amount = 0;
        float previous = 0;  // stored progress before the amount was added
    };
    std::map<int, QueuedProgress> dictionaryToQue;  // by arrival number, from 1
    bool playing = false;                           // a progress pop-up is being prepared or shown
    int count = 0;                                  // the last arrival number given out
    float data = 0;                                 // the stored progress read by the last Add

    // Reports `progress` more for the achievement whose key is `name`.
    void Add(const std::string& name, float progress);
    // Prepares the oldest queued pop-up unless one is under way.
    void StartShowNotification();
    // Removes queue entry `key` and shows the progress pop-up for it.
    void CallToUpdateNotification(const std::string& name, float progress, float preValue, int key);

    void Awake() override;
    void OnDestroy() override;
    Json DumpState() const override;

  private:
    Routine callingNotification();
};

}  // namespace town
