// Small props of the rest and bath rooms:
// - TowelCollider, the towel rail's trigger: the washroom's loose towel (named "Towel")
//   carried onto it hangs there again and goes back to where it lay, hidden, for the next
//   tap on the rail to take out.
// - CabinetLeftCollider, a cupboard shelf: anything with a 2D body but a character that
//   lands on it is kept there, lying still.
// - TissueController, a tissue box: a tap gives a tissue, five a visit, with the box's sound.
// - MudController: mud that shows 3 s after a control calls for it.
// - LeaveController: a marker without fields or behaviour.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class TowelCollider : public Component {
    TOWN_COMPONENT(TowelCollider, Component)
  public:
    static void Describe(ClassBuilder<TowelCollider>& c);

    static constexpr const char* kTowelName = "Towel";

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

  private:
    // Where the washroom's towel lay when the place opened.
    Ref<GameObject> homeParent_;
    Vec3 homePosition_, homeScale_{1, 1, 1};
};

class CabinetLeftCollider : public Component {
    TOWN_COMPONENT(CabinetLeftCollider, Component)
  public:
    static void Describe(ClassBuilder<CabinetLeftCollider>&) {}

    static constexpr int kShelfSibling = 4;

    void OnCollisionEnter2D(Collider2D* other) override;
};

class TissueController : public Component {
    TOWN_COMPONENT(TissueController, Component)
  public:
    static void Describe(ClassBuilder<TissueController>& c);

    Ref<GameObject> TissueTemplate;  // the tissue to copy
    Ref<GameObject> TissueMask;      // tissues come out below its origin
    Ref<GameObject> _tempTissue;
    int count = 0;  // tissues given this visit

    static constexpr int kCap = 5;
    static constexpr Vec3 kOutlet{0, -118, 0};

    void TissueBoxClicked();  // the box's control
};

class MudController : public Component {
    TOWN_COMPONENT(MudController, Component)
  public:
    static void Describe(ClassBuilder<MudController>& c);

    static constexpr float kDelay = 3;

    void enabledMud();
    void MudOn();
};

class LeaveController : public Component {
    TOWN_COMPONENT(LeaveController, Component)
  public:
    static void Describe(ClassBuilder<LeaveController>&) {}
};

}  // namespace town
