// One slot of a toy train: the engine slot ("Enginr") or a wagon slot ("Boggi1" to
// "Boggi3"). A toy engine (tag "Engine") or a box (tag "TrainBox") let onto a slot that
// takes it fills the slot with that piece's picture, and the piece goes to its own spot and
// stays there. Any wagon slot takes any box; every other pairing is ignored.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class TrainColliderController : public Component {
    TOWN_COMPONENT(TrainColliderController, Component)
  public:
    static void Describe(ClassBuilder<TrainColliderController>& c);

    std::vector<Sprite> Engine;   // slot pictures of the engines (0 to 2 used)
    std::vector<Sprite> Boxes;    // slot pictures of the boxes (0, 3, 4, 5 and 6 used)
    std::vector<Vec2> positions;  // the pieces' spots (0 to 8 used)

    // What a slot does with a piece: which picture it shows and where the piece goes.
    struct Fit {
        const Sprite* picture = nullptr;
        Vec2 spot;
    };
    // The fit of the piece (tag, name) in the slot named `slot`; no picture when it does
    // not fit.
    Fit FitOf(std::string_view slot, std::string_view tag, std::string_view piece) const;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace town
