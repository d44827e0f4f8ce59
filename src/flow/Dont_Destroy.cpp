/*
 * Keeps a single overlay through the static `kept`: Start claims it or destroys the newcomer,
 * Update works only for the holder, and OnDestroy gives the claim up.
 */
#include "flow/Dont_Destroy.h"

#include "flow/PlaceNames.h"
#include "platform/Field.h"
#include "platform/GameObject.h"
#include "platform/Places.h"

namespace town {

TOWN_REGISTER(Dont_Destroy)

void Dont_Destroy::Start() {
    if (Dont_Destroy* other = kept.Get(); other && other != this) {
        Destroy(gameObject());
        // Leaves before the claim below, so the copy never replaces the kept overlay.
        return;
    }
    kept = this;
    DontDestroyOnLoad(gameObject());
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    cam = camera ? camera->GetComponent<Camera>() : nullptr;
}

void Dont_Destroy::Update() {
    if (kept.Get() != this) return;  // a copy on its way out
    if (transform()->GetChildCount() == 0)
        throw MissingReference("Dont_Destroy on " + gameObject()->GetPath() +
                               " needs a first child to show");
    // Rechecked every frame, so a place change needs no notification.
    float s = SceneManager::GetActiveSceneBuildIndex() >= kFirstPlayPlaceIndex ? 0.5f : 0.0f;
    transform()->GetChild(0)->SetLocalScale({s, s, 0});
}

void Dont_Destroy::OnDestroy() {
    // A discarded copy also gets here and must not clear the claim of the overlay that stays.
    if (kept.Get() == this) kept = nullptr;
}

Json Dont_Destroy::DumpState() const {
    Json j = Component::DumpState();
    j["cam"] = SaveObjectRef(cam.Get());
    return j;
}

}  // namespace town
