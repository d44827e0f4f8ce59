/*
 * Checks the achievement records against their rows at load, then refills the rows from stored
 * progress each time the panel is enabled. A manager's first fill does two extra things: it
 * appends targets and keys to the static lists that AchievementUpdater::Add searches, and it adds
 * finished, unclaimed records to the shared badge count. Open and Close merely switch the object,
 * and the fill follows from OnEnable. The fill indexes rows and uses their AchievementItem
 * untested, relying on the load check.
 */
#include "rewards/AchievementManager.h"

#include <set>

#include "core/KPL_GameData.h"
#include "core/KPL_GlobalConstant.h"
#include "core/NumberText.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "rewards/AchievementItem.h"

namespace town {

TOWN_REGISTER(AchievementManager)

namespace {

std::string Label(const std::vector<Achievement>& records, size_t i) {
    return "Achievements[" + std::to_string(i) + "] (\"" + records[i].Key + "\")";
}

// A record the panel cannot draw or a report cannot reach is refused at load.
Status CheckPanel(const AchievementManager& m) {
    const auto& records = m.Achievements;
    std::set<std::string> keys;
    for (size_t i = 0; i < records.size(); ++i) {
        const Achievement& a = records[i];
        // Tested before the rest because the later messages quote the key through Label.
        if (a.Key.empty()) return Error{"Achievements[" + std::to_string(i) + "] has no Key"};
        // insert reports false for a key already present. Add stops at the first match, so a
        // second record with that key would never have its own target used.
        if (!keys.insert(a.Key).second)
            return Error{Label(records, i) + ": another record already has this Key"};
        // The progress bar divides by the target.
        if (!(a.TargetProgress > 0))
            return Error{Label(records, i) + ": TargetProgress must be above 0, got " +
                         FloatText(a.TargetProgress)};
        // Spare rows are accepted; a record without a row is not, since the fill takes row i for
        // record i.
        if (i >= m.achievementsRows.size())
            return Error{Label(records, i) + " has no row: achievementsRows holds " +
                         std::to_string(m.achievementsRows.size()) + " for " +
                         std::to_string(records.size()) + " records"};
        GameObject* row = m.achievementsRows[i].Get();
        if (!row)
            return Error{Label(records, i) + ": achievementsRows[" + std::to_string(i) +
                         "] is not set"};
        if (!row->GetComponent<AchievementItem>())
            return Error{Label(records, i) + ": the row " + row->name + " has no AchievementItem"};
    }
    return {};
}

}  // namespace

void AchievementManager::Describe(ClassBuilder<AchievementManager>& c) {
    c.Field("Achievements", &AchievementManager::Achievements)
        .Field("achievementsRows", &AchievementManager::achievementsRows)
        .Field("achivementContainer", &AchievementManager::achivementContainer)
        .Field("startHidden", &AchievementManager::startHidden)
        .Field("money", &AchievementManager::money)
        .Field("Gold", &AchievementManager::Gold)
        .Field("EarnedSound", &AchievementManager::EarnedSound)
        .Field("AchivementObjGenrated", &AchievementManager::AchivementObjGenrated)
        .Field("getAllTargetProcess", &AchievementManager::getAllTargetProcess)
        .Field("itemInfo", &AchievementManager::itemInfo);
    c.Op("InitaiteAchivement", &AchievementManager::InitaiteAchivement)
        .Op("DestroyAll", &AchievementManager::DestroyAll)
        .Op("Close", &AchievementManager::Close)
        .Op("Open", &AchievementManager::Open);
    c.Validate(CheckPanel);
}

void AchievementManager::OnEnable() {
    // The fill comes before the hiding, so a panel that starts hidden has still registered its
    // keys and counted its waiting claims.
    InitaiteAchivement();
    if (startHidden && !hiddenAtLoad_) {
        // Hides once per manager: the OnEnable that follows Open finds this set and leaves the
        // panel visible.
        hiddenAtLoad_ = true;
        Close();
    }
}

void AchievementManager::DestroyAll() {
    // The fill adds rows in index order, so the length of this list tells how many leading entries
    // of achievementsRows to hide. An empty list hides nothing.
    for (size_t j = 0; j < AchivementObjGenrated.size(); ++j) achievementsRows[j]->SetActive(false);
    AchivementObjGenrated.clear();
}

void AchievementManager::InitaiteAchivement() {
    DestroyAll();
    KPL_GameData& store = *KPL_GameData::Instance;
    for (size_t i = 0; i < Achievements.size(); ++i) {
        const Achievement& a = Achievements[i];
        // Refills skip this, or each opening would append every record again. Both lists grow
        // together, which keeps a key and its target at the same index.
        if (!getAllTargetProcess) {
            achivementTargetPrograss.push_back(a.TargetProgress);
            achivementKeys.push_back(a.Key);
        }
        GameObject* row = achievementsRows[i].operator->();
        row->SetActive(true);
        AchivementObjGenrated.push_back(row);
        itemInfo = row->GetComponent<AchievementItem>();
        AchievementItem& item = *itemInfo;

        item.name->text = a.Name;
        item.key = a.Key;
        item.Description->text = a.Description;
        item.targetP = a.TargetProgress;
        item.currentp = store.GetAchievementProgressData(a.Key);
        // Needs `key` and `targetP` set first: it reads the progress by key and divides by the
        // target. A stored 30 with a target of 40 fills 0.75 of the bar.
        item.SetProgressBar();

        float progress = store.GetAchievementProgressData(a.Key);
        if (progress >= a.TargetProgress) {
            item.image->sprite = a.IconComplete;
            // ClaimBtn builds the same flag key from the row's title text, so the title must stay
            // equal to Name. Renaming an achievement makes an earlier claim unfindable.
            if (store.GetAchievemenClaim("is" + a.Name)) {
                item.claimedImage->SetActive(true);
            } else {
                // Finished in an earlier run and waiting for its claim: counted once.
                if (!getAllTargetProcess) ++KPL_GlobalConstant::notificationCount;
                item.claimBtn->SetActive(true);
            }
            item.rewardImage->SetActive(false);
            item.curentProgress->text = FloatText(a.TargetProgress);  // stops at the target
        } else {
            item.rewardImage->SetActive(true);
            item.image->sprite = a.IconIncomplete;
            item.curentProgress->text = FloatText(progress);
        }
        item.target->text = FloatText(a.TargetProgress);
        item.rewardText->text = IntText(a.RewardPoints);
        if (achivementContainer) row->transform.SetParent(&achivementContainer->transform, false);
    }
    // Set after the loop, so that every record of the first fill passes both guards above.
    getAllTargetProcess = true;
}

// The rows stay listed while the panel is hidden; the next fill clears them through DestroyAll.
void AchievementManager::Close() {
    gameObject()->SetActive(false);
}

void AchievementManager::Open() {
    gameObject()->SetActive(true);
}

}  // namespace town
