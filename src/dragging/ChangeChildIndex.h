// Puts an object in front of or behind the "net" among the children of `parent` (three
// siblings: the net and two others). ChangeLayer reads where both stand and then:
//   net last (index 2)                  -> this object goes last (drawn in front)
//   net in the middle, this one last    -> this object goes first (drawn behind)
//   net in the middle, this one first   -> this object goes last
//   net first (index 0)                 -> this object goes first
// and otherwise nothing. Called by a control or an animation event.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class ChangeChildIndex : public Component {
    TOWN_COMPONENT(ChangeChildIndex, Component)
  public:
    static void Describe(ClassBuilder<ChangeChildIndex>& c) {
        c.Field("parent", &ChangeChildIndex::parent)
            .Required()
            .Field("net", &ChangeChildIndex::net)
            .Required()
            .Field("myLayer", &ChangeChildIndex::myLayer)
            .State()
            .Field("netLayer", &ChangeChildIndex::netLayer)
            .State();
        c.Op("ChangeLayer", &ChangeChildIndex::ChangeLayer);
    }

    Ref<GameObject> parent;
    Ref<GameObject> net;
    int myLayer = 0, netLayer = 0;  // the sibling indices found last

    void ChangeLayer();
};

}  // namespace town
