#include "props/CoffeeCups_WaterGlass.h"

#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(CoffeeCups_WaterGlass)

void CoffeeCups_WaterGlass::Describe(ClassBuilder<CoffeeCups_WaterGlass>& c) {
    c.Requires<Image>();
    c.Field("empty", &CoffeeCups_WaterGlass::empty)
        .Required()
        .Field("full", &CoffeeCups_WaterGlass::full)
        .Required()
        .Field("myImage", &CoffeeCups_WaterGlass::myImage)
        .State();
    c.Op("ChangeSprite", &CoffeeCups_WaterGlass::ChangeSprite);
}

void CoffeeCups_WaterGlass::Start() {
    myImage = GetComponent<Image>();
}

void CoffeeCups_WaterGlass::ChangeSprite(int index) {
    // A call before the cup has started still reaches its own image.
    if (!myImage) myImage = GetComponent<Image>();
    if (index == kFull)
        myImage->sprite = full;
    else if (index == kEmpty)
        myImage->sprite = empty;
    // The cups lie in the pixel layer: sized in world units they would shrink to a dot.
    myImage->SetNativeSizeInParent();
}

}  // namespace town
