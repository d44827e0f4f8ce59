// The accessor through which the achievements keep their progress, unlocked and claimed
// flags in the preferences store. Flags are integers, 1 meaning true.
//
//   progress   float under the achievement's key               ("king")
//   unlocked   integer under the key followed by "unlock"       ("kingunlock")
//   claimed    integer under whatever name the caller passes; the achievements pass "is"
//              followed by the achievement's display name        ("isKing of the chair")
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class KPL_GameData : public Component {
    TOWN_COMPONENT(KPL_GameData, Component)
  public:
    static void Describe(ClassBuilder<KPL_GameData>&) {}

    // The first copy created; later copies survive place loads too but stay unregistered.
    static inline Ref<KPL_GameData> Instance;

    float GetAchievementProgressData(const std::string& name) const;
    void SetAchievementProgressData(const std::string& name, float prograss);
    bool GetAchievemenClaim(const std::string& name) const;
    void SetAchievemenClaim(const std::string& name, bool value);
    bool GetAchievemenIsUnlock(const std::string& name) const;
    void SetAchievemenIsUnlock(const std::string& name, bool value);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace town
