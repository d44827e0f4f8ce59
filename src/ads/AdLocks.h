// What the ad locks share: blocking and freeing the item a lock sits on (the first of the
// parent's Button and BoxCollider2D), the toasts they show, the check that a child's tap
// reaches the lock, and finding the scene's ad entry points when design data did not name
// them.
#pragma once

#include <string_view>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace town {

class GameObject;

namespace adlocks {

inline constexpr std::string_view kNoNetworkToast = "No, Network Available";
inline constexpr std::string_view kNoInternetToast = "Sorry,No Internet Connection";
inline constexpr std::string_view kNoVideoToast = "Sorry,No Video Available";

// Enables (usable) or disables the lock's parent's Button, else its BoxCollider2D.
void SetItemUsable(GameObject& lock, bool usable);
// Frees the item and destroys the lock object.
void Unlock(GameObject& lock);
// Shows or hides `popup` when there is one.
void ShowPopup(GameObject* popup, bool show);
// The device reports some network reachability.
bool Reachable();
void Toast(std::string_view text, bool longDuration = false);

// Warns, once the place has settled (the next frame: popups and loading pictures hide
// themselves as they start), when a tap on the lock's middle or on its inner area would
// reach something else lying over it: a lock that a child cannot open. The warning names
// the lock and what takes the tap. Only a warning: the place still plays.
Routine WarnWhenCovered(Ref<GameObject> lock);

}  // namespace adlocks
}  // namespace town
