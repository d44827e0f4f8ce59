// Lets an eaten item remove itself or turn into rubbish for a bin; called by animation events
// at the end of eating.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class DestroyEatable : public Component {
    TOWN_COMPONENT(DestroyEatable, Component)
  public:
    static void Describe(ClassBuilder<DestroyEatable>& c) {
        c.Op("End", &DestroyEatable::End).Op("ChangeFriesTag", &DestroyEatable::ChangeFriesTag);
    }

    static constexpr const char* kBinTag = "BinItem";

    // Destroys this object (at the end of the frame).
    void End();
    // Tags this object "BinItem", so that a bin takes it.
    void ChangeFriesTag();
};

}  // namespace town
