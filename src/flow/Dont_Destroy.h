// The overlay that stays over every place: its object survives place changes, and its first
// child shows at half size in the play places (build index 3 and above) and is hidden on the
// splash, the main menu and the selection. One overlay serves the run: a copy that starts
// while another is kept (the splash loaded again) removes its own object.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Dont_Destroy : public Component {
    TOWN_COMPONENT(Dont_Destroy, Component)
  public:
    // The camera tagged "MainCamera" when the overlay started (absent when there was none).
    // Canvases draw with the main camera of whichever place is active, so the overlay needs
    // nothing more to follow place changes.
    Ref<Camera> cam;

    // The overlay kept across place changes.
    static inline Ref<Dont_Destroy> kept;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    Json DumpState() const override;
};

}  // namespace town
