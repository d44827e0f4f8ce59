// Small steps shared by the stars and the gift box: objects found by name or tag, scales in
// the plane, their buttons switched, and the audio source of a named object played.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Ref.h"

namespace town {

class GameObject;

namespace starkit {

// The star bar's slots and the collectable stars, found by these tags in hierarchy order.
constexpr std::string_view kSlotTag = "chk_pos";
constexpr std::string_view kStarTag = "star";
constexpr std::string_view kGiftBoxTag = "gift_box";
constexpr std::string_view kFlyingStarTag = "flying_star";
constexpr float kStarScale = 1.4f;

// The active objects with this tag, in hierarchy order.
std::vector<Ref<GameObject>> Tagged(std::string_view tag);
// The active object of that name; logs an error naming `who` when there is none.
GameObject* FindNamed(std::string_view name, std::string_view who);

// Sets the local x and y scale alike, keeping z.
void SetScale(GameObject& o, float s);
// Enables or disables the object's button; an object without one is a design fault.
void SetButtonEnabled(GameObject& o, bool on);
// Plays the object's audio source; an object without one is a design fault.
void PlaySource(GameObject& o);
// Plays the audio source on the object of that name, if the place has one.
void PlaySourceOf(std::string_view name, std::string_view who);

}  // namespace starkit
}  // namespace town
