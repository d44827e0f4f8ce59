// The hotel room's controller: it answers taps on the room's props. Each handler is bound
// to one prop's button in the place's design data (with a fixed argument where it takes
// one) and is built from the shared prop patterns (PropPatterns.h).
//
// It has no start-up or per-frame code and keeps one counter, the tissues pulled this visit;
// everything else (which side of a door shows, whether water runs, the lift door's
// parameter) lives in the props themselves, so the room's look when it opens is design data.
// The characters, seats and items in the room are driven by their own components; the
// controller touches them only by switching the colliders of the items in the cabinet, so
// that closed-cabinet contents cannot be picked up.
//
// No handler is locked while a routine runs, and routines of one prop may overlap: two
// fade-ins on a basin fill it twice as fast, and a second flush within 2 s is silenced by
// the end of the first.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class Animator;
class BoxCollider2D;
class Image;
class ParticleSystem;

class HotelRoom : public Component {
    TOWN_COMPONENT(HotelRoom, Component)
  public:
    static void Describe(ClassBuilder<HotelRoom>& c);

    // A wash basin: the standing water (its alpha fades; the audio source on its object
    // carries the running water) and the stream from the tap, whose object has at least
    // five children, the images on children 3 and 4 being hidden when the tap is turned off.
    struct Basin {
        Ref<Image> basinWater;
        Ref<Animation> waterFromTab;
        static void Describe(RecordBuilder<Basin>& r) {
            r.Field("basinWater", &Basin::basinWater)
                .Required()
                .Field("waterFromTab", &Basin::waterFromTab)
                .Required();
        }
    };

    // A pressable toy: its picture and the sprites shown while pressed and at rest.
    struct Toys {
        Ref<Image> myImage;
        Sprite pressed;
        Sprite notPressed;
        static void Describe(RecordBuilder<Toys>& r) {
            r.Field("myImage", &Toys::myImage)
                .Required()
                .Field("pressed", &Toys::pressed)
                .Required()
                .Field("notPressed", &Toys::notPressed)
                .Required();
        }
    };

    // Design data.
    Ref<GameObject> mainDoorOpen, mainDoorClose;
    Ref<Image> cabinOpenL, cabinOpenR, cabinCloseL, cabinCloseR;
    Ref<Image> cabinMask;             // covers the contents while the cabinet is closed
    Ref<GameObject> cabinItemParent;  // the items kept in the cabinet live under it
    Ref<Animator> liftDoor;           // integer parameter "SwitchStateTo": 1 opens, 2 closes
    Ref<Animation> horse, CoffeeJug;
    Ref<Image> doorLOpen, doorROpen, doorLClose, doorRClose;
    Ref<Image> flushLeverOn, flushLeverOff, flushWater;
    Ref<Image> seatOff, seatOn;
    Ref<ParticleSystem> showerParticle;  // an audio source on its object runs with it
    std::vector<Basin> basin;            // entries 0 and 1
    std::vector<Toys> toys;
    std::vector<Ref<Image>> lampLights;  // one light per lamp
    Ref<GameObject> tissuePosition;      // new tissues appear at its origin
    Ref<GameObject> tissueTemplate;

    // Set by the code.
    int tissueCount = 0;  // tissues pulled during this visit
    Ref<GameObject> tempTissue;
    std::vector<Ref<BoxCollider2D>> tempColliders;

    static constexpr const char* kLiftParameter = "SwitchStateTo";
    static constexpr float kFlushSeconds = 2;

    // Tap handlers.
    void MainDoorClicked();
    void ToiletDoorClicked();
    void ToiletSeatClicked();
    // Starts the flush: lever and water for 2 s, then the shared sound channel is stopped.
    void FlushLeverClicked();
    // Basin number 1 or 2; any other number is ignored.
    void BasinOnClicked(int _tempBasin);
    void BasinOffClicked(int _tempBasin);
    void ToysClicked(int _tempToy);
    void TissueClicked();
    void ShowerClicked();
    void CabinetDoorClicked();
    void LampClicked(int Lightindex);
    void LiftDoorClicked();
    void HorseClicked();
    void CoffeeJugClicked();

    // Switches the box colliders on `cabinItemParent` and its active descendants, disabled
    // ones included; collected afresh each time, so items carried out keep theirs.
    void CabinColliderController(bool isEnable);

  private:
    Routine Flush();
    Routine BasinStart(int index);
    Routine BasinStop(int index);
    Routine ChangeSprite(int _index);
};

}  // namespace town
