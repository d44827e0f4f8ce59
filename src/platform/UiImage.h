// An image of the interface: a sprite stretched over its object's rect, tinted by the
// Graphic colour. A filled image shows only `fillAmount` of itself (progress bars), from the
// left (horizontal) or from the bottom (vertical).
#pragma once

#include "platform/Assets.h"
#include "platform/Field.h"
#include "platform/Graphic.h"

namespace town {

enum class ImageType { Simple, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr const char* kTypeName = "ImageType";
    static constexpr const char* names[] = {"Simple", "Filled"};
};

enum class FillMethod { Horizontal, Vertical };
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* kTypeName = "FillMethod";
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};

class Image : public Graphic {
    TOWN_COMPONENT(Image, Graphic)
  public:
    static void Describe(ClassBuilder<Image>& c);

    // Sprite pixels per world unit, for the native size.
    static constexpr float kPixelsPerUnit = 100;

    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    // Whether the image catches taps: a catching image drawn above a button that it is not
    // part of keeps the tap from reaching that button (panels over the menu).
    bool raycastTarget = true;

    // Sizes the rect to the sprite's pixels at kPixelsPerUnit; nothing happens without one.
    void SetNativeSize();
    // Sizes the rect so that the sprite shows at its own resolution on screen
    // (kPixelsPerUnit pixels a world unit) in whatever layer the image lies: in a layer laid
    // out in pixels (scale 0.01) the rect becomes the sprite's pixels. Nothing happens
    // without a sprite or with a zero scale.
    void SetNativeSizeOnScreen();
    // Sizes the rect to the sprite's pixels as the image's parent counts them: under a layer
    // laid out in pixels (scale 0.01) the rect becomes the sprite's pixels, and the image's
    // own scale still applies on top. Nothing happens without a sprite or with a zero scale.
    void SetNativeSizeInParent();

    // The shown part of a filled image, 0..1. Writes are clamped, so a bar that is topped up
    // step by step ends at exactly 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

    Json DumpState() const override;  // adds "fill"

  private:
    void SetNativeSizeUnder(Vec3 scale);
    float fillAmount_ = 1;
};

}  // namespace town
