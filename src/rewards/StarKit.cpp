/*
 * Wraps lookup, scaling, button switching and sound playing for the star and gift box code. A
 * lookup by name reports an absent object with a logged error and a null result, whereas a missing
 * Button or AudioSource on a found object throws MissingReference.
 */
#include "rewards/StarKit.h"

#include <string>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace town::starkit {

std::vector<Ref<GameObject>> Tagged(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) out.emplace_back(o);
    return out;
}

GameObject* FindNamed(std::string_view name, std::string_view who) {
    GameObject* o = GameObject::Find(name);
    if (!o)
        Log::Error(std::string(who) + ": the place has no object named \"" + std::string(name) +
                   "\"");
    return o;
}

void SetScale(GameObject& o, float s) {
    Vec3 old = o.transform.GetLocalScale();
    o.transform.SetLocalScale({s, s, old.z});
}

void SetButtonEnabled(GameObject& o, bool on) {
    auto* button = o.GetComponent<Button>();
    if (!button) throw MissingReference("no Button on " + o.GetPath());
    button->SetEnabled(on);
}

void PlaySource(GameObject& o) {
    auto* source = o.GetComponent<AudioSource>();
    if (!source) throw MissingReference("no AudioSource on " + o.GetPath());
    source->Play();
}

// A missing object is tolerated here: FindNamed has logged it and the sound is skipped, but an
// object lacking its AudioSource still throws through PlaySource.
void PlaySourceOf(std::string_view name, std::string_view who) {
    if (GameObject* o = FindNamed(name, who)) PlaySource(*o);
}

}  // namespace town::starkit
