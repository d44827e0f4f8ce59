// Makes a copy of a template object at a spot: Generate() puts the copy under
// `posWhereToGenerate`, at its origin, and keeps it in `tempObject`. Called by a control.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class GenerateObject : public Component {
    TOWN_COMPONENT(GenerateObject, Component)
  public:
    static void Describe(ClassBuilder<GenerateObject>& c) {
        c.Field("objectToGenerate", &GenerateObject::objectToGenerate)
            .Required()
            .Field("posWhereToGenerate", &GenerateObject::posWhereToGenerate)
            .Required()
            .Field("tempObject", &GenerateObject::tempObject)
            .State();
        c.Op("Generate", &GenerateObject::Generate);
    }

    Ref<GameObject> objectToGenerate;
    Ref<GameObject> posWhereToGenerate;
    Ref<GameObject> tempObject;  // the last copy

    void Generate();
};

}  // namespace town
