// A picture that changes on each tap (Clicked). With a list it steps through the list, entry
// 0 first, and starts again after the last; each step clicks, or on the object named
// "Numbers" says the entry's number (1 for entry 0). Without a list it flips between Image1
// and Image2, with the umbrella sound on the three umbrellas. Two more operations are for
// controls: get counts toward the "frame" achievement, FillGlass fills the place's cup.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;

class ChangeSpritesOnClick : public Component {
    TOWN_COMPONENT(ChangeSpritesOnClick, Component)
  public:
    static void Describe(ClassBuilder<ChangeSpritesOnClick>& c);

    std::vector<Sprite> ChangeSprites;  // the pictures to step through; may be empty
    Sprite Image1, Image2;              // the pair flipped between when the list is empty
    Ref<Image> MyImage;                 // the object's own image, taken at start
    int tempIndex = 0;                  // the entry the next tap shows

    static constexpr int kUmbrellaSound = 18;
    static constexpr float kFrameProgress = 10;

    void Clicked();
    void get();
    void FillGlass();

    void Start() override;
};

}  // namespace town
