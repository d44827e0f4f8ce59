// An object that the child pulls with one finger and that snaps back when the finger lifts.
// At the touch on its box collider it rises by `moveAway` above the finger's grip, may show
// its "held" sprite, raise its drawing order and swap `clickOff` for `clickOn`; while held
// it follows the finger at that distance; at the release (or when the touch is cancelled,
// the window losing focus) it goes back exactly to where it was, as it was.
//
// It reads the touches itself, every frame: only a touch that begins alone picks it up, and
// while a second finger is down it stays where the single finger left it.
//
// Design data: a BoxCollider2D on the object; `spriteToChange` empty or two sprites (at rest,
// held), with a SpriteRenderer on the object for them or for `changeSorting`.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Draging : public Component {
    TOWN_COMPONENT(Draging, Component)
  public:
    static void Describe(ClassBuilder<Draging>& c);

    float moveAway = 0;                  // how far it rises above its grip when picked, world units
    Ref<GameObject> clickOff;            // shown at rest, hidden while held
    Ref<GameObject> clickOn;             // hidden at rest, shown while held
    std::vector<Sprite> spriteToChange;  // none, or [at rest, held]
    bool changeSorting = false;          // raise the drawing order while held ...
    int sortingLayer = 0;                // ... to this sorting order

    // Working state.
    int initlsort = 0;       // the sorting order before the pick
    Vec3 Initial_posoition;  // the world position at the pick, restored at release
    Vec2 offset;             // object minus finger at the pick, the lift added
    bool check = false;      // held

    void Update() override;

  private:
    void Pick(Vec2 finger);
    void Release();
    Vec2 single_;  // the finger's world point, last seen while exactly one touch was down
};

}  // namespace town
