/*
 * Locks a selection button whose place cannot be entered yet. Awake asks IsOpen once and, if the
 * answer is no, disables and tints the button; nothing here checks again later.
 */
#include "flow/PlaceGate.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Places.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(PlaceGate)

void PlaceGate::Describe(ClassBuilder<PlaceGate>& c) {
    c.Field("sceneIndex", &PlaceGate::sceneIndex).Field("lockedColor", &PlaceGate::lockedColor);
    c.Validate([](const PlaceGate& g) -> Status {
        if (!g.GetComponent<Button>())
            return Error{"needs a Button on its object (the place's tap)"};
        // The default of -1 fails here, so a forgotten index is caught.
        if (g.sceneIndex < 0) return Error{"sceneIndex must name a place's build index"};
        return {};
    });
}

bool PlaceGate::IsOpen() const {
    const PlaceInfo* place = World::Current().places().Find(sceneIndex);
    // False both for an unknown index and for a known place that is not built.
    return place && place->built();
}

void PlaceGate::Awake() {
    if (IsOpen()) return;
    // Only an unknown index is logged as an error; an unbuilt place is an expected state.
    if (!World::Current().places().Find(sceneIndex))
        Log::Error("PlaceGate on " + gameObject()->GetPath() + ": no place at build index " +
                   std::to_string(sceneIndex));
    GetComponent<Button>()->SetInteractable(false);
    if (auto* image = GetComponent<Image>()) image->color = lockedColor;
}

}  // namespace town
