// A sleeping mat ("Zeppa1", "Zeppa2", "Zeppa3"): the rolled mat of its colour ("Green",
// "Red", "Purple", tagged "MatRoller") carried onto its spot unrolls it; a tap on the mat
// rolls it up again, and the roll lies at the mat's spot. Only an unrolled mat takes a
// sleeper (BedCollider).
//
// Design data on the mat's object: an image (transparent until the first unrolling), a
// trigger box collider tagged "Bed" (the drop zone), a button calling SleepingMatClicked
// with the mat's number and an animation (the unrolling).
#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class SleepingMatCollider : public Component {
    TOWN_COMPONENT(SleepingMatCollider, Component)
  public:
    static void Describe(ClassBuilder<SleepingMatCollider>& c);

    // The roll unrolled here, one field per colour.
    Ref<GameObject> greemMat, RedMat, PurpleMat;

    // The roll's name that belongs to a mat's name, or empty.
    static std::string_view RollFor(std::string_view mat);
    // Whether the mat lies unrolled: its picture shows.
    bool IsUnrolled() const;

    void SleepingMatClicked(int num);

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

  private:
    Ref<GameObject>* RollField(std::string_view mat);
    Ref<GameObject> rolledUp_;  // the roll just shown here: ignored until it has left
};

}  // namespace town
