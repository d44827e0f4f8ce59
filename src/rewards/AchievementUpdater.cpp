/*
 * Stores reported progress, finds the target in the manager's static lists, and then either shows
 * the unlock pop-up directly or queues a progress entry. StartShowNotification sets `playing` and
 * starts a routine, which after a short wait passes the oldest entry to CallToUpdateNotification
 * to be removed and shown. `playing` stays set past that point, so reports arriving meanwhile only
 * join the queue.
 */
#include "rewards/AchievementUpdater.h"

#include <algorithm>

#include "core/KPL_GameData.h"
#include "core/KPL_GlobalConstant.h"
#include "core/NumberText.h"
#include "platform/GameObject.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchivementUnlockNotification.h"

namespace town {

TOWN_REGISTER(AchievementUpdater)

namespace {

Status CheckPopups(const AchievementUpdater& u) {
    // Only the progress pop-up is tested for number texts; Add writes nothing but descriptionText
    // on the unlock pop-up.
    const AchivementUnlockNotification& progress = *u.achivementUpdateNotification;
    if (!progress.alreadyPoints || !progress.addingPoints)
        return Error{
            "achivementUpdateNotification: the progress pop-up needs alreadyPoints and "
            "addingPoints"};
    return {};
}

}  // namespace

void AchievementUpdater::Describe(ClassBuilder<AchievementUpdater>& c) {
    c.Field("achivementUnlockNotification", &AchievementUpdater::achivementUnlockNotification)
        .Required()
        .Field("achivementUpdateNotification", &AchievementUpdater::achivementUpdateNotification)
        .Required()
        .Field("playing", &AchievementUpdater::playing)
        .State()
        .Field("count", &AchievementUpdater::count)
        .State()
        .Field("data", &AchievementUpdater::data);
    c.Op("StartShowNotification", &AchievementUpdater::StartShowNotification);
    c.Validate(CheckPopups);
}

void AchievementUpdater::Awake() {
    if (Instance && Instance.Get() != this) {
        // A later copy (the next place instanced the template again): the first one keeps
        // the queue, the panel and the button. Switching off first keeps the copy's panel
        // and button from waking before the removal at the end of the frame.
        gameObject()->SetActive(false);
        Destroy(gameObject());
        return;
    }
    Instance = this;
    count = 0;
    playing = false;
    dictionaryToQue.clear();
    DontDestroyOnLoad(gameObject());
}

// A discarded copy is destroyed too; the comparison keeps it from clearing the reference to the
// surviving service.
void AchievementUpdater::OnDestroy() {
    // Only the end of the world removes the registered service; see KPL_GameData.
    if (Instance.Get() == this) Instance = nullptr;
}

void AchievementUpdater::Add(const std::string& name, float progress) {
    KPL_GameData& store = *KPL_GameData::Instance;
    // Keeps the value from before the addition, which the queued entry later shows as the previous
    // progress.
    data = store.GetAchievementProgressData(name);
    store.SetAchievementProgressData(name, data + progress);

    const auto& keys = AchievementManager::achivementKeys;
    auto found = std::find(keys.begin(), keys.end(), name);
    if (found == keys.end()) return;  // no record (yet): the progress stays stored
    // The two lists are index-aligned, so the key's position also selects its target.
    float target = AchievementManager::achivementTargetPrograss[found - keys.begin()];

    // With a target of 100 and reports of 50, the first stores 50 and queues a pop-up; the second
    // stores 100 and unlocks.
    if (store.GetAchievementProgressData(name) >= target) {
        if (store.GetAchievemenIsUnlock(name)) return;  // unlocked before: nothing more
        store.SetAchievemenIsUnlock(name, true);
        achivementUnlockNotification->gameObject()->SetActive(true);
        ++KPL_GlobalConstant::notificationCount;
        achivementUnlockNotification->descriptionText->text = name + " is Unlocked";
        return;
    }
    // Numbers only rise and the map sorts by them, so begin() is the oldest entry.
    dictionaryToQue[++count] = {name, progress, data};
    StartShowNotification();
}

void AchievementUpdater::StartShowNotification() {
    if (dictionaryToQue.empty() || playing) return;
    // Set before the routine waits, so several reports within the delay start just one routine.
    playing = true;
    StartRoutine(callingNotification());
}

Routine AchievementUpdater::callingNotification() {
    co_await WaitForSeconds(0.1);
    if (dictionaryToQue.empty()) {
        // Nothing left to show: become idle, or no later report could show a pop-up.
        playing = false;
        co_return;
    }
    auto oldest = dictionaryToQue.begin();
    // A copy, because CallToUpdateNotification takes the name by reference and erases the map
    // entry before using it. A reference into the map would dangle there.
    QueuedProgress entry = oldest->second;
    CallToUpdateNotification(entry.key, entry.amount, entry.previous, oldest->first);
}

void AchievementUpdater::CallToUpdateNotification(const std::string& name, float progress,
                                                  float preValue, int key) {
    dictionaryToQue.erase(key);
    AchivementUnlockNotification& popup = *achivementUpdateNotification;
    popup.gameObject()->SetActive(true);
    popup.descriptionText->text = name;
    popup.alreadyPoints->text = FloatText(preValue);
    popup.addingPoints->text = "+" + FloatText(progress);
}

// The queue is not among the described fields, so it is added by hand, in arrival order.
Json AchievementUpdater::DumpState() const {
    Json state = Component::DumpState();
    Json queue = Json::array();
    for (const auto& [number, entry] : dictionaryToQue)
        queue.push_back({{"number", number},
                         {"key", entry.key},
                         {"amount", entry.amount},
                         {"previous", entry.previous}});
    state["dictionaryToQue"] = std::move(queue);
    return state;
}

}  // namespace town
