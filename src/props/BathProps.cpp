/*
 * Handles contacts and taps for several unrelated props that share little more than the helper
 * Still. The towel and shelf triggers follow one pattern: take the object from the drag, place it
 * under a parent, then stop its body. The tissue box and the mud are driven by named operations
 * registered in Describe. The towel also depends on the washroom instance, which holds both
 * pictures of the rail.
 */
#include "props/BathProps.h"

#include <algorithm>

#include "dragging/DragAndDropTarvo.h"
#include "places/PropPatterns.h"
#include "places/WashRoom.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(TowelCollider)
TOWN_REGISTER(CabinetLeftCollider)
TOWN_REGISTER(TissueController)
TOWN_REGISTER(MudController)
TOWN_REGISTER(LeaveController)

namespace {

// Clears gravity as well as velocity, since a body stopped in mid-air would otherwise start
// falling again. An object without a body is left as it is.
void Still(GameObject& o) {
    if (auto* body = o.GetComponent<Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetGravityScale(0);
    }
}

}  // namespace

void TowelCollider::Describe(ClassBuilder<TowelCollider>&) {}

// Without a washroom or towel homeParent_ stays empty, and the trigger then skips the move home.
void TowelCollider::Start() {
    WashRoom* room = WashRoom::_instance.Get();
    GameObject* towel = room ? room->Towel.Get() : nullptr;
    if (!towel) return;
    Transform* parent = towel->transform.GetParent();
    homeParent_ = parent ? parent->gameObject() : nullptr;
    homePosition_ = towel->transform.GetLocalPosition();
    homeScale_ = towel->transform.GetLocalScale();
}

void TowelCollider::OnTriggerEnter2D(Collider2D* other) {
    GameObject* towel = other->gameObject();
    if (towel->name != kTowelName) return;
    // The drag lets go first, so that the finger does not go on moving a towel that is being
    // hidden and moved home.
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(towel);
    towel->SetActive(false);
    WashRoom& room = *WashRoom::_instance;
    room.TowelStand->SetEnabled(true);
    room.TowelStandEmpty->SetEnabled(false);
    Still(*towel);
    // Back where the rail's tap takes it out from.
    if (GameObject* home = homeParent_.Get()) {
        towel->transform.SetParent(&home->transform, false);
        // Local values are measured against the parent, so they are restored after SetParent.
        towel->transform.SetLocalPosition(homePosition_);
        towel->transform.SetLocalScale(homeScale_);
        towel->transform.SetLocalEulerAngles({0, 0, 0});
    }
}

void CabinetLeftCollider::OnCollisionEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    // Characters are not kept; nor is anything without a body of its own to hold still.
    if (o->CompareTag("Player") || !o->GetComponent<Rigidbody2D>()) return;
    Transform* shelfParent = transform()->GetParent();
    if (!shelfParent) return;
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(o);
    o->transform.SetParent(shelfParent, true);
    // SetParent has already added the object, so the count is at least 1 and the index never
    // negative. With 3 children the index is min(4, 2) = 2, the last place; with 8 it is 4.
    o->transform.SetSiblingIndex(std::min(kShelfSibling, shelfParent->GetChildCount() - 1));
    Still(*o);
}

void TissueController::Describe(ClassBuilder<TissueController>& c) {
    c.Requires<AudioSource>();
    c.Field("TissueTemplate", &TissueController::TissueTemplate)
        .Required()
        .Field("TissueMask", &TissueController::TissueMask)
        .Required()
        .Field("_tempTissue", &TissueController::_tempTissue)
        .State()
        .Field("count", &TissueController::count)
        .State();
    c.Op("TissueBoxClicked", &TissueController::TissueBoxClicked);
}

void TissueController::TissueBoxClicked() {
    // Counts 0 to 4 give a tissue; the sixth tap ends here, without a sound.
    if (count >= kCap) return;
    GameObject* tissue = patterns::SpawnAtAnchor(*TissueTemplate, TissueMask->transform);
    tissue->transform.SetLocalPosition(kOutlet);
    _tempTissue = tissue;
    GetComponent<AudioSource>()->Play();
    ++count;
}

void MudController::Describe(ClassBuilder<MudController>& c) {
    c.Requires<Image>();
    c.Op("enabledMud", &MudController::enabledMud).Op("MudOn", &MudController::MudOn);
}

void MudController::enabledMud() {
    Invoke("MudOn", kDelay);
}

void MudController::MudOn() {
    auto* mud = GetComponent<Image>();
    mud->SetEnabled(true);
    // Opaque white removes any tint or transparency the picture had.
    mud->color = Color{1, 1, 1, 1};
}

}  // namespace town
