// The sleeping game of a place: a character dropped on one of the two beds ("Bed1",
// "Bed2") or on an unrolled sleeping mat ("Zeppa1" to "Zeppa3") disappears, and a sleeping
// head (with a blanket on a mat) shows there; a tap on the head wakes the character where it
// lay. The sitting character's bed rule calls BedTrigger and then disables the drop zone and
// hides itself; a mat with a sleeper cannot be rolled up until the sleeper wakes.
//
// One per place; the first registers itself in `_instance`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class BoxCollider2D;
class Image;

class BedCollider : public Component {
    TOWN_COMPONENT(BedCollider, Component)
  public:
    static void Describe(ClassBuilder<BedCollider>& c);

    static inline Ref<BedCollider> _instance;

    // Design data: the drop zones (each mat's with the roll-up button on its object), the
    // blankets over mats 1 to 3, the heads of bed 1, bed 2, mat 1, mat 2, mat 3, the ten head
    // pictures (kHeadNames) and the characters that can be woken.
    Ref<BoxCollider2D> Bed1, Bed2, mat1, mat2, mat3;
    Ref<GameObject> Blanket, Blanket2, Blanket3;
    Ref<Image> SleepingHead, SleepingHead2, SleepingHead3, SleepingHead4, SleepingHead5;
    std::vector<Sprite> Heads;
    std::vector<Ref<GameObject>> Characters;

    // Set by the code: who sleeps in each place, and the place used last (1 to 5).
    std::string SleepingCharName, SleepingCharName2, SleepingCharName3, SleepingCharName4,
        SleepingCharName5;
    int _bednumber = 0;

    // The names of the sleeping places, in place-number order (1 to 5).
    static constexpr std::string_view kPlaceNames[] = {"Bed1", "Bed2", "Zeppa1", "Zeppa2",
                                                       "Zeppa3"};
    // The place number of a sleeping place's name, or 0.
    static int PlaceNumber(std::string_view name);
    // The characters with a sleeping head, in the order of `Heads`.
    static constexpr std::string_view kHeadNames[] = {
        "BabyBoy1",  "BabyBoy2",  "BabyBoy3",  "BabyBoy4",  "BabyBoy5",
        "BabyGirl5", "BabyGirl4", "BabyGirl3", "BabyGirl2", "BabyGirl1"};
    // The index into `Heads` of a character's name, or -1.
    static int HeadIndex(std::string_view name);

    // Whether the place of that name takes a sleeper now: a bed always, a mat only while it
    // is unrolled. False for any other name.
    bool Takes(std::string_view place) const;

    void BedTrigger(std::string obj, std::string BedNumber);
    void HeadCLicked(int type);
    void ChangeHeadSprites(int num, int Bed);
    void ActivateCharacter(std::string name);

    void Awake() override;

  private:
    Image& HeadOf(int place) const;
    BoxCollider2D& ZoneOf(int place) const;
    std::string& SleeperOf(int place);
    GameObject* BlanketOf(int place) const;  // none for the beds
};

}  // namespace town
