// The gift box, the prize for six stars. The sixth star pops it up (`box_open`: the box
// scales in and a pop sounds); the child taps it (`gift_box`, its own button): the lid
// flips open and one item that is still locked rises out of it, unlocked for good, the
// star bar empties and the stars come back 5 s later. Once every item has been given
// ("CycleComplete" stored as 1, one key for the whole game), the box gives a random one of
// all its items. `reset_box` closes it again (bound in design data to the end of the
// opening), so it can pop up again in the same visit.
//
// Each place's box draws from that place's own `items`: objects inside the box, each with an
// itemchk (its key) and a button. An item that is already unlocked in a place where the
// cycle is not complete (unlocked some other way) completes the cycle there, so the box
// always gives something. A place without items gives nothing but still brings the stars
// back.
//
// The box's button object carries this component and the tag "gift_box"; it lies inside
// `giftbox`, so that while the box is shrunk to nothing (at load and after `reset_box`) it
// takes no tap. The place holds "gift_press" and "gift_pop", each with an audio source.
//
// When the box starts it empties the bar and brings the stars back after 5 s, unless `chk`
// is set in design data.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class gift_Script : public Component {
    TOWN_COMPONENT(gift_Script, Component)
  public:
    static void Describe(ClassBuilder<gift_Script>& c);

    static constexpr const char* kCycleKey = "CycleComplete";
    static constexpr float kStarsBack = 5;  // seconds after start-up and after an opening

    // Design data.
    Ref<GameObject> lid;                 // rotated open
    Ref<GameObject> giftbox;             // scaled in when the box pops up
    std::vector<Ref<GameObject>> items;  // what the box can give

    // Refreshed every physics step: the collectable stars and the bar's slots.
    std::vector<Ref<GameObject>> stars, chk_pos;
    int randomno = 0;  // index into the candidates of the item given last
    bool chk = false;  // set: the start-up reset is skipped; the box sets it on a locked item

    void box_open();
    void gift_box();
    void w8_sound();
    void resetpos();
    void reset_bar();
    void reset_box();
    void zerostar();

    void Start() override;
    void FixedUpdate() override;

  private:
    void RefreshTagged();
    void ReturnGiven();
    std::vector<Ref<GameObject>> MyList;  // the candidates of the current opening
    Ref<GameObject> given_;               // the item given last, and where it lay in the box
    Vec3 givenFrom_;
};

// Marks the gift box's object; it has no fields and no behaviour.
class gift_boxsave : public Component {
    TOWN_COMPONENT(gift_boxsave, Component)
};

}  // namespace town
