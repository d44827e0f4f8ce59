#include "characters/PlayerDress.h"

#include "characters/PlayerDressController.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace town {

TOWN_REGISTER(PlayerDress)

namespace {

bool FingerDown() {
    if (Input::GetMouseButton(0)) return true;
    if (Input::touchCount() == 0) return false;
    TouchPhase phase = Input::GetTouch(0).phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

}  // namespace

void PlayerDress::Describe(ClassBuilder<PlayerDress>& c) {
    c.Field("_tempPlayer", &PlayerDress::_tempPlayer);
}

bool PlayerDress::Fits(const GameObject* character) const {
    return (character->CompareTag("Boy") && CompareTag("BoyDress")) ||
           (character->CompareTag("Girl") && CompareTag("GirlDress"));
}

void PlayerDress::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (!Fits(o)) return;
    auto* character = o->GetComponent<PlayerDressController>();
    if (!character) return;
    _tempPlayer = character;
    character->changeMyDress = true;
}

void PlayerDress::OnTriggerExit2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (!Fits(o)) return;
    Log::Info("Exit : " + o->name);
    // Only the character left behind stops waiting: an item that slid from one boy onto
    // another still dresses the second.
    auto* left = o->GetComponent<PlayerDressController>();
    // Letting go makes the item solid, which ends its contact in the physics step just
    // before the release reaches the item: that is the drop onto the character, not a
    // move away, so the change waits for the release of this frame.
    if (!FingerDown() && left && left == _tempPlayer.Get()) {
        releasing_ = true;
        return;
    }
    if (left) left->changeMyDress = false;
    if (_tempPlayer && (!left || left == _tempPlayer.Get())) {
        _tempPlayer->changeMyDress = false;
        _tempPlayer = nullptr;
    }
}

void PlayerDress::OnMouseUp() {
    PlayerDressController* character = _tempPlayer.Get();
    if (character && character->changeMyDress) character->ChangeDress(gameObject());
    if (releasing_) LateUpdate();
}

void PlayerDress::LateUpdate() {
    if (!releasing_) return;
    // The contact ended with the drop; without a release on the item the change is off.
    releasing_ = false;
    if (PlayerDressController* character = _tempPlayer.Get()) character->changeMyDress = false;
    _tempPlayer = nullptr;
}

}  // namespace town
