/*
 * One pass over the parent's children records both indices, then the pair picks a move to either
 * end or none.
 */
#include "dragging/ChangeChildIndex.h"

namespace town {

TOWN_REGISTER(ChangeChildIndex)

void ChangeChildIndex::ChangeLayer() {
    Transform& siblings = parent->transform;
    const GameObject* theNet = net.Get();
    // An object not found among the children keeps its index from the previous call.
    for (int i = 0; i < siblings.GetChildCount(); ++i) {
        const GameObject* child = siblings.GetChild(i)->gameObject();
        if (child == gameObject()) myLayer = i;
        if (child == theNet) netLayer = i;
    }
    bool toFront = netLayer == 2 || (netLayer == 1 && myLayer == 0);
    bool toBack = netLayer == 0 || (netLayer == 1 && myLayer == 2);
    // The stored indices describe the order before this move.
    if (toFront)
        transform()->SetAsLastSibling();
    else if (toBack)
        transform()->SetAsFirstSibling();
}

}  // namespace town
