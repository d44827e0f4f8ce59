#include "dragging/DragAndDropTarvo.h"

#include <algorithm>
#include <string>

#include "characters/PlayerController.h"
#include "characters/PlayerSittingController.h"
#include "core/SoundManager.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/ScrollRect.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(DragAndDropTarvo)

namespace {

// The shine highlight some pickable objects carry until they are first picked.
constexpr const char* kShineEffectType = "ShineEffect";

bool IsExcludedTag(const std::string& tag) {
    return std::find(std::begin(DragAndDropTarvo::kExcludedTags),
                     std::end(DragAndDropTarvo::kExcludedTags),
                     tag) != std::end(DragAndDropTarvo::kExcludedTags);
}

void SetLocalZ(Transform* t, float z) {
    Vec3 p = t->GetLocalPosition();
    t->SetLocalPosition({p.x, p.y, z});
}

bool IsAudioCarrier(const std::string& name) {
    return name == "ToothBursh" || name == "Hair Dryer";
}

// The tub seat places a character under "TubPlayerPosition-Mask"; a place with that seat
// and without the mask is refused at load instead of failing when a child uses the tub.
Status CheckTubMask(const DragAndDropTarvo& d) {
    const GameObject* self = d.gameObject();
    if (self->isTemplate() || !self->scene()) return {};
    bool hasTub = false, hasMask = false;
    for (GameObject* root : self->scene()->roots)
        root->VisitSubtree(true, [&](const GameObject* o) {
            if (o->name == "TubCollider_DayCare" && o->CompareTag("Chair")) hasTub = true;
            if (o->name == "TubPlayerPosition-Mask") hasMask = true;
            return true;
        });
    if (hasTub && !hasMask)
        return Error{
            "the seat \"TubCollider_DayCare\" needs an object named \"TubPlayerPosition-Mask\" "
            "in the place"};
    return {};
}

Status CheckController(const DragAndDropTarvo& d) {
    if (!d.ItemParent) return Error{"ItemParent is not set: picked objects are lifted under it"};
    if (!d.bucketSound) return Error{"bucketSound is not set: the bucket's drop plays it"};
    if (!d.CurrentScroll)
        return Error{"CurrentScroll is not set: its scrolling stops while something is carried"};
    return CheckTubMask(d);
}

}  // namespace

void DragAndDropTarvo::Describe(ClassBuilder<DragAndDropTarvo>& c) {
    c.Field("draggingItem", &DragAndDropTarvo::draggingItem)
        .Field("draggedObject", &DragAndDropTarvo::draggedObject)
        .Field("touchOffset", &DragAndDropTarvo::touchOffset)
        .Field("ItemParent", &DragAndDropTarvo::ItemParent)
        .Field("dropSound", &DragAndDropTarvo::dropSound)
        .Field("bucketSound", &DragAndDropTarvo::bucketSound)
        .Field("CurrentScroll", &DragAndDropTarvo::CurrentScroll)
        .Field("mainCamera", &DragAndDropTarvo::mainCamera)
        .Field("IsSitOnChair", &DragAndDropTarvo::IsSitOnChair)
        .Field("tempCollider", &DragAndDropTarvo::tempCollider);
    c.Op("DropItem", &DragAndDropTarvo::DropItem);
    c.Validate(CheckController);
}

void DragAndDropTarvo::Start() {
    _instance = this;
    mainCamera = Camera::main();
    mainCamera.SetLabel("mainCamera");
}

void DragAndDropTarvo::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

bool DragAndDropTarvo::HasInput() const {
    if (Input::GetMouseButton(0)) return true;
    // A touch that ended in this frame is still counted, but no longer held.
    if (Input::touchCount() == 0) return false;
    TouchPhase phase = Input::GetTouch(0).phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

bool DragAndDropTarvo::CurrentTouchPosition(Vec2& out) {
    Camera* cam = mainCamera.Get();
    if (!cam) {
        if (!warnedNoCamera_)
            Log::Error("DragAndDropTarvo on " + gameObject()->GetPath() +
                       ": no main camera to place the finger with");
        warnedNoCamera_ = true;
        return false;
    }
    Vec2 pixels = Input::mousePosition();
    if (!Input::GetMouseButton(0) && Input::touchCount() > 0) pixels = Input::GetTouch(0).position;
    out = cam->ScreenToWorldPoint(pixels);
    return true;
}

void DragAndDropTarvo::Update() {
    if (HasInput()) {
        DragOrPickUp();
        return;
    }
    if (ScrollRect* scroll = CurrentScroll.Get()) scroll->horizontal = true;
    if (draggingItem) DropItem();
}

void DragAndDropTarvo::FixedUpdate() {
    // Once the finger is up the carried object lands on what is below it, even before the
    // drop of the next frame.
    if (!HasInput())
        if (GameObject* o = draggedObject.Get())
            if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetTrigger(false);
    dropSound = nullptr;
    if (GameObject* sounds = GameObject::FindWithTag("Sounds"))
        dropSound = sounds->GetComponent<AudioSource>();
}

void DragAndDropTarvo::DragOrPickUp() {
    Vec2 p;
    if (!CurrentTouchPosition(p)) return;
    GameObject* o = draggedObject.Get();
    if (o && draggingItem)
        Drag(o, p);
    else
        PickUp(p);
}

void DragAndDropTarvo::Drag(GameObject* o, Vec2 p) {
    if (ScrollRect* scroll = CurrentScroll.Get()) scroll->horizontal = false;
    Transform* t = &o->transform;
    SetLocalZ(t, 0);
    Vec2 to = p + touchOffset;
    t->SetPosition({to.x, to.y, 0});
    if (auto* body = o->GetComponent<Rigidbody2D>()) body->SetGravityScale(1);

    if (auto* player = o->GetComponent<PlayerSittingController>()) {
        _tempPlayer = player;
        player->inPanel = false;
        CollectCharacterColliders(o, true);
        if (IsSitOnChair) player->ChairColliderOn();
        t->SetLocalScale({1, 1, 1});
    }
    // The standing twin: a carried character has left the panel and, if it sat, stands up
    // and frees its chair, as the sitting twin does. Without this a standing character that
    // once went back to the panel would ignore everything for the rest of the place, and one
    // carried off its chair would keep the chair switched off.
    if (auto* standing = o->GetComponent<PlayerController>()) {
        standing->inPanel = false;
        if (IsSitOnChair) standing->ChairColliderOn();
    }

    if (IsAudioCarrier(o->name))
        if (auto* audio = o->GetComponent<AudioSource>(); audio && !audio->isPlaying())
            audio->Play();
    SetIndicators(o, true);
}

void DragAndDropTarvo::PickUp(Vec2 p) {
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(p, p, kPickRayLength);
    if (hits.empty()) return;
    // Only the first reported hit counts: what lies under a surface is not reachable.
    const RaycastHit2D& first = hits.front();
    if (!first.collider) return;
    // The hit names the object of the body the collider moves with, so a press on a
    // figure's own collider picks the whole character.
    Rigidbody2D* body = first.collider->attachedRigidbody();
    GameObject* o = body ? body->gameObject() : first.gameObject();
    if (!o || IsExcludedTag(o->tag)) return;

    draggingItem = true;
    draggedObject = o;
    Transform* t = &o->transform;
    touchOffset = t->GetPosition().xy() - p;
    if (o->CompareTag("chok")) t->SetEulerAngles({0, 0, -45});
    if (Component* shine = o->GetComponent(kShineEffectType)) Destroy(shine);
    if (auto* own = o->GetComponent<Rigidbody2D>()) own->SetSimulated(true);
    if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetTrigger(true);
    Transform* parent = t->GetParent();
    temp = parent ? parent->gameObject() : nullptr;
    if (GameObject* layer = ItemParent.Get()) {
        t->SetParent(&layer->transform, true);
        t->SetAsLastSibling();
    } else {
        Log::Error("DragAndDropTarvo on " + gameObject()->GetPath() + ": ItemParent is not set");
    }
    SetLocalZ(t, 0);
    Vec3 w = t->GetPosition();
    t->SetPosition({w.x, w.y, 0});
    Trace::Emit("drag", {{"op", "pick"}, {"object", o->GetPath()}});
}

void DragAndDropTarvo::DropItem() {
    GameObject* o = draggedObject.Get();
    if (o) {
        draggingItem = false;
        Transform* t = &o->transform;
        SetLocalZ(t, 1);
        t->SetLocalEulerAngles({0, 0, 0});
        Trace::Emit("drag", {{"op", "drop"}, {"object", o->GetPath()}});
        if (o->name == "bucket") {
            if (AudioSource* bucket = bucketSound.Get()) bucket->Play();
        } else if (SoundManager* sound = SoundManager::Live()) {
            if (o->name == "BigBear")
                sound->PlayObjectsSounds(28);
            else
                sound->playClick();
        }
        if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetTrigger(false);
    }
    count = 0;
    if (o) {
        auto rest = [&](Vec3 at) {
            if (auto* body = o->GetComponent<Rigidbody2D>()) {
                body->SetGravityScale(0);
                body->SetVelocity({0, 0});
            }
            o->transform.SetLocalPosition(at);
            if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetTrigger(true);
        };
        if (o->name == "Bursh") rest({1129, -154, 0});
        if (o->name == "Bursh2") rest({306, -225, 0});
        if (_tempPlayer) CollectCharacterColliders(o, false);
        if (IsAudioCarrier(o->name))
            if (auto* audio = o->GetComponent<AudioSource>(); audio && audio->isPlaying())
                audio->Stop();
        SetIndicators(o, false);
    }
    draggedObject = nullptr;
    _tempPlayer = nullptr;
}

void DragAndDropTarvo::CollectCharacterColliders(GameObject* character, bool trigger) {
    tempCollider.clear();
    for (BoxCollider2D* box : character->GetComponentsInChildren<BoxCollider2D>(true)) {
        tempCollider.emplace_back(box);
        box->SetTrigger(trigger);
    }
}

void DragAndDropTarvo::SetIndicators(GameObject* o, bool on) {
    if (!airPumpIndicators) return;
    std::vector<GameObject*> arrows = airPumpIndicators(o);
    if (arrows.empty()) return;
    if (on) {
        // Switched on once per carry: the first arrow's image tells whether they run.
        auto* firstImage = arrows[0] ? arrows[0]->GetComponent<Image>() : nullptr;
        if (!firstImage || firstImage->enabled()) return;
    }
    for (size_t i = 0; i < arrows.size() && i < 3; ++i) {
        if (!arrows[i]) continue;
        if (auto* anim = arrows[i]->GetComponent<Animation>()) {
            if (on)
                anim->Play();
            else
                anim->Stop();
        }
        if (auto* image = arrows[i]->GetComponent<Image>()) image->SetEnabled(on);
    }
}

Json DragAndDropTarvo::DumpState() const {
    Json out = Component::DumpState();
    out["count"] = count;
    return out;
}

}  // namespace town
