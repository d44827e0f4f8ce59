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

AudioSource& StreamSound(const Image& stream) {
    auto* audio = stream.GetComponent<AudioSource>();
    if (!audio) ThrowMissing("AudioSource", "WaterFromTap");
    return *audio;
}

GameObject& MachineOf(const Image& falling) {
    Transform* parent = falling.transform()->GetParent();
    if (!parent) ThrowMissing("GameObject", "Falling's parent (the milk machine)");
    return *parent->gameObject();
}

Status CheckKitchen(const Kitchen& k) {
    using placecheck::AllSet;
    if (Status s = AllSet<GameObject>({{&k.leftOpen, "leftOpen"},
                                       {&k.leftClose, "leftClose"},
                                       {&k.RightClose, "RightClose"},
                                       {&k.RightOpen, "RightOpen"},
                                       {&k.BreadSliceTemplates, "BreadSliceTemplates"},
                                       {&k.BreadPosition, "BreadPosition"},
                                       {&k.Tyre1, "Tyre1"},
                                       {&k.Tyre2, "Tyre2"},
                                       {&k.frigItemsContainer, "frigItemsContainer"},
                                       {&k.DoorOpen, "DoorOpen"},
                                       {&k.DoorClose, "DoorClose"}});
        !s)
        return s;
    if (Status s = AllSet<Image>({{&k.Carpet, "Carpet"},
                                  {&k.Carpet2, "Carpet2"},
                                  {&k.Flower, "Flower"},
                                  {&k.Flower2, "Flower2"},
                                  {&k.SinkWater, "SinkWater"},
                                  {&k.Bubbles, "Bubbles"},
                                  {&k.Pic, "Pic"},
                                  {&k.Falling_Colliding, "Falling_Colliding"},
                                  {&k.Cup, "Cup"}});
        !s)
        return s;
    if (Status s = AllSet<Animation>({{&k.Horse, "Horse"}, {&k.Toy, "Toy"}}); !s) return s;
    const std::pair<const std::vector<Sprite>*, const char*> lists[] = {
        {&k.Carpets, "Carpets"}, {&k.Plants, "Plants"}, {&k._pics, "_pics"}};
    for (const auto& [list, name] : lists)
        if (list->empty()) return Error{std::string(name) + " needs at least one sprite"};
    if (!k.FullCup) return Error{"FullCup is not set"};
    if (Status s = placecheck::Carries<AudioSource>(k.WaterFromTap, "WaterFromTap",
                                                    "the sink's running water");
        !s)
        return s;
    if (!k.Car) return Error{"Car is not set"};
    if (!k.Car->GetComponent<Button>())
        return Error{"Car needs a Button on its object (the car's tap)"};
    if (!k.Falling) return Error{"Falling is not set"};
    Transform* machine = k.Falling->transform()->GetParent();
    if (!machine || !machine->gameObject()->GetComponent<Button>())
        return Error{"Falling's parent needs a Button (the milk machine's tap)"};
    return {};
}

}  // namespace

void Kitchen::Describe(ClassBuilder<Kitchen>& c) {
    c.Field("leftOpen", &Kitchen::leftOpen)
        .Field("leftClose", &Kitchen::leftClose)
        .Field("RightClose", &Kitchen::RightClose)
        .Field("RightOpen", &Kitchen::RightOpen)
        .Field("Carpets", &Kitchen::Carpets)
        .Field("Carpet", &Kitchen::Carpet)
        .Field("Carpet2", &Kitchen::Carpet2)
        .Field("Plants", &Kitchen::Plants)
        .Field("Flower", &Kitchen::Flower)
        .Field("Flower2", &Kitchen::Flower2)
        .Field("Horse", &Kitchen::Horse)
        .Field("Toy", &Kitchen::Toy)
        .Field("BreadSliceTemplates", &Kitchen::BreadSliceTemplates)
        .Field("BreadPosition", &Kitchen::BreadPosition)
        .Field("Car", &Kitchen::Car)
        .Field("Tyre1", &Kitchen::Tyre1)
        .Field("Tyre2", &Kitchen::Tyre2)
        .Field("CarMoveTyre", &Kitchen::CarMoveTyre)
        .Field("WaterFromTap", &Kitchen::WaterFromTap)
        .Field("SinkWater", &Kitchen::SinkWater)
        .Field("Bubbles", &Kitchen::Bubbles)
        .Field("Pic", &Kitchen::Pic)
        .Field("_pics", &Kitchen::_pics)
        .Field("frigItemsContainer", &Kitchen::frigItemsContainer)
        .Field("DoorOpen", &Kitchen::DoorOpen)
        .Field("DoorClose", &Kitchen::DoorClose)
        .Field("Falling", &Kitchen::Falling)
        .Field("Falling_Colliding", &Kitchen::Falling_Colliding)
        .Field("Cup", &Kitchen::Cup)
        .Field("EmptyCup", &Kitchen::EmptyCup)
        .Field("FullCup", &Kitchen::FullCup)
        .Field("_tempCarpetIndex", &Kitchen::_tempCarpetIndex)
        .Field("_tempCarpetIndex2", &Kitchen::_tempCarpetIndex2)
        .Field("_tempFlowerIndex", &Kitchen::_tempFlowerIndex)
        .Field("_tempFlowerIndex2", &Kitchen::_tempFlowerIndex2)
        .Field("_Start", &Kitchen::_Start)
        .Field("_Stop", &Kitchen::_Stop)
        .Field("waterLayerColor", &Kitchen::waterLayerColor)
        .Field("_tempPicIndex", &Kitchen::_tempPicIndex)
        .Field("bxc", &Kitchen::bxc)
        .Field("rb", &Kitchen::rb)
        .Field("_tempBreadSlice", &Kitchen::_tempBreadSlice);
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

void Kitchen::Update() {
    if (!CarMoveTyre) return;
    patterns::Spin(Tyre1->transform, kTyreDegreesPerFrame);
    patterns::Spin(Tyre2->transform, kTyreDegreesPerFrame);
}

void Kitchen::DoorClicked(int _temp) {
    patterns::Guarded(*this, "DoorClicked", [&] {
        patterns::PlaySound(kDoorSound);
        if (_temp == 1)
            patterns::PairSwap({leftOpen}, {leftClose});
        else if (_temp == 2)
            patterns::PairSwap({RightOpen}, {RightClose});
    });
}

void Kitchen::CarpetClicked(int _tempCarpet) {
    patterns::Guarded(*this, "CarpetClicked", [&] {
        patterns::PlayClick();
        if (_tempCarpet == 1)
            patterns::SpriteCycle(*Carpet, Carpets, _tempCarpetIndex, true);
        else if (_tempCarpet == 2)
            patterns::SpriteCycle(*Carpet2, Carpets, _tempCarpetIndex2, true);
    });
}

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

void Kitchen::CarClicked() {
    Car->Play();
    CarMoveTyre = true;
    patterns::RestButton(*this, *Car->gameObject(), "CarStop", kCarSeconds);
}

void Kitchen::CarStop() {
    CarMoveTyre = false;
    patterns::WakeButton(*Car->gameObject());
    Car->Stop();
}

void Kitchen::SinkController(int _IsOn) {
    patterns::Guarded(*this, "SinkController", [&] {
        if (_IsOn == 1) {
            _Start = true;
            _Stop = false;
            WaterFromTap->SetEnabled(true);
            StreamSound(*WaterFromTap).Play();
            StartRoutine(WaterFallStart());
        } else if (_IsOn == 2) {
            _Start = false;
            _Stop = true;
            WaterFromTap->SetEnabled(false);
            StreamSound(*WaterFromTap).Stop();
            StartRoutine(WaterFallStart());
        }
    });
}

Routine Kitchen::WaterFallStart() {
    // The end tests read the sink water's colour; the steps change the field.
    return patterns::FlagDrivenFade(
        {&waterLayerColor, &_Start, &_Stop, {SinkWater, Bubbles}, kSinkFadeInterval, true});
}

void Kitchen::FrigDoorClicked() {
    patterns::Guarded(*this, "FrigDoorClicked", [&] {
        bxc.clear();
        rb.clear();
        for (BoxCollider2D* box : frigItemsContainer->GetComponentsInChildren<BoxCollider2D>())
            bxc.emplace_back(box);
        for (Rigidbody2D* body : frigItemsContainer->GetComponentsInChildren<Rigidbody2D>())
            rb.emplace_back(body);
        patterns::PlaySound(kDoorSound);
        if (DoorOpen->activeInHierarchy()) {
            // Closing freezes the food inside where it is and makes it untouchable.
            DoorOpen->SetActive(false);
            DoorClose->SetActive(true);
            for (const Ref<BoxCollider2D>& box : bxc) box->SetEnabled(false);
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
        patterns::RestButton(*this, MachineOf(*Falling), "MachineOn", kMilkSeconds);
        Cup->sprite = FullCup;
    });
}

void Kitchen::MachineOn() {
    Falling->SetEnabled(false);
    Falling_Colliding->SetEnabled(false);
    patterns::WakeButton(MachineOf(*Falling));
}

void Kitchen::BreadClicked() {
    patterns::Guarded(*this, "BreadClicked", [&] {
        if (BreadPosition->transform.GetChildCount() > 0) {
            Log::Info(kSliceOnBoard);
            return;
        }
        _tempBreadSlice = patterns::SpawnAtAnchor(*BreadSliceTemplates, BreadPosition->transform);
        patterns::PlaySound(kSliceSound);
    });
}

}  // namespace town
