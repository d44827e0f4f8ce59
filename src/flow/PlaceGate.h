// A place button of the selection that waits for its place: while the registry has no file
// for `sceneIndex` (the place is not built yet), the button on the same object takes no tap
// and its image is tinted `lockedColor`, so the child sees it greyed. Once the place's entry
// in data/places.json names its file, the button works with no change to the selection.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class PlaceGate : public Component {
    TOWN_COMPONENT(PlaceGate, Component)
  public:
    static void Describe(ClassBuilder<PlaceGate>& c);

    int sceneIndex = -1;                                   // the place the button leads to
    Color lockedColor = Color{0.55f, 0.55f, 0.6f, 0.55f};  // tint of a place not built yet

    // Whether the registry holds a built place at `sceneIndex`.
    bool IsOpen() const;

    void Awake() override;
};

}  // namespace town
