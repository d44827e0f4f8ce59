/*
 * A tap on the heart adds one coin to the saved count, shows the new total and removes the heart.
 */
#include "props/HeartClickedScript.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

namespace town {

TOWN_REGISTER(HeartClickedScript)

void HeartClickedScript::Describe(ClassBuilder<HeartClickedScript>& c) {
    c.Field("HeartBg", &HeartClickedScript::HeartBg).Required("the coin count it updates");
    c.Op("HeartClicked", &HeartClickedScript::HeartClicked);
}

void HeartClickedScript::HeartClicked() {
    Prefs::SetInt(kCoinsKey, Prefs::GetInt(kCoinsKey) + 1);
    // Read back from the preferences, so the text shows the stored count.
    HeartBg->text = std::to_string(Prefs::GetInt(kCoinsKey));
    Destroy(gameObject());
}

}  // namespace town
