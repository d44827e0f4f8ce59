// A cup or glass that shows either its `full` or its `empty` picture: the coffee machine and
// the glass filler fill it (1), a character drinking from it empties it (2).
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;

class CoffeeCups_WaterGlass : public Component {
    TOWN_COMPONENT(CoffeeCups_WaterGlass, Component)
  public:
    static void Describe(ClassBuilder<CoffeeCups_WaterGlass>& c);

    Sprite empty, full;
    Ref<Image> myImage;  // the image on the cup's own object, taken at start

    static constexpr int kFull = 1;
    static constexpr int kEmpty = 2;

    // 1 shows `full`, 2 shows `empty`, any other value keeps the picture; the image then
    // takes its picture's native size.
    void ChangeSprite(int index);

    void Start() override;
};

}  // namespace town
