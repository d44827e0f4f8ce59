#include "core/KPL_GameData.h"

#include <cmath>

#include "platform/Prefs.h"

namespace town {

TOWN_REGISTER(KPL_GameData)

float KPL_GameData::GetAchievementProgressData(const std::string& name) const {
    // A damaged or hand-edited store may hold NaN or an infinity; counted as no progress, so
    // the achievement can still be reached.
    float progress = Prefs::GetFloat(name, 0.0f);
    return std::isfinite(progress) ? progress : 0.0f;
}

void KPL_GameData::SetAchievementProgressData(const std::string& name, float prograss) {
    Prefs::SetFloat(name, prograss);
}

bool KPL_GameData::GetAchievemenClaim(const std::string& name) const {
    return Prefs::GetInt(name, 0) == 1;
}

void KPL_GameData::SetAchievemenClaim(const std::string& name, bool value) {
    Prefs::SetInt(name, value ? 1 : 0);
}

bool KPL_GameData::GetAchievemenIsUnlock(const std::string& name) const {
    return Prefs::GetInt(name + "unlock", 0) == 1;
}

void KPL_GameData::SetAchievemenIsUnlock(const std::string& name, bool value) {
    Prefs::SetInt(name + "unlock", value ? 1 : 0);
}

void KPL_GameData::Awake() {
    if (!Instance) Instance = this;
    DontDestroyOnLoad(gameObject());
}

void KPL_GameData::OnDestroy() {
    // Only the end of the world destroys a survivor; forgetting it here keeps a stale id
    // from resolving to an unrelated object of the next world (tests build many).
    if (Instance.Get() == this) Instance = nullptr;
}

}  // namespace town
