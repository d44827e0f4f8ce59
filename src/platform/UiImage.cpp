/*
 * Sizes an image's rect from its sprite and keeps its fill amount in range. The three public
 * sizing methods end in SetNativeSize, two of them by way of SetNativeSizeUnder, which divides the
 * result by the scale it is given.
 */
#include "platform/UiImage.h"

#include <algorithm>
#include <cmath>

namespace town {

TOWN_REGISTER(Image)

void Image::Describe(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in design data
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget);
    c.Validate([](const Image& i) -> Status {
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(i.fillAmount_ >= 0 && i.fillAmount_ <= 1))
            return Error{"fillAmount: must lie between 0 and 1, got " +
                         std::to_string(i.fillAmount_)};
        return {};
    });
}

void Image::SetNativeSize() {
    if (!sprite) return;
    Transform* t = transform();
    t->isRect = true;
    t->sizeDelta = {static_cast<float>(sprite.data()->width) / kPixelsPerUnit,
                    static_cast<float>(sprite.data()->height) / kPixelsPerUnit};
}

// The sprite's world size counted in a layer of this scale.
void Image::SetNativeSizeUnder(Vec3 scale) {
    if (!sprite || scale.x == 0 || scale.y == 0) return;
    SetNativeSize();
    // SetNativeSize left world units here: a 64 pixel wide sprite gives 0.64, and under a scale of
    // 0.01 that becomes 64. A mirrored layer has a negative scale, hence the absolute value.
    Vec2& size = transform()->sizeDelta;
    size = {size.x / std::abs(scale.x), size.y / std::abs(scale.y)};
}

void Image::SetNativeSizeOnScreen() {
    SetNativeSizeUnder(transform()->GetLossyScale());
}

void Image::SetNativeSizeInParent() {
    Transform* parent = transform()->GetParent();
    SetNativeSizeUnder(parent ? parent->GetLossyScale() : Vec3{1, 1, 1});
}

void Image::SetFillAmount(float f) {
    // std::clamp would hand NaN through, so it becomes 0 first.
    fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

Json Image::DumpState() const {
    Json out = Graphic::DumpState();
    out["fill"] = fillAmount_;
    return out;
}

}  // namespace town
