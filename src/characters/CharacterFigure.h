// Small steps shared by the standing and the sitting character: which figure shows, how
// the body is stopped, and where a character stands in its row of the character panel.
#pragma once

#include <string>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace town {
class Component;
class Image;
class DragAndDropTarvo;
}  // namespace town

namespace town::figure {

// Child 0 is the standing figure, child 1 the sitting figure.
void Show(GameObject* character, bool sitting);
// Gravity off and velocity zero, when the object has a body.
void Stop(GameObject* character);
// Switches the trigger flag of the box collider on `o` itself.
void SetTrigger(GameObject* o, bool trigger);
// Switches the trigger flag of every box collider of the character and its figures; the
// face stays a trigger whatever `trigger` says.
void SetTriggers(GameObject* character, bool trigger);
// The blink: shows (or hides) the closed-eye images of both figures; either may be unset.
void ShowClosedEyes(Image* standing, Image* sitting, bool closed);
// Blink timing shared by both characters: eyes open this long, then closed this long.
constexpr float kEyesOpen = 1.0f;
constexpr float kEyesClosed = 0.4f;
// One step of the blink of `character` (which has the operations "OpenEyes" and
// "CloseEyes"): shows the eyes open or closed and asks for the next step in time.
void Blink(Component& character, Image* standing, Image* sitting, bool closed);
// At start a character finds the drag controller (by type) that may carry it.
void FindDragController(Ref<DragAndDropTarvo>& drag);
// Whether the drag controller is carrying `character` right now.
bool IsCarried(const DragAndDropTarvo* drag, const GameObject* character);
// Shows `item` in both hands at its own size. `showObjects` switches the pickers' objects
// on; otherwise the pickers' images are enabled.
void ShowHeldItem(Image* sitPicker, Image* standPicker, const Sprite& item, bool showObjects);

// A row of the character panel: the group's name, x drawn from [xMin, xMaxExclusive), y.
struct PanelRow {
    const char* group;
    int xMin, xMaxExclusive;
    float y;
};
// Puts a character carried into the panel trigger `panel` under the panel's group and, for
// a known group, at a random spot of its row, standing. Returns whether the group was known.
bool PlaceInRow(GameObject* character, GameObject* panel, const PanelRow* rows, int rowCount);

}  // namespace town::figure
