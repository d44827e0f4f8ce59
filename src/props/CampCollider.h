// A flat tent of the forest's tent game, on the object named "Flat". It keeps the strokes
// the air pump has given this tent and the tent's peg. Its sibling named "Final" is the
// standing tent, whose local y scale grows with each stroke (AirPumpController.h).
//
// Design data: the object is named "Flat" and carries a box collider (a trigger the pump's
// nozzle enters); the parent has a child "Final" whose y scale starts below kHighestStart,
// so that the fifth stroke still finds the tent below its full height; `Nail` is hidden.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class CampCollider : public Component {
    TOWN_COMPONENT(CampCollider, Component)
  public:
    static void Describe(ClassBuilder<CampCollider>& c);

    int airInhealerNumber = 0;  // strokes given to this tent; 5 once it stands
    Ref<GameObject> Nail;       // the tent's peg, shown when the tent is up

    static constexpr const char* kFlatName = "Flat";
    static constexpr const char* kFinalName = "Final";
    // The standing tent's start height must leave four strokes below the full height.
    static constexpr float kHighestStart = 0.107f;

    // The standing tent beside this flat one, or nullptr.
    GameObject* Final() const;
};

}  // namespace town
