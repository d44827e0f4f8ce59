/*
 * Sets the achievements button's visibility again on every frame from the active place's build
 * index, while a separate press handler shrinks AB in the plane and keeps its z scale.
 */
#include "rewards/chking.h"

#include "platform/GameObject.h"
#include "platform/Places.h"

namespace town {

TOWN_REGISTER(chking)

void chking::Describe(ClassBuilder<chking>& c) {
    c.Field("AB", &chking::AB).Field("achevmentbtn", &chking::achevmentbtn);
    c.Op("ab_btn", &chking::ab_btn);
}

void chking::Update() {
    // Place 0 is the splash: no achievements button there.
    achevmentbtn->SetActive(SceneManager::GetActiveSceneBuildIndex() > 0);
}

void chking::ab_btn() {
    Vec3 s = AB->transform.GetLocalScale();
    AB->transform.SetLocalScale({0.5f, 0.5f, s.z});
}

}  // namespace town
