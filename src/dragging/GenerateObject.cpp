/*
 * Copies the template under the spot; each call replaces `tempObject` but leaves earlier copies in
 * place.
 */
#include "dragging/GenerateObject.h"

namespace town {

TOWN_REGISTER(GenerateObject)

void GenerateObject::Generate() {
    Transform* spot = &posWhereToGenerate->transform;
    GameObject* original = objectToGenerate.Get();
    if (!original) ThrowMissing("GameObject", "objectToGenerate");
    GameObject* copy = Instantiate(original, spot);
    // Clears any offset the template itself carried.
    copy->transform.SetLocalPosition({0, 0, 0});
    tempObject = copy;
}

}  // namespace town
