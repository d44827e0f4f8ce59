#include "dragging/DragAndDropTarvo.h"

#include <algorithm>
#include <string>

#include "characters/CharacterFigure.h"
#include "characters/PlayerController.h"
#include "characters/PlayerSittingController.h"
#include "core/SoundManager.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/Rigidbody2D.h"
#include "platform/Screen.h"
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
    waitForLift_ = false;
    if (ScrollRect* scroll = CurrentScroll.Get()) scroll->horizontal = true;
    if (draggingItem) DropItem();
}

void DragAndDropTarvo::FixedUpdate() {
    // Once the finger is up the carried object lands on what is below it, even before the
    // drop of the next frame.
    if (GameObject* o = draggedObject.Get()) {
        if (!HasInput()) {
            if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetTrigger(false);
        } else if (draggingItem) {
            NoteWherePanelIs(o);
            if (auto* body = o->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
        }
    }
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
    else if (!waitForLift_)
        PickUp(p);
}

void DragAndDropTarvo::Drag(GameObject* o, Vec2 p) {
    if (ScrollRect* scroll = CurrentScroll.Get()) scroll->horizontal = false;
    Transform* t = &o->transform;
    SetLocalZ(t, 0);
    Vec2 to = KeepOnScreen(p + touchOffset);
    t->SetPosition({to.x, to.y, 0});
    if (auto* body = o->GetComponent<Rigidbody2D>()) {
        // Gravity is on for the fall after the drop, but the hand holds the object: it
        // gathers no speed while carried.
        body->SetGravityScale(1);
        body->SetVelocity({0, 0});
    }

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
    NoteWherePanelIs(o);
}

Vec2 DragAndDropTarvo::KeepOnScreen(Vec2 at) const {
    Camera* cam = mainCamera.Get();
    if (!cam) return at;
    Vec2 low = cam->ScreenToWorldPoint(Vec2{0, static_cast<float>(Screen::height())});
    Vec2 high = cam->ScreenToWorldPoint(Vec2{static_cast<float>(Screen::width()), 0});
    if (low.x > high.x) std::swap(low.x, high.x);
    if (low.y > high.y) std::swap(low.y, high.y);
    return {std::clamp(at.x, low.x, high.x), std::clamp(at.y, low.y, high.y)};
}

Collider2D* DragAndDropTarvo::PanelAreaUnder(const GameObject* o) {
    bool any = false;
    Bounds2D extent;
    for (BoxCollider2D* box : o->GetComponentsInChildren<BoxCollider2D>()) {
        if (!box->enabled()) continue;
        Bounds2D b = box->GetBounds();
        if (any) {
            b.min = {std::min(b.min.x, extent.min.x), std::min(b.min.y, extent.min.y)};
            b.max = {std::max(b.max.x, extent.max.x), std::max(b.max.y, extent.max.y)};
        }
        extent = b;
        any = true;
    }
    if (!any) return nullptr;
    for (GameObject* area : GameObject::FindGameObjectsWithTag("CharacterPanel")) {
        auto* box = area->GetComponent<BoxCollider2D>();
        if (!box || !box->isActiveAndEnabled()) continue;
        Bounds2D b = box->GetBounds();
        if (b.min.x < extent.max.x && extent.min.x < b.max.x && b.min.y < extent.max.y &&
            extent.min.y < b.max.y)
            return box;
    }
    return nullptr;
}

void DragAndDropTarvo::NoteWherePanelIs(GameObject* o) {
    if (!leftPanel_ && !PanelAreaUnder(o)) leftPanel_ = true;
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
    // A shown panel of the interface (achievements, exit, consent, ...) lies over the world:
    // a tap on it picks up nothing below it.
    auto* canvas = o->GetComponentInParent<Canvas>();
    if (PointerInput::InterfaceCovers(World::Current(), p, canvas ? canvas->sortingOrder : 0))
        return;

    draggingItem = true;
    draggedObject = o;
    Transform* t = &o->transform;
    touchOffset = t->GetPosition().xy() - p;
    // A drag that starts on a character in the panel carries the character, not the panel,
    // from its first frame on.
    if (ScrollRect* scroll = CurrentScroll.Get()) scroll->horizontal = false;
    leftPanel_ = !PanelAreaUnder(o);
    pickSpot_ = {t->GetParent() ? t->GetParent()->gameObject() : nullptr, t->GetLocalPosition(),
                 t->GetLocalScale(), InPanel(o)};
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
    if (o && (o->GetComponent<PlayerSittingController>() || o->GetComponent<PlayerController>())) {
        Collider2D* area = leftPanel_ ? PanelAreaUnder(o) : nullptr;
        if ((!leftPanel_ && pickSpot_.inPanel) || area) {
            // Never carried out of the panel (a tap, a move within it): back to its spot. Let
            // go over a panel area after leaving it: into that row.
            if (area)
                EnterPanel(o, area);
            else
                BackToPickSpot(o);
            draggingItem = false;
            count = 0;
            draggedObject = nullptr;
            _tempPlayer = nullptr;
            return;
        }
    }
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
    for (BoxCollider2D* box : character->GetComponentsInChildren<BoxCollider2D>(true))
        tempCollider.emplace_back(box);
    // The face stays a trigger: solid, it would shove a seated character off its seat when
    // another one is let go on it.
    figure::SetTriggers(character, trigger);
}

bool DragAndDropTarvo::InPanel(const GameObject* o) {
    if (auto* p = o->GetComponent<PlayerSittingController>()) return p->inPanel;
    if (auto* p = o->GetComponent<PlayerController>()) return p->inPanel;
    return false;
}

void DragAndDropTarvo::EnterPanel(GameObject* o, Collider2D* area) {
    if (auto* p = o->GetComponent<PlayerSittingController>())
        p->ReturnToPanel(area);
    else if (auto* p = o->GetComponent<PlayerController>())
        p->ReturnToPanel(area);
}

void DragAndDropTarvo::BackToPickSpot(GameObject* o) {
    TakeOver(o);
    Transform* t = &o->transform;
    if (GameObject* parent = pickSpot_.parent.Get()) t->SetParent(&parent->transform, false);
    t->SetLocalPosition(pickSpot_.localPosition);
    t->SetLocalScale(pickSpot_.localScale);
    t->SetLocalEulerAngles({0, 0, 0});
    figure::Show(o, false);
    figure::SetTriggers(o, true);
    if (auto* p = o->GetComponent<PlayerSittingController>()) p->inPanel = true;
    if (auto* p = o->GetComponent<PlayerController>()) p->inPanel = true;
    Trace::Emit("drag", {{"op", "back"}, {"object", o->GetPath()}});
}

void DragAndDropTarvo::Settle(GameObject* o) {
    figure::SetTriggers(o, false);
    figure::Stop(o);
}

void DragAndDropTarvo::TakeOver(GameObject* o) {
    if (!o) return;
    if (draggedObject.Get() == o) {
        draggedObject = nullptr;
        if (_tempPlayer && _tempPlayer->gameObject() == o) _tempPlayer = nullptr;
        if (IsAudioCarrier(o->name))
            if (auto* audio = o->GetComponent<AudioSource>(); audio && audio->isPlaying())
                audio->Stop();
        waitForLift_ = true;  // cleared by the first frame without the finger
        Trace::Emit("drag", {{"op", "takeover"}, {"object", o->GetPath()}});
    }
    Settle(o);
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
