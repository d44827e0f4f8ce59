/*
 * Swaps the sprite of the object's own Image on a tap and then fits the image to the new sprite's
 * size. Clicked takes one of two paths: a filled list is walked with tempIndex as the memory
 * between taps, while for an empty list the sprite now showing is itself the state. The other two
 * operations leave this image alone and reach out to the achievements and to a cup found in the
 * scene.
 */
#include "props/ChangeSpritesOnClick.h"

#include <string>

#include "core/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "props/CoffeeCups_WaterGlass.h"
#include "rewards/AchievementUpdater.h"

namespace town {

TOWN_REGISTER(ChangeSpritesOnClick)

void ChangeSpritesOnClick::Describe(ClassBuilder<ChangeSpritesOnClick>& c) {
    c.Requires<Image>();
    c.Field("ChangeSprites", &ChangeSpritesOnClick::ChangeSprites)
        .Field("Image1", &ChangeSpritesOnClick::Image1)
        .Field("Image2", &ChangeSpritesOnClick::Image2)
        .Field("MyImage", &ChangeSpritesOnClick::MyImage)
        .State()
        .Field("tempIndex", &ChangeSpritesOnClick::tempIndex)
        .State();
    c.Op("Clicked", &ChangeSpritesOnClick::Clicked)
        .Op("get", &ChangeSpritesOnClick::get)
        .Op("FillGlass", &ChangeSpritesOnClick::FillGlass);
}

void ChangeSpritesOnClick::Start() {
    MyImage = GetComponent<Image>();
}

void ChangeSpritesOnClick::Clicked() {
    // A tap before the picture has started still reaches its own image.
    if (!MyImage) MyImage = GetComponent<Image>();
    Image& image = *MyImage;
    SoundManager* sound = SoundManager::Live();
    const std::string& name = gameObject()->name;
    if (!ChangeSprites.empty()) {
        const int count = static_cast<int>(ChangeSprites.size());
        // An index outside the list restarts at 0 before it is used as a subscript: with 3
        // entries, both 3 and -1 show entry 0.
        if (tempIndex < 0 || tempIndex >= count) tempIndex = 0;
        image.sprite = ChangeSprites[tempIndex];
        image.SetNativeSizeInParent();
        if (sound) {
            if (name == "Numbers")
                sound->NumbersClicked(tempIndex + 1);
            else
                sound->playClick();
        }
        // With 3 entries the index runs 0, 1, 2, 0. It moves on after the sound, which must name
        // the entry just shown.
        tempIndex = tempIndex < count - 1 ? tempIndex + 1 : 0;
        return;
    }
    // A sprite that is neither of the pair goes to Image1 first.
    image.sprite = image.sprite == Image1 ? Image2 : Image1;
    image.SetNativeSizeInParent();
    if (sound && (name == "Umberalla1" || name == "Umberalla2" || name == "Umberalla3"))
        sound->PlayObjectsSounds(kUmbrellaSound);
}

void ChangeSpritesOnClick::get() {
    if (AchievementUpdater* a = AchievementUpdater::Instance.Get()) a->Add("frame", kFrameProgress);
}

void ChangeSpritesOnClick::FillGlass() {
    if (auto* cup = FindObjectOfType<CoffeeCups_WaterGlass>())
        cup->ChangeSprite(CoffeeCups_WaterGlass::kFull);
}

}  // namespace town
