/*
 * Turns contacts of the brush tip into colour choice and painting. Pots and the picture share a
 * tag, so the object's name tells them apart. Entering a pot sets up the state that the stay event
 * then uses on the picture.
 */
#include "props/BurshTipHandler.h"

#include "places/PropPatterns.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(BurshTipHandler)

namespace {

bool IsPicture(const GameObject* o) {
    return o->CompareTag(BurshTipHandler::kColorTag) && o->name == BurshTipHandler::kPicture;
}

bool IsPot(const GameObject* o) {
    return o->CompareTag(BurshTipHandler::kColorTag) && o->name != BurshTipHandler::kPicture;
}

}  // namespace

void BurshTipHandler::Describe(ClassBuilder<BurshTipHandler>& c) {
    c.Field("_burshIndex", &BurshTipHandler::_burshIndex).State();
}

void BurshTipHandler::ColorHandler(GameObject* _Object) {
    // The tip's own object name is what carries the chosen colour.
    gameObject()->name = _Object->name;
}

void BurshTipHandler::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (IsPot(o)) {
        // A parent with another name, or none, leaves the index unchanged.
        if (Transform* parent = transform()->GetParent()) {
            if (parent->gameObject()->name == "Bursh2")
                _burshIndex = 2;
            else if (parent->gameObject()->name == "Bursh")
                _burshIndex = 1;
        }
        ColorHandler(o);
        tempcolor = 0;
    } else if (IsPicture(o)) {
        patterns::PlaySound(kPaintSound);
    }
}

void BurshTipHandler::OnTriggerStay2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (!IsPicture(o)) return;
    if (auto* image = o->GetComponent<Image>()) image->color = Color{1, 1, 1, tempcolor};
    // The alpha is drawn before it grows: the first step after a pot draws 0, the second 0.005,
    // the 101st about 0.5.
    tempcolor += kAlphaStep;
}

void BurshTipHandler::OnTriggerExit2D(Collider2D* other) {
    if (IsPicture(other->gameObject())) patterns::StopSound();
}

}  // namespace town
