// Shows the achievements button in every place but the splash (build index 0).
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class chking : public Component {
    TOWN_COMPONENT(chking, Component)
  public:
    static void Describe(ClassBuilder<chking>& c);

    Ref<GameObject> AB;            // a button whose press shrinks it
    Ref<GameObject> achevmentbtn;  // the achievements button

    void ab_btn();  // AB to half size

    void Update() override;
};

}  // namespace town
