/*
 * Answers taps on the kitchen's props and turns the car's tyres frame by frame while it drives.
 * The car and the milk machine work in two calls: the tap starts the action and puts the button to
 * rest, naming CarStop or MachineOn as the call that ends it and wakes the button. The sink's
 * handler and its fade share two flags and a colour, so a tap can turn a fade that is already
 * running. Handlers wrap their steps in Guarded under their own name, apart from CarClicked and
 * the two ending calls.
 */
#include "places/Kitchen.h"

#include "places/PlaceChecks.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(Kitchen)

namespace {

// Sound numbers of the kitchen's props.
constexpr int kPourSound = 5;
constexpr int kDoorSound = 16;
constexpr int kSliceSound = 24;
constexpr int kHorseSound = 26;

// Gives a reference that can be used without a null test; CheckKitchen looks for the same audio
// source beforehand.
AudioSource& StreamSound(const Image& stream) {
    auto* audio = stream.GetComponent<AudioSource>();
    if (!audio) ThrowMissing("AudioSource", "WaterFromTap");
    return *audio;
}

// The milk machine has no field of its own: it is whatever object is the parent of Falling. Moving
// Falling under another parent therefore changes which button is put to rest and woken.
GameObject& MachineOf(const Image& falling) {
    Transform* parent = falling.transform()->GetParent();
    if (!parent) ThrowMissing("GameObject", "Falling's parent (the milk machine)");
    return *parent->gameObject();
}

// Every part is marked required in Describe; these are the checks beyond presence.
Status CheckKitchen(const Kitchen& k) {
    if (Status s = placecheck::Carries<AudioSource>(k.WaterFromTap, "WaterFromTap",
                                                    "the sink's running water");
        !s)
        return s;
    // CarClicked puts this button to rest and CarStop wakes it, so it has to sit on the same
    // object as the car's animation.
    if (!k.Car->GetComponent<Button>())
        return Error{"Car needs a Button on its object (the car's tap)"};
    Transform* machine = k.Falling->transform()->GetParent();
    // The parent is tested first, since Falling may sit at the top of the hierarchy and have none.
    if (!machine || !machine->gameObject()->GetComponent<Button>())
        return Error{"Falling's parent needs a Button (the milk machine's tap)"};
    return {};
}

}  // namespace

void Kitchen::Describe(ClassBuilder<Kitchen>& c) {
    // CarMoveTyre is neither required nor state, so the design data may leave it out; if it is set
    // there, the tyres turn before the first tap. The fields from _tempCarpetIndex on are marked
    // as state, being the handlers' own working values.
    c.Field("leftOpen", &Kitchen::leftOpen)
        .Required()
        .Field("leftClose", &Kitchen::leftClose)
        .Required()
        .Field("RightClose", &Kitchen::RightClose)
        .Required()
        .Field("RightOpen", &Kitchen::RightOpen)
        .Required()
        .Field("Carpets", &Kitchen::Carpets)
        .Required()
        .Field("Carpet", &Kitchen::Carpet)
        .Required()
        .Field("Carpet2", &Kitchen::Carpet2)
        .Required()
        .Field("Plants", &Kitchen::Plants)
        .Required()
        .Field("Flower", &Kitchen::Flower)
        .Required()
        .Field("Flower2", &Kitchen::Flower2)
        .Required()
        .Field("Horse", &Kitchen::Horse)
        .Required()
        .Field("Toy", &Kitchen::Toy)
        .Required()
        .Field("BreadSliceTemplates", &Kitchen::BreadSliceTemplates)
        .Required()
        .Field("BreadPosition", &Kitchen::BreadPosition)
        .Required()
        .Field("Car", &Kitchen::Car)
        .Required()
        .Field("Tyre1", &Kitchen::Tyre1)
        .Required()
        .Field("Tyre2", &Kitchen::Tyre2)
        .Required()
        .Field("CarMoveTyre", &Kitchen::CarMoveTyre)
        .Field("WaterFromTap", &Kitchen::WaterFromTap)
        .Required()
        .Field("SinkWater", &Kitchen::SinkWater)
        .Required()
        .Field("Bubbles", &Kitchen::Bubbles)
        .Required()
        .Field("Pic", &Kitchen::Pic)
        .Required()
        .Field("_pics", &Kitchen::_pics)
        .Required()
        .Field("frigItemsContainer", &Kitchen::frigItemsContainer)
        .Required()
        .Field("DoorOpen", &Kitchen::DoorOpen)
        .Required()
        .Field("DoorClose", &Kitchen::DoorClose)
        .Required()
        .Field("Falling", &Kitchen::Falling)
        .Required()
        .Field("Falling_Colliding", &Kitchen::Falling_Colliding)
        .Required()
        .Field("Cup", &Kitchen::Cup)
        .Required()
        .Field("EmptyCup", &Kitchen::EmptyCup)
        .Field("FullCup", &Kitchen::FullCup)
        .Required()
        .Field("_tempCarpetIndex", &Kitchen::_tempCarpetIndex)
        .State()
        .Field("_tempCarpetIndex2", &Kitchen::_tempCarpetIndex2)
        .State()
        .Field("_tempFlowerIndex", &Kitchen::_tempFlowerIndex)
        .State()
        .Field("_tempFlowerIndex2", &Kitchen::_tempFlowerIndex2)
        .State()
        .Field("_Start", &Kitchen::_Start)
        .State()
        .Field("_Stop", &Kitchen::_Stop)
        .State()
        .Field("waterLayerColor", &Kitchen::waterLayerColor)
        .State()
        .Field("_tempPicIndex", &Kitchen::_tempPicIndex)
        .State()
        .Field("bxc", &Kitchen::bxc)
        .State()
        .Field("rb", &Kitchen::rb)
        .State()
        .Field("_tempBreadSlice", &Kitchen::_tempBreadSlice)
        .State();
    // CarStop and MachineOn are not taps. They are listed because RestButton is given them as
    // text, so a name changed here must be changed in CarClicked or MilkMachineClicked too, or the
    // tyres would keep turning and the button would stay at rest.
    c.Op("DoorClicked", &Kitchen::DoorClicked)
        .Op("CarpetClicked", &Kitchen::CarpetClicked)
        .Op("PlantClicked", &Kitchen::PlantClicked)
        .Op("HorseClicked", &Kitchen::HorseClicked)
        .Op("CarClicked", &Kitchen::CarClicked)
        .Op("ToyClicked", &Kitchen::ToyClicked)
        .Op("SinkController", &Kitchen::SinkController)
        .Op("PicClicked", &Kitchen::PicClicked)
        .Op("FrigDoorClicked", &Kitchen::FrigDoorClicked)
        .Op("MilkMachineClicked", &Kitchen::MilkMachineClicked)
        .Op("BreadClicked", &Kitchen::BreadClicked)
        .Op("CarStop", &Kitchen::CarStop)
        .Op("MachineOn", &Kitchen::MachineOn);
    c.Validate(CheckKitchen);
}

void Kitchen::Start() {
    // The first controller of a visit wins; one from an earlier visit is gone by now.
    if (!Instance) Instance = this;
}

// CarMoveTyre is the only link to the car: CarClicked sets it, CarStop clears it, and the tyres
// stop with the next frame. Both get the same step, so they turn together.
void Kitchen::Update() {
    if (!CarMoveTyre) return;
    patterns::Spin(Tyre1->transform, kTyreDegreesPerFrame);
    patterns::Spin(Tyre2->transform, kTyreDegreesPerFrame);
}

void Kitchen::DoorClicked(int _temp) {
    // The lambda holds _temp by reference, so it may run only while this call lasts; the same goes
    // for the other handlers with an argument. A number other than 1 or 2 plays the door sound and
    // moves no door.
    patterns::Guarded(*this, "DoorClicked", [&] {
        patterns::PlaySound(kDoorSound);
        if (_temp == 1)
            patterns::PairSwap({leftOpen}, {leftClose});
        else if (_temp == 2)
            patterns::PairSwap({RightOpen}, {RightClose});
    });
}

// Both carpets draw on one list of pictures but keep separate indexes, so changing one leaves the
// other where it was. Any other number gives just the click.
void Kitchen::CarpetClicked(int _tempCarpet) {
    patterns::Guarded(*this, "CarpetClicked", [&] {
        patterns::PlayClick();
        if (_tempCarpet == 1)
            patterns::SpriteCycle(*Carpet, Carpets, _tempCarpetIndex, true);
        else if (_tempCarpet == 2)
            patterns::SpriteCycle(*Carpet2, Carpets, _tempCarpetIndex2, true);
    });
}

// Works like the carpets: a shared list with an index for each pot. The last argument is false
// here and true for the carpets, so the two handlers are not interchangeable.
void Kitchen::PlantClicked(int _tempPot) {
    patterns::Guarded(*this, "PlantClicked", [&] {
        patterns::PlayClick();
        if (_tempPot == 1)
            patterns::SpriteCycle(*Flower, Plants, _tempFlowerIndex, false);
        else if (_tempPot == 2)
            patterns::SpriteCycle(*Flower2, Plants, _tempFlowerIndex2, false);
    });
}

void Kitchen::PicClicked() {
    patterns::Guarded(*this, "PicClicked", [&] {
        patterns::PlayClick();
        patterns::SpriteCycle(*Pic, _pics, _tempPicIndex, false);
    });
}

void Kitchen::HorseClicked() {
    patterns::Guarded(*this, "HorseClicked", [&] {
        // The sounds follow the animation step: a click for a stop, the horse for a start.
        if (patterns::PlayOrStop(*Horse))
            patterns::PlaySound(kHorseSound);
        else
            patterns::PlayClick();
    });
}

void Kitchen::ToyClicked() {
    patterns::Guarded(*this, "ToyClicked", [&] {
        patterns::PlayClick();
        patterns::PlayOrStop(*Toy);
    });
}

// The button rests for the whole drive, so a second tap cannot start another one before CarStop
// has ended the first.
void Kitchen::CarClicked() {
    Car->Play();
    CarMoveTyre = true;
    patterns::RestButton(*this, *Car->gameObject(), "CarStop", kCarSeconds);
}

// Undoes the three steps of CarClicked: the tyres, the button and the animation. Leaving out the
// wake would make the car's first drive its last.
void Kitchen::CarStop() {
    CarMoveTyre = false;
    patterns::WakeButton(*Car->gameObject());
    Car->Stop();
}

void Kitchen::SinkController(int _IsOn) {
    patterns::Guarded(*this, "SinkController", [&] {
        if (_IsOn == 1) {
            // The flags are set before the routine starts because the fade reads them to learn its
            // direction. After any tap with 1 or 2 exactly one of them is true; other values leave
            // the sink as it is.
            _Start = true;
            _Stop = false;
            WaterFromTap->SetEnabled(true);
            StreamSound(*WaterFromTap).Play();
            StartRoutine(WaterFallStart());
        } else if (_IsOn == 2) {
            _Start = false;
            _Stop = true;
            // The stream vanishes and falls silent at once; the water in the sink and the bubbles
            // are left to the fade.
            WaterFromTap->SetEnabled(false);
            StreamSound(*WaterFromTap).Stop();
            // The same routine serves both directions, since the flags and not the call decide
            // whether the water rises or sinks.
            StartRoutine(WaterFallStart());
        }
    });
}

// Not a coroutine itself: it hands on the pattern's routine. That routine gets pointers to the
// members, not copies, so it sees flags changed by a later tap, and this controller must outlive
// it.
Routine Kitchen::WaterFallStart() {
    // The end tests read the sink water's colour; the steps change the field.
    return patterns::FlagDrivenFade(
        {&waterLayerColor, &_Start, &_Stop, {SinkWater, Bubbles}, kSinkFadeInterval, true});
}

void Kitchen::FrigDoorClicked() {
    patterns::Guarded(*this, "FrigDoorClicked", [&] {
        // The lists are rebuilt at each tap, so food put in since the last one is included and
        // food taken out is left alone.
        bxc.clear();
        rb.clear();
        for (BoxCollider2D* box : frigItemsContainer->GetComponentsInChildren<BoxCollider2D>())
            bxc.emplace_back(box);
        for (Rigidbody2D* body : frigItemsContainer->GetComponentsInChildren<Rigidbody2D>())
            rb.emplace_back(body);
        patterns::PlaySound(kDoorSound);
        // The door objects themselves hold the state; there is no separate flag that could drift
        // from what is shown.
        if (DoorOpen->activeInHierarchy()) {
            // Closing freezes the food inside where it is and makes it untouchable.
            DoorOpen->SetActive(false);
            DoorClose->SetActive(true);
            for (const Ref<BoxCollider2D>& box : bxc) box->SetEnabled(false);
            // Gravity alone is not enough: a piece already moving would drift on behind the closed
            // door, so its velocity is cleared as well.
            for (const Ref<Rigidbody2D>& body : rb) {
                body->SetGravityScale(0);
                body->SetVelocity({0, 0});
            }
        } else {
            // Gravity is not given back: the food stays put until it is dragged.
            DoorOpen->SetActive(true);
            DoorClose->SetActive(false);
            for (const Ref<BoxCollider2D>& box : bxc) box->SetEnabled(true);
        }
    });
}

void Kitchen::MilkMachineClicked() {
    patterns::Guarded(*this, "MilkMachineClicked", [&] {
        patterns::PlaySound(kPourSound);
        Falling->SetEnabled(true);
        Falling_Colliding->SetEnabled(true);
        // Keeps the machine from being tapped again during the pour. MachineOn is the call that
        // ends it, after kMilkSeconds.
        patterns::RestButton(*this, MachineOf(*Falling), "MachineOn", kMilkSeconds);
        // The cup shows full from the tap on, not from the end of the pour, and MachineOn leaves
        // it full.
        Cup->sprite = FullCup;
    });
}

// Despite its name this ends the pour: both milk parts are switched off, and the machine's button
// can be tapped again.
void Kitchen::MachineOn() {
    Falling->SetEnabled(false);
    Falling_Colliding->SetEnabled(false);
    patterns::WakeButton(MachineOf(*Falling));
}

void Kitchen::BreadClicked() {
    patterns::Guarded(*this, "BreadClicked", [&] {
        // A slice counts as on the board while it is a child of BreadPosition. With no child a tap
        // makes one; with one there, the tap only logs, without a sound, until the slice has been
        // moved to another parent.
        if (BreadPosition->transform.GetChildCount() > 0) {
            Log::Info(kSliceOnBoard);
            return;
        }
        // The field's name is plural, but it refers to a single template from which each slice is
        // made.
        _tempBreadSlice = patterns::SpawnAtAnchor(*BreadSliceTemplates, BreadPosition->transform);
        patterns::PlaySound(kSliceSound);
    });
}

}  // namespace town
