// The washroom's controller: it answers taps on the bath, the curtain, the basins, the
// toilet, the towel rail, the vacuum cleaner and the bath toys, each bound to one prop's
// button in the place's design data, and runs the routines of the running water. It is
// built from the shared prop patterns (PropPatterns.h).
//
// The bath tap's state is `WaterFlow`, the basins' last commands are their on/off flags and
// the toilet paper made this visit is `Count`; every other prop's state is read from its
// pictures, so the room's look when it opens is design data. Every handler but the lotion's
// runs inside a guard that logs a fault and skips the rest of its steps.
//
// The first controller of a visit registers itself in `_instance`, through which the towel
// rail's trigger hangs the towel back up (it shows `TowelStand` again).
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class BoxCollider2D;
class Image;

class WashRoom : public Component {
    TOWN_COMPONENT(WashRoom, Component)
  public:
    static void Describe(ClassBuilder<WashRoom>& c);

    // Design data.
    Ref<GameObject> Partical;  // the bath's spray: shown while the tap runs and the curtain is open
    Ref<Image> TapWater,
        TapWater2;           // the stream's two frames; the running water's sound is on the second
    bool WaterFlow = false;  // the bath tap is on
    Ref<Image> CurtainOpen, CurtainClose;
    Ref<Image> BasinTapWater, BasinTapWater2;  // each stream carries its own sound
    Ref<Image> BasinWater, BasinWater2;        // the standing water, faded by alpha
    Ref<Image> TowelStand, TowelStandEmpty;
    Ref<GameObject> Towel;  // the loose towel; named "Towel" for the rail's trigger
    Ref<Image> ToiletWater, FlushLeverOn, FlushLeverOff;
    Ref<Image> DoorL, DoorR, OpenDoorL, OpenDoorR;
    Ref<GameObject> ToiletPaperTemplates;
    Ref<GameObject> ToiletPaperPosition;    // new paper appears at its origin
    Ref<BoxCollider2D> ToiletSeatCollider;  // its object shows only while the door is open
    Ref<Animation> Vacuum;                  // a button on it or below it takes the tap
    Ref<Image> Frog, Frog1, Duck, Duck1, Osworld, Osworld1;  // each toy at rest and pressed
    Ref<GameObject> openDoor, CloseDoor;
    Sprite NormalBursh, OppsoiteBursh;  // kept for the design data; nothing reads them

    // The registered controller of the visit; a destroyed one tests as absent.
    static inline Ref<WashRoom> _instance;

    // Set by the code.
    bool waterOn = false, waterOff = false;      // basin 1's last command
    bool water2_On = false, water2_Off = false;  // basin 2's
    float _waterColor = 0, _waterColor2 = 0;     // the basins' water alpha
    Ref<GameObject> _tempPaper;
    int Count = 0;  // toilet paper made this visit

    static constexpr float kVacuumRestSeconds = 2;
    static constexpr float kToyReleaseSeconds = 1;
    static constexpr float kFlushSeconds = 1;
    static constexpr float kBasinFadeInterval = 0.2f;

    // Tap handlers.
    void MainDoorClicked();
    void VacuumClicked();
    void TowelClicked();
    void LotionClicked();
    void TubTapClicked();
    void CurtainClicked();
    void BasinTapClicked(int _tempTap);  // 1 or 2; other numbers are ignored
    void ToysClicked(int _tempToy);      // 1 frog, 2 duck, 3 the third toy
    void ToiletDoorClicked();
    void Flush();
    void ToiletRollerClicked();

    // Delayed calls, by name.
    void VacuumBtnEnabled();
    void FrogEnabled();
    void DuckEnabled();
    void OsworldEnabled();
    void FlushEnbaled();

    void Start() override;

  private:
    Routine WaterFlowAnimation();
    Routine BasinWaterFlowAnim();
    Routine BasinWater2FlowAnim();

    RoutineHandle waterFlowRoutine_;  // the bath's flicker, stopped when the tap goes off
};

}  // namespace town
