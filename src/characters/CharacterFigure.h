// Small steps shared by the standing and the sitting character: which figure shows, how
// the body is stopped, and where a character stands in its row of the character panel.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace town::figure {

// Child 0 is the standing figure, child 1 the sitting figure.
void Show(GameObject* character, bool sitting);
// Gravity off and velocity zero, when the character has a body.
void Stop(GameObject* character);
// Switches the trigger flag of the box collider on `o` itself.
void SetTrigger(GameObject* o, bool trigger);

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
