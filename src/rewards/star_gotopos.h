// A collectable star. A tap on a lying star (its own button calls `star_press`), or a
// rewarded video watched for the flying star (the video caller calls `flyingstar_press`;
// nothing else collects the flying star), sends a sparkling copy of the star to the star
// bar, where the next of its six slots lights up 0.5 s later. The sixth star plays the
// bar-full sound and pops up the gift box (gift_Script).
//
// `counter`, the last lit slot (-1: none), is shared by every star and the gift box and
// kept across place loads: stars collected in one place count towards the gift in the next,
// although each place's bar starts out empty.
//
// While a lying star's copy flies, every star's button is off, so a second tap does
// nothing; `enable` turns them on again, unless that star filled the bar (then they stay off
// until the gift box brings the stars back). A flying-star collection leaves the buttons on.
//
// Design data: `pos`, an object of its own outside the star (the star shrinks to nothing
// as it is collected), and `copyTemplate`, a star picture with a particle system. The place
// holds "star_bar" (with a button), "star_press" and "star_submit" (audio sources: the
// collect and bar-full sounds), six slots tagged "chk_pos" listed in bar order, the gift
// box's button tagged "gift_box" and the drag controller, whose `ItemParent` takes the
// copies so that they are drawn above the place.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class star_gotopos : public Component {
    TOWN_COMPONENT(star_gotopos, Component)
  public:
    static void Describe(ClassBuilder<star_gotopos>& c);

    static inline int counter = -1;

    // Design data.
    Ref<GameObject> pos;           // where the copy starts; moved to the star as it is made
    Ref<GameObject> copyTemplate;  // the flying copy

    // Found when the star starts.
    Ref<GameObject> posx;                // the star bar: the copy's destination
    Ref<GameObject> gift_box;            // the gift box's button
    std::vector<Ref<GameObject>> stars;  // the bar's slots, slot k lit at scale 1
    std::vector<Ref<GameObject>> star;   // the collectable stars
    Ref<GameObject> star_bar, star_pres, star_submit;

    bool chk = false;            // a flying-star collection waits for its slot
    Ref<GameObject> tempObject;  // the last copy made

    static constexpr int kSlots = 6;
    static constexpr float kFlight = 0.5f;      // seconds from the star to the bar
    static constexpr float kOutOfView = -1624;  // local x of the flying star put aside

    void star_press();
    void flyingstar_press();
    void stop_p();
    void stop();
    void enable();
    void counterzero();

    void Start() override;
    Json DumpState() const override;  // adds "counter"

  private:
    GameObject* SendCopy();
    bool BarFull() const;
};

}  // namespace town
