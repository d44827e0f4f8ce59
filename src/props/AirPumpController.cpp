/*
 * Runs the pump from its nozzle. Entering a flat tent's trigger takes the pump from the drag
 * controller, records the tent and its height, and switches the pump's box off. Each accepted
 * click then starts a Stroke, which raises the recorded tent or, with nothing to raise, frees the
 * pump. The stroke count lives on the tent's CampCollider, so it outlasts the pump's visit, while
 * _tempScale and _tempCamp describe only the current one.
 */
#include "props/AirPumpController.h"

#include <string>

#include "dragging/DragAndDropTarvo.h"
#include "places/Forest.h"
#include "places/PropPatterns.h"
#include "platform/Animation.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "props/CampCollider.h"

namespace town {

TOWN_REGISTER(AirPumpController)

namespace {

constexpr size_t kArrows = 3;

// The drag controller blinks the arrows of a carried pump: the pump is the carried object
// or holds the nozzle among its children.
const bool kIndicatorsHooked = [] {
    DragAndDropTarvo::airPumpIndicators = [](GameObject* carried) {
        std::vector<GameObject*> arrows;
        auto* pump = carried ? carried->GetComponentInChildren<AirPumpController>(true) : nullptr;
        if (!pump) return arrows;
        // An unset arrow stays in the list as nullptr, so positions match Indicator.
        for (const Ref<Animation>& arrow : pump->Indicator)
            arrows.push_back(arrow ? arrow->gameObject() : nullptr);
        return arrows;
    };
    return true;
}();

Status CheckPump(const AirPumpController& a) {
    if (a.gameObject()->isTemplate()) return {};
    const Transform* parent = a.transform()->GetParent();
    const GameObject* pump = parent ? parent->gameObject() : nullptr;
    if (!pump || !pump->GetComponent<Rigidbody2D>() || !pump->GetComponent<BoxCollider2D>())
        return Error{"the nozzle's parent is the pump: it needs a Rigidbody2D and a BoxCollider2D"};
    auto* nozzle = a.GetComponent<BoxCollider2D>();
    if (!nozzle || !nozzle->isTrigger)
        return Error{"the nozzle needs a trigger BoxCollider2D (it enters the flat tents)"};
    if (a.Indicator.size() != kArrows)
        return Error{"Indicator needs " + std::to_string(kArrows) + " arrows, has " +
                     std::to_string(a.Indicator.size())};
    for (size_t i = 0; i < a.Indicator.size(); ++i)
        if (!a.Indicator[i]->GetComponent<Image>())
            return Error{"Indicator[" + std::to_string(i) +
                         "] needs an Image on its object (shown while the pump is carried)"};
    return {};
}

}  // namespace

void AirPumpController::Describe(ClassBuilder<AirPumpController>& c) {
    (void)kIndicatorsHooked;
    c.Field("airPumpUp", &AirPumpController::airPumpUp)
        .Required()
        .Field("airPumpDown", &AirPumpController::airPumpDown)
        .Required()
        .Field("Indicator", &AirPumpController::Indicator)
        .Required("the arrows that blink while the pump is carried")
        .Field("_drag", &AirPumpController::_drag)
        .State()
        .Field("_tempScale", &AirPumpController::_tempScale)
        .State()
        .Field("_tempCamp", &AirPumpController::_tempCamp)
        .State();
    // Design data binds the tap by this string, so renaming it breaks the binding.
    c.Op("AirPumpClicked", &AirPumpController::AirPumpClicked);
    c.Validate(CheckPump);
}

// Has no null check of its own: it relies on the parent that CheckPump demands of a pump that is
// not a template.
GameObject& AirPumpController::Pump() const {
    return *transform()->GetParent()->gameObject();
}

void AirPumpController::Start() {
    _drag = FindObjectOfType<DragAndDropTarvo>();
    _drag.SetLabel("_drag");
    _tempCamp.SetLabel("_tempCamp");
}

void AirPumpController::Update() {
    // Drops the mark once the button is up, so a hold that ended without a click does not swallow
    // a later tap.
    if (!Input::GetMouseButton(0)) carriedOn_ = false;
}

void AirPumpController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* tent = other->gameObject();
    auto* camp = tent->GetComponent<CampCollider>();
    if (tent->name != CampCollider::kFlatName || !camp) return;
    GameObject* final = camp->Final();
    if (!final) return;
    // Taken from the tent's present scale, so a pump brought back to a half-raised tent goes on
    // from there.
    _tempScale = final->transform.GetLocalScale().y;
    _tempCamp = tent;
    GameObject& pump = Pump();
    if (DragAndDropTarvo* drag = _drag.Get()) {
        // Must be read before TakeOver, which ends the drag. It stays false when the pump arrived
        // without being carried, and then the first click already counts.
        carriedOn_ = drag->draggedObject.Get() == &pump;
        drag->TakeOver(&pump);
    }
    // The take-over settles every collider of the pump solid; the nozzle stays a trigger.
    if (auto* nozzle = GetComponent<BoxCollider2D>()) nozzle->SetTrigger(true);
    if (auto* body = pump.GetComponent<Rigidbody2D>()) {
        // Without a stop and zero gravity the body would drift or fall off the tent.
        body->SetVelocity({0, 0});
        body->SetGravityScale(0);
    }
    // Switched off, the pump stays where it works: nothing picks it up until a stroke frees it.
    if (auto* box = pump.GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void AirPumpController::OnTriggerExit2D(Collider2D* other) {
    // Only leaving the tent it is on ends the work; passing other things does not.
    if (other->gameObject() == _tempCamp.Get()) _tempCamp = nullptr;
}

void AirPumpController::AirPumpClicked() {
    if (carriedOn_) {
        carriedOn_ = false;
        return;
    }
    StartRoutine(Stroke());
}

// Forgetting the tent means later strokes only work the handle until the nozzle enters a flat tent
// again.
void AirPumpController::FreePump() {
    if (auto* box = Pump().GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    _tempCamp = nullptr;
}

Routine AirPumpController::Stroke() {
    airPumpDown->SetEnabled(true);
    airPumpUp->SetEnabled(false);
    patterns::PlaySound(kPumpSound);
    co_await WaitForSeconds(kStrokeSeconds);
    airPumpDown->SetEnabled(false);
    airPumpUp->SetEnabled(true);

    // Looked up after the wait, since the nozzle may have left the tent or an overlapping stroke
    // may have raised it meanwhile. This also keeps quick taps from counting past the fifth
    // stroke.
    GameObject* tent = _tempCamp.Get();
    auto* camp = tent ? tent->GetComponent<CampCollider>() : nullptr;
    GameObject* final = camp ? camp->Final() : nullptr;
    // A non-null `final` implies a non-null `camp`, so the count is read only when there is one.
    // The height limit also bounds the starting scale: from 0.1, four strokes reach 0.792688 and
    // the fifth is still allowed, but from 0.11 they reach 0.802688 and the fifth is refused.
    if (!final || camp->airInhealerNumber >= kStrokesToStand || !(_tempScale < kFullHeight)) {
        FreePump();
        co_return;
    }
    camp->airInhealerNumber += 1;
    _tempScale += kStrokeGrowth;
    Vec3 s = final->transform.GetLocalScale();
    final->transform.SetLocalScale({s.x, _tempScale, 0});
    // Only the flat tent's picture goes: its collider keeps the nozzle's contact for the
    // strokes still to come.
    for (Image* picture : tent->GetComponentsInChildren<Image>(true)) picture->SetEnabled(false);

    // Passed once per tent, because the check above turns away strokes after the fifth. The pump's
    // box is not switched on here; a further stroke does that through FreePump.
    if (camp->airInhealerNumber != kStrokesToStand) co_return;
    patterns::ReportProgress(kAchievement, kProgress);
    // A missing Forest or hammer is logged and the rest still runs, so the peg shows either way.
    if (Forest* forest = FindObjectOfType<Forest>())
        forest->MoveAirpumpOut();
    else
        Log::Error("AirPumpController on " + gameObject()->GetPath() +
                   ": no Forest to move the pump aside");
    camp->Nail->SetActive(true);
    if (GameObject* hammer = GameObject::Find(kHammerName))
        hammer->transform.SetLocalPosition({kHammerX, kHammerY, 0});
    else
        Log::Error(std::string("AirPumpController: the tent stands but there is no \"") +
                   kHammerName + "\" to hammer its peg");
}

}  // namespace town
