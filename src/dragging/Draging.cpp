/*
 * Update polls the touches each frame and is the one place that starts, moves or ends a hold: it
 * calls Pick and Release, and `check` says which state applies. Pick saves the position and
 * sorting order that Release puts back, so the two must run as a pair. With no touch or no main
 * camera a frame changes nothing, even during a hold.
 */
#include "dragging/Draging.h"

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"

namespace town {

TOWN_REGISTER(Draging)

void Draging::Describe(ClassBuilder<Draging>& c) {
    c.Requires<BoxCollider2D>();
    c.Field("moveAway", &Draging::moveAway)
        .Field("clickOff", &Draging::clickOff)
        .Field("clickOn", &Draging::clickOn)
        .Field("spriteToChange", &Draging::spriteToChange)
        .Field("changeSorting", &Draging::changeSorting)
        .Field("sortingLayer", &Draging::sortingLayer)
        .Field("initlsort", &Draging::initlsort)
        .State()
        .Field("Initial_posoition", &Draging::Initial_posoition)
        .State()
        .Field("offset", &Draging::offset)
        .State()
        .Field("check", &Draging::check)
        .State();
    c.Validate([](const Draging& d) -> Status {
        if (d.spriteToChange.size() == 1)
            return Error{"spriteToChange has one sprite: give none, or two (at rest, held)"};
        if (d.spriteToChange.size() > 2)
            return Error{"spriteToChange has " + std::to_string(d.spriteToChange.size()) +
                         " sprites: give none, or two (at rest, held)"};
        // Pick and Release use the renderer without a null check, so they rely on this rule.
        if ((d.changeSorting || !d.spriteToChange.empty()) && !d.GetComponent<SpriteRenderer>())
            return Error{
                "needs a SpriteRenderer on its object for spriteToChange or changeSorting"};
        return {};
    });
}

void Draging::Update() {
    int touches = Input::touchCount();
    if (touches == 0) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    Touch first = Input::GetTouch(0);
    // With two or more touches `single_` keeps its last value, so the held object stays put
    // instead of following either finger.
    if (touches == 1) single_ = camera->ScreenToWorldPoint(first.position);

    if (touches == 1 && first.phase == TouchPhase::Began && !check) {
        auto* box = GetComponent<BoxCollider2D>();
        if (box && box->OverlapPoint(single_)) Pick(single_);
    }
    // Not an else branch: the frame that picks the object also moves it to its raised position.
    if (check) {
        float z = transform()->GetPosition().z;
        transform()->SetPosition({single_.x + offset.x, single_.y + offset.y, z});
    }
    // A cancelled touch (the window lost focus) ends the hold as a lift does.
    if (check && (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled))
        Release();
}

void Draging::Pick(Vec2 finger) {
    Vec3 at = transform()->GetPosition();
    // With the object at y 2, the finger at 1.5 and moveAway 0.5, offset.y is 1, so Update places
    // the object at 1.5 + 1 = 2.5, half a unit above its old place.
    offset = {at.x - finger.x, at.y + moveAway - finger.y};
    check = true;
    Initial_posoition = at;
    if (GameObject* off = clickOff.Get()) off->SetActive(false);
    if (changeSorting) {
        auto* renderer = GetComponent<SpriteRenderer>();
        // Must be read before the next line overwrites it, or Release would restore the raised
        // order.
        initlsort = renderer->sortingOrder;
        renderer->sortingOrder = sortingLayer;
    }
    if (GameObject* on = clickOn.Get()) on->SetActive(true);
    if (!spriteToChange.empty()) GetComponent<SpriteRenderer>()->sprite = spriteToChange[1];
}

void Draging::Release() {
    check = false;
    // Overrides the move Update made earlier in this same frame, and restores z too.
    transform()->SetPosition(Initial_posoition);
    if (!spriteToChange.empty()) GetComponent<SpriteRenderer>()->sprite = spriteToChange[0];
    if (GameObject* off = clickOff.Get()) off->SetActive(true);
    if (changeSorting) GetComponent<SpriteRenderer>()->sortingOrder = initlsort;
    if (GameObject* on = clickOn.Get()) on->SetActive(false);
}

}  // namespace town
