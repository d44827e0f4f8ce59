/*
 * Runs the cafeteria's door, oven, coffee machine and juicer, each with its own small state. The
 * door and the coffee machine put their button to rest on a tap and wake it from a delayed call.
 * The oven button and the two bake calls share ToggleOvenDoor, and ovenBaking keeps the button out
 * during a bake. The juicer button flips juicerPlay; a JuiceRotate routine watches that flag and,
 * once it is false, changes the juice's sprite and hides the fruit in the jug.
 */
#include "places/Cafeteria.h"

#include <string>

#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"
#include "props/JugColliderController.h"

namespace town {

TOWN_REGISTER(Cafeteria)

namespace {

constexpr const char* kClickParameter = "Click";
constexpr int kJuicerRunning = 1;
constexpr int kJuicerStopped = 2;

// The coffee machine: the object two levels above its pouring layer.
GameObject* MachineOf(const Image& layer) {
    // Gives null when either level is missing, so callers must test the result. CheckCafeteria and
    // MachineButton both come through here, which makes the object validated the same one the tap
    // later uses.
    Transform* parent = layer.transform()->GetParent();
    Transform* machine = parent ? parent->GetParent() : nullptr;
    return machine ? machine->gameObject() : nullptr;
}

Button& MachineButton(const Image& layer) {
    GameObject* machine = MachineOf(layer);
    Button* button = machine ? machine->GetComponent<Button>() : nullptr;
    if (!button) ThrowMissing("Button", "CoffeeLayer's parent's parent (the coffee machine)");
    return *button;
}

// Every part is marked required in Describe; these are the checks beyond presence.
Status CheckCafeteria(const Cafeteria& c) {
    GameObject* machine = MachineOf(*c.CoffeeLayer);
    if (!machine || !machine->GetComponent<Button>())
        return Error{"CoffeeLayer's parent's parent needs a Button (the coffee machine's tap)"};
    if (!c.MainDoor->gameObject()->GetComponentInChildren<Button>(true))
        return Error{"MainDoor needs a Button on its object or below it (the door's tap)"};
    // The juicer's finish hides every body under the jug: the jug itself must carry none,
    // and it must be the object that takes the fruit in.
    Transform* jug = c.Juice->transform()->GetParent();
    if (!jug || !jug->gameObject()->GetComponent<JugColliderController>())
        return Error{"Juice's parent needs a JugColliderController (the jug the fruit goes in)"};
    if (jug->gameObject()->GetComponent<Rigidbody2D>())
        return Error{
            "Juice's parent (the jug) must not carry a Rigidbody2D: the juicer hides "
            "every body in the jug"};
    return {};
}

}  // namespace

void Cafeteria::Describe(ClassBuilder<Cafeteria>& c) {
    c.Field("MainDoor", &Cafeteria::MainDoor)
        .Required()
        .Field("OvenLight", &Cafeteria::OvenLight)
        .Required()
        .Field("OvenDooropen", &Cafeteria::OvenDooropen)
        .Required()
        .Field("OvenDoorClose", &Cafeteria::OvenDoorClose)
        .Required()
        .Field("OvenIndicator", &Cafeteria::OvenIndicator)
        .Required()
        .Field("OvenitemIndicator", &Cafeteria::OvenitemIndicator)
        .Required()
        .Field("CoffeeLayer", &Cafeteria::CoffeeLayer)
        .Required()
        .Field("JuicerBtn", &Cafeteria::JuicerBtn)
        .Required()
        .Field("Juice", &Cafeteria::Juice)
        .Required()
        .Field("juicerPlay", &Cafeteria::juicerPlay)
        .Field("DiffertJuice", &Cafeteria::DiffertJuice)
        .Required()
        .Field("JuicerSound", &Cafeteria::JuicerSound)
        .Required()
        .Field("_tempjuice", &Cafeteria::_tempjuice)
        .State()
        .Field("_Jug", &Cafeteria::_Jug)
        .State()
        .Field("_fruit", &Cafeteria::_fruit)
        .State()
        .Field("ovenBaking", &Cafeteria::ovenBaking)
        .State()
        .Field("juiceRotating", &Cafeteria::juiceRotating)
        .State();
    c.Op("MainDoorClicked", &Cafeteria::MainDoorClicked)
        .Op("OvenBtnController", &Cafeteria::OvenBtnController)
        .Op("CoffeeMachineClicked", &Cafeteria::CoffeeMachineClicked)
        .Op("JuicerBtnCliked", &Cafeteria::JuicerBtnCliked)
        .Op("DoorBtnEnabled", &Cafeteria::DoorBtnEnabled)
        .Op("CoffeeMachineBtnEnabled", &Cafeteria::CoffeeMachineBtnEnabled);
    c.Validate(CheckCafeteria);
}

void Cafeteria::Start() {
    // An absent key is stored as 0, so ToggleOvenDoor, which reads it without a default, finds a
    // value there. An existing value is left alone, so the first-time hint does not return on each
    // visit.
    if (!Prefs::HasKey(kFirstTimeKey)) Prefs::SetInt(kFirstTimeKey, 0);
    // The first controller of a visit wins; one from an earlier visit is gone by now.
    if (!_instance) _instance = this;
}

void Cafeteria::MainDoorClicked() {
    patterns::Guarded(*this, "MainDoorClicked", [&] {
        MainDoor->Play();
        // DoorBtnEnabled is passed by name, so renaming the method means changing this string and
        // the Op in Describe with it.
        patterns::RestButton(*this, *MainDoor->gameObject(), "DoorBtnEnabled", kDoorRest);
    });
}

void Cafeteria::DoorBtnEnabled() {
    patterns::WakeButton(*MainDoor->gameObject());
}

void Cafeteria::OvenBtnController() {
    patterns::Guarded(*this, "OvenBtnController", [&] {
        if (ovenBaking) return;  // the door stays shut over a baking item
        ToggleOvenDoor();
    });
}

// Expects the door to be open: the call below only flips it, so with the door already shut it
// would open over the baking item. Setting ovenBaking makes OvenBtnController ignore taps until
// BakeEnded clears it and flips the door back.
void Cafeteria::BakeStarted() {
    ovenBaking = true;
    ToggleOvenDoor();
}

void Cafeteria::BakeEnded() {
    ovenBaking = false;
    ToggleOvenDoor();
}

void Cafeteria::ToggleOvenDoor() {
    // The closed-door image being enabled is the door's state; no separate flag is kept, so the
    // two images must always be switched as a pair.
    if (OvenDoorClose->enabled()) {
        OvenDoorClose->SetEnabled(false);
        OvenDooropen->SetEnabled(true);
        OvenLight->SetEnabled(false);
        // The item indicator shows on the first opening only. That opening finds 0, stores 1 and
        // shows it; the next finds 1 and hides it. The count is in Prefs, so it carries over to
        // later visits.
        if (Prefs::GetInt(kFirstTimeKey) != 0) {
            OvenitemIndicator->gameObject()->SetActive(false);
        } else {
            Prefs::SetInt(kFirstTimeKey, Prefs::GetInt(kFirstTimeKey) + 1);
            OvenitemIndicator->gameObject()->SetActive(true);
        }
    } else {
        OvenDoorClose->SetEnabled(true);
        OvenDooropen->SetEnabled(false);
        OvenitemIndicator->gameObject()->SetActive(false);
    }
}

void Cafeteria::CoffeeMachineClicked() {
    patterns::Guarded(*this, "CoffeeMachineClicked", [&] {
        // The button is off while the coffee pours, so a second tap cannot book another end call
        // that would cut into a later pour. MachineButton throws if the button is missing, before
        // the layer is shown.
        MachineButton(*CoffeeLayer).SetEnabled(false);
        CoffeeLayer->SetEnabled(true);
        Invoke("CoffeeMachineBtnEnabled", kCoffeeSeconds);
    });
}

void Cafeteria::CoffeeMachineBtnEnabled() {
    patterns::Guarded(*this, "CoffeeMachineBtnEnabled", [&] {
        MachineButton(*CoffeeLayer).SetEnabled(true);
        CoffeeLayer->SetEnabled(false);
    });
}

void Cafeteria::JuicerBtnCliked() {
    patterns::Guarded(*this, "JuicerBtnCliked", [&] {
        juicerPlay = !juicerPlay;
        if (!juicerPlay) {
            JuicerBtn->SetInteger(kClickParameter, kJuicerStopped);
            JuicerSound->Stop();
            return;
        }
        JuicerSound->Play();
        JuicerBtn->SetInteger(kClickParameter, kJuicerRunning);
        // A routine that has not yet seen a quick stop keeps running for this start.
        if (!juiceRotating) StartRoutine(JuiceRotate());
    });
}

Routine Cafeteria::JuiceRotate() {
    juiceRotating = true;
    // The flag is read once per full cycle, so after a stop the mirroring can run on for up to two
    // half cycles before the finish below. A stop and restart inside one cycle goes unseen: the
    // routine carries on and that stop brings no new juice.
    while (juicerPlay) {
        Juice->transform()->SetLocalScale({-1, 1, 1});
        co_await WaitForSeconds(kJuiceHalfCycle);
        Juice->transform()->SetLocalScale({1, 1, 1});
        co_await WaitForSeconds(kJuiceHalfCycle);
    }
    juiceRotating = false;
    // There is no wait from here on, so the sprite, the fruit and the next juice index change
    // together in one go.
    Juice->transform()->SetLocalScale({1, 1, 1});
    if (!DiffertJuice.empty()) Juice->sprite = DiffertJuice[_tempjuice];
    _Jug = Juice->transform()->GetParent()->gameObject();
    Log::Info(_Jug->name);
    // The fruit in the jug has been juiced.
    _fruit.clear();
    // _fruit was cleared just above, so it holds the bodies of this run only, not those of earlier
    // ones.
    for (Rigidbody2D* body : _Jug->GetComponentsInChildren<Rigidbody2D>()) {
        _fruit.emplace_back(body);
        body->gameObject()->SetActive(false);
    }
    const int count = static_cast<int>(DiffertJuice.size());
    // Steps to the next sprite and wraps: with three sprites, finished runs starting from 0 show
    // 0, 1, 2 and then 0 again. The size is cast to int so that an empty list gives -1 here and
    // the index stays 0; an unsigned size would wrap to a huge number.
    _tempjuice = _tempjuice < count - 1 ? _tempjuice + 1 : 0;
}

}  // namespace town
