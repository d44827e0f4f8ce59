// The achievements panel: holds every achievement record, fills one prepared row per record
// each time the panel is shown, and builds (on its first fill) the lookup by which reported
// progress finds its target.
//
// The lookup lists belong to the type and last for the run: a key reported before any
// manager has filled gets its progress stored but can neither unlock nor show a pop-up.
// That is why the panel is built active in design data with `startHidden` set: its first
// fill happens as its place loads, and the panel then hides itself until it is opened.
#pragma once

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "rewards/Achievement.h"

namespace town {

class AchievementItem;

class AchievementManager : public Component {
    TOWN_COMPONENT(AchievementManager, Component)
  public:
    static void Describe(ClassBuilder<AchievementManager>& c);

    // Design data.
    std::vector<Achievement> Achievements;          // in row order
    std::vector<Ref<GameObject>> achievementsRows;  // row i shows Achievements[i]
    Ref<GameObject> achivementContainer;            // optional parent of the rows
    bool startHidden = false;  // hide the panel right after the fill it makes as it loads
    // Carried by the panel; nothing fills or plays them (there is no balance of points).
    Ref<Text> money;
    Ref<Text> Gold;
    AudioClip EarnedSound;

    // Working state.
    std::vector<Ref<GameObject>> AchivementObjGenrated;  // rows shown by the last fill
    bool getAllTargetProcess = false;                    // this manager's first fill is done
    Ref<AchievementItem> itemInfo;                       // the row being filled

    // Targets and keys in record order, index-aligned; the first match of a key counts.
    static inline std::vector<float> achivementTargetPrograss;
    static inline std::vector<std::string> achivementKeys;

    void InitaiteAchivement();  // fill the panel
    void DestroyAll();          // hide the rows of the last fill and forget them
    void Close();               // hide the panel (its close control)
    void Open();                // show the panel, which fills it (the achievements button)

    void OnEnable() override;

  private:
    bool hiddenAtLoad_ = false;
};

}  // namespace town
