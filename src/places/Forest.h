// The forest's controller: it answers taps on the grill's food, the balloons, the rolled
// tents, the monkey and the swing, each bound to one prop's button in the place's design
// data (with the index of the item, balloon or tent where it takes one). When it starts it
// hides the banner advertisement.
//
// A food item on the grill cooks at a tap and can then be carried and fed (grill on tap,
// PropPatterns.h). A rolled tent unrolls into a flat one and the air pump comes to rest
// beside the tents; the pump and the hammer do the rest (AirPumpController.h,
// HammerController.h), and the pump calls MoveAirpumpOut once a tent stands. Balloons fly
// and the monkey plays at every tap; the swing starts and stops.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class Image;

class Forest : public Component {
    TOWN_COMPONENT(Forest, Component)
  public:
    static void Describe(ClassBuilder<Forest>& c);

    // A food item on the grill: its image (with a button and a switched-off box collider on
    // its object) and its cooked picture.
    struct GridItems {
        Ref<Image> myImage;
        Sprite bakedSprite;
        static void Describe(RecordBuilder<GridItems>& r) {
            r.Field("myImage", &GridItems::myImage)
                .Required()
                .Field("bakedSprite", &GridItems::bakedSprite)
                .Required();
        }
    };

    // A tent: rolled up, laid flat, and standing (`final`, which the air pump raises).
    struct CampingItems {
        Ref<GameObject> roller;
        Ref<GameObject> flat;
        Ref<GameObject> final;
        static void Describe(RecordBuilder<CampingItems>& r) {
            r.Field("roller", &CampingItems::roller)
                .Required()
                .Field("flat", &CampingItems::flat)
                .Required()
                .Field("final", &CampingItems::final);
        }
    };

    // Design data.
    std::vector<GridItems> bakingItems;
    std::vector<CampingItems> camp;
    std::vector<Ref<Animation>> balloons;  // the balloons' flights
    Ref<GameObject> airPump;               // carries a Rigidbody2D
    Ref<Animation> monkey;                 // an audio source on its object carries its sound
    Ref<Animation> swing;                  // likewise

    static constexpr int kTentSound = 35;
    static constexpr const char* kBalloonAchievement = "baloon";
    static constexpr float kBalloonProgress = 10;
    static constexpr const char* kSwingAchievement = "swings";
    static constexpr float kSwingProgress = 50;
    // The pump's local spots: beside the tents, and aside once a tent stands.
    static constexpr float kPumpX = 1852, kPumpY = 54;
    static constexpr float kPumpAsideX = 1726, kPumpAsideY = 54;
    static constexpr float kPumpAsideSeconds = 1;

    void Start() override;

    // Tap handlers.
    void GridItemClicked(int index);
    void BalloonClicked(int _tempBalloon);
    void CampRollerClicked(int campIndex);
    void MonkeyClicked();
    void SwingClicked();
    // Called by the air pump once a tent stands.
    void MoveAirpumpOut();
};

}  // namespace town
