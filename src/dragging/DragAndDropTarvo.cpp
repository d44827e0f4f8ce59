#include "dragging/DragAndDropTarvo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "platform/DrawOrder.h"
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

// The roots of the place that `self` belongs to. A place is built beside the one it
// replaces, so at load the scene still holds the old place's roots: they are not walked.
std::vector<GameObject*> OwnPlaceRoots(const GameObject* self) {
    std::vector<GameObject*> roots;
    uint32_t serial = self->buildSerial();
    for (GameObject* root : self->scene()->roots)
        if (root->buildSerial() == serial || serial == 0) roots.push_back(root);
    return roots;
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
    for (GameObject* root : OwnPlaceRoots(self))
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

// A box in some object's space: centre and half size.
struct Box {
    Vec2 centre, half;
};

// The box around a character's own colliders and those of its two figures, in the
// character's local units; false when it has none.
bool CharacterExtent(const GameObject* character, Box& out) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    auto add = [&](const BoxCollider2D* box, Vec3 at, Vec3 scale) {
        Vec2 c{at.x + box->offset.x * scale.x, at.y + box->offset.y * scale.y};
        Vec2 h{0.5f * box->size.x * std::fabs(scale.x), 0.5f * box->size.y * std::fabs(scale.y)};
        minX = any ? std::min(minX, c.x - h.x) : c.x - h.x;
        minY = any ? std::min(minY, c.y - h.y) : c.y - h.y;
        maxX = any ? std::max(maxX, c.x + h.x) : c.x + h.x;
        maxY = any ? std::max(maxY, c.y + h.y) : c.y + h.y;
        any = true;
    };
    if (auto* box = character->GetComponent<BoxCollider2D>()) add(box, {0, 0, 0}, {1, 1, 1});
    for (int i = 0; i < 2 && i < character->transform.GetChildCount(); ++i) {
        const Transform* figure = character->transform.GetChild(i);
        if (auto* box = figure->gameObject()->GetComponent<BoxCollider2D>())
            add(box, figure->GetLocalPosition(), figure->GetLocalScale());
    }
    out = {{(minX + maxX) / 2, (minY + maxY) / 2}, {(maxX - minX) / 2, (maxY - minY) / 2}};
    return any;
}

// The world x and y ranges that a panel area may cover: a panel that scrolls sideways
// brings its areas anywhere across its window.
Bounds2D PanelAreaReach(const BoxCollider2D& area) {
    Bounds2D b = area.GetBounds();
    for (const Transform* t = area.transform()->GetParent(); t; t = t->GetParent()) {
        auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
        if (!scroll || !scroll->horizontal) continue;
        Rect window = WorldRect(*t);
        b.min.x = std::min(b.min.x, window.x);
        b.max.x = std::max(b.max.x, window.x + window.width);
    }
    return b;
}

// No seated character, nor one standing up from its seat, may reach into a panel area:
// there a lift off the seat would count as a carry into the panel.
Status CheckSeatsClearOfPanel(const DragAndDropTarvo& d) {
    const GameObject* self = d.gameObject();
    const GameObject* layer = d.ItemParent.Get();
    if (self->isTemplate() || !self->scene() || !layer) return {};
    std::vector<const GameObject*> seats, characters;
    std::vector<const BoxCollider2D*> areas;
    const std::vector<GameObject*> roots = OwnPlaceRoots(self);
    for (GameObject* root : roots)
        root->VisitSubtree(true, [&](const GameObject* o) {
            if (o->isTemplate()) return true;
            if (o->CompareTag("Chair") && o->GetComponent<BoxCollider2D>()) seats.push_back(o);
            if (o->CompareTag("CharacterPanel"))
                if (auto* box = o->GetComponent<BoxCollider2D>()) areas.push_back(box);
            if (o->GetComponent<PlayerSittingController>() || o->GetComponent<PlayerController>())
                characters.push_back(o);
            return true;
        });
    auto find = [&](std::string_view name) -> GameObject* {
        GameObject* found = nullptr;
        for (GameObject* root : roots)
            root->VisitSubtree(true, [&](const GameObject* o) {
                if (o->name == name && !found) found = const_cast<GameObject*>(o);
                return !found;
            });
        return found;
    };
    Vec3 layerScale = layer->transform.GetLossyScale();
    for (const GameObject* character : characters) {
        Box local;
        if (!CharacterExtent(character, local)) continue;
        bool standingType = !character->GetComponent<PlayerSittingController>();
        // A carried character keeps its own scale in the layer only when it is of the
        // standing type; the other kind is set to scale 1 there.
        Vec3 own = standingType ? character->transform.GetLocalScale() : Vec3{1, 1, 1};
        Vec2 k{std::fabs(layerScale.x * own.x), std::fabs(layerScale.y * own.y)};
        for (const GameObject* seat : seats) {
            Vec3 at = standingType ? seat->transform.GetPosition() +
                                         Vec3{0, PlayerController::kSeatHeight, 0}
                                   : PlayerSittingController::SeatedPosition(seat, find);
            Vec2 c{at.x + local.centre.x * k.x, at.y + local.centre.y * k.y};
            Vec2 h{local.half.x * k.x, local.half.y * k.y};
            for (const BoxCollider2D* area : areas) {
                Bounds2D b = PanelAreaReach(*area);
                if (c.x - h.x < b.max.x && b.min.x < c.x + h.x && c.y - h.y < b.max.y &&
                    b.min.y < c.y + h.y)
                    return Error{"the seat \"" + seat->GetPath() + "\" puts the character \"" +
                                 character->name + "\" over the panel area \"" +
                                 area->gameObject()->GetPath() +
                                 "\": move the seat up or the panel down"};
            }
        }
    }
    return {};
}

// Warns about every object of the place that a child picks up whose collider is smaller
// than kMinTouch on a side: a small finger misses it. Only a warning: the place still works.
// (Buttons need no check: the pointer input grows their touch area to that size.)
void WarnSmallTouchAreas(const DragAndDropTarvo& d) {
    const GameObject* self = d.gameObject();
    if (self->isTemplate() || !self->scene()) return;
    auto warn = [](const GameObject* o, const char* what, Vec2 size) {
        if (size.x >= DragAndDropTarvo::kMinTouch - 1e-3f &&
            size.y >= DragAndDropTarvo::kMinTouch - 1e-3f)
            return;
        char text[64];
        std::snprintf(text, sizeof text, "%.2f x %.2f", size.x, size.y);
        Log::Warning(o->GetPath() + ": its " + what + " is " + text +
                     " world units, smaller than the touch area a child needs (0.6 x 0.6)");
    };
    // Shown objects only: what is hidden at the start (inactive) is checked by no one here.
    std::function<void(const GameObject*)> visit = [&](const GameObject* o) {
        if (o->isTemplate() || !o->activeSelf()) return;
        if (!IsExcludedTag(o->tag)) {
            Vec3 k = o->transform.GetLossyScale();
            auto* box = o->GetComponent<BoxCollider2D>();
            if (box && o->GetComponent<Rigidbody2D>())
                warn(o, "collider", {std::fabs(box->size.x * k.x), std::fabs(box->size.y * k.y)});
        }
        for (Transform* child : o->transform.children()) visit(child->gameObject());
    };
    for (GameObject* root : OwnPlaceRoots(self)) visit(root);
}

// A stand holds things up and has them moved off it by its box collider, so it needs one,
// solid, on a fixed object (no body of its own).
Status CheckStands(const DragAndDropTarvo& d) {
    const GameObject* self = d.gameObject();
    if (self->isTemplate() || !self->scene()) return {};
    Status result;
    for (GameObject* root : OwnPlaceRoots(self))
        root->VisitSubtree(true, [&](const GameObject* o) {
            if (o->tag != DragAndDropTarvo::kStandTag &&
                o->tag != DragAndDropTarvo::kHangingStandTag)
                return true;
            auto* box = o->GetComponent<BoxCollider2D>();
            if (!box || box->isTrigger || o->GetComponentInParent<Rigidbody2D>())
                result = Error{"the stand \"" + o->GetPath() + "\" (tag \"" + o->tag +
                               "\") needs a solid box collider and no body"};
            return result.ok();
        });
    return result;
}

Status CheckController(const DragAndDropTarvo& d) {
    if (!d.ItemParent) return Error{"ItemParent is not set: picked objects are lifted under it"};
    if (!d.bucketSound) return Error{"bucketSound is not set: the bucket's drop plays it"};
    if (!d.CurrentScroll)
        return Error{"CurrentScroll is not set: its scrolling stops while something is carried"};
    if (Status s = CheckTubMask(d); !s) return s;
    if (Status s = CheckSeatsClearOfPanel(d); !s) return s;
    if (Status s = CheckStands(d); !s) return s;
    WarnSmallTouchAreas(d);
    return {};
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
    // A ceiling just above the screen and a wall beside each side of it. Something let go onto
    // the things on a shelf near the top, or pushed along the ground by what lands beside it,
    // would otherwise be pushed on out of sight; the frame stops it at the edge. It leaves a
    // little room outside the screen, so that what stands reaching an edge rests without
    // touching it. Below the screen the ground of the place holds things up.
    if (Camera* cam = mainCamera.Get()) {
        constexpr float kFrameGap = 0.1f;  // world units outside the screen's edges
        constexpr float t = kFrameThickness;
        Rect view = cam->ViewRect();
        auto side = [&](const char* name, Vec2 centre, Vec2 size) {
            GameObject* o = GameObject::Create(name, gameObject());
            o->tag = "surface";
            o->transform.SetPosition({centre.x, centre.y, 0});
            o->AddComponent<BoxCollider2D>()->size = size;
        };
        float midX = view.x + view.width / 2, midY = view.y + view.height / 2;
        side("ScreenTop", {midX, view.y + view.height + kFrameGap + t / 2}, {view.width * 3, t});
        side("ScreenLeft", {view.x - kFrameGap - t / 2, midY}, {t, view.height * 3});
        side("ScreenRight", {view.x + view.width + kFrameGap + t / 2, midY}, {t, view.height * 3});
    }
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
    Vec2 to = KeepOnScreen(o, p + touchOffset);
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

bool DragAndDropTarvo::ColliderExtent(const GameObject* o, Bounds2D& out) {
    bool any = false;
    for (BoxCollider2D* box : o->GetComponentsInChildren<BoxCollider2D>()) {
        if (!box->enabled()) continue;
        Bounds2D b = box->GetBounds();
        if (any) {
            b.min = {std::min(b.min.x, out.min.x), std::min(b.min.y, out.min.y)};
            b.max = {std::max(b.max.x, out.max.x), std::max(b.max.y, out.max.y)};
        }
        out = b;
        any = true;
    }
    return any;
}

Vec2 DragAndDropTarvo::KeepOnScreen(const GameObject* o, Vec2 at) const {
    Camera* cam = mainCamera.Get();
    if (!cam) return at;
    Vec2 low = cam->ScreenToWorldPoint(Vec2{0, static_cast<float>(Screen::height())});
    Vec2 high = cam->ScreenToWorldPoint(Vec2{static_cast<float>(Screen::width()), 0});
    if (low.x > high.x) std::swap(low.x, high.x);
    if (low.y > high.y) std::swap(low.y, high.y);
    // The whole of the object stays in view where it fits: its colliders' box, taken
    // relative to its origin.
    Bounds2D extent;
    if (ColliderExtent(o, extent)) {
        Vec2 origin = o->transform.GetPosition().xy();
        Vec2 below = origin - extent.min, above = extent.max - origin;
        if (below.x + above.x <= high.x - low.x) {
            low.x += below.x;
            high.x -= above.x;
        }
        if (below.y + above.y <= high.y - low.y) {
            low.y += below.y;
            high.y -= above.y;
        }
    }
    return {std::clamp(at.x, low.x, high.x), std::clamp(at.y, low.y, high.y)};
}

Collider2D* DragAndDropTarvo::PanelAreaUnder(const GameObject* o) {
    Bounds2D extent;
    if (!ColliderExtent(o, extent)) return nullptr;
    for (GameObject* area : GameObject::FindGameObjectsWithTag("CharacterPanel")) {
        auto* box = area->GetComponent<BoxCollider2D>();
        if (!box || !box->isActiveAndEnabled()) continue;
        if (box->GetBounds().Overlaps(extent)) return box;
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
    // An object that has switched its own box collider off stays where it is, also when the
    // finger lies on a collider of one of its children (the air pump while it works on a
    // tent, through its nozzle).
    if (o != first.gameObject())
        if (auto* own = o->GetComponent<BoxCollider2D>(); own && !own->enabled()) return;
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
        MoveOffStands(o);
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

void DragAndDropTarvo::MoveOffStands(GameObject* o) {
    // Let go inside a stand, physics would push the object out along the shortest way, which
    // near the ground, the ceiling or the screen's edge can be into them, where it stays wedged
    // behind the piece. Stands do not overlap one another, so one pass over them is enough.
    Bounds2D extent;
    if (!ColliderExtent(o, extent)) return;
    constexpr float kClearance = 0.01f;  // world units between the object and the stand
    for (std::string_view tag : {kStandTag, kHangingStandTag}) {
        for (GameObject* stand : GameObject::FindGameObjectsWithTag(tag)) {
            auto* box = stand->GetComponent<BoxCollider2D>();
            if (!box || !box->isActiveAndEnabled()) continue;
            Bounds2D b = box->GetBounds();
            if (!b.Overlaps(extent)) continue;
            float by = tag == kStandTag ? b.max.y + kClearance - extent.min.y
                                        : b.min.y - kClearance - extent.max.y;
            Vec3 at = o->transform.GetPosition();
            o->transform.SetPosition({at.x, at.y + by, at.z});
            extent.min.y += by;
            extent.max.y += by;
            Trace::Emit("drag", {{"op", tag == kStandTag ? "lift" : "lower"},
                                 {"object", o->GetPath()},
                                 {"off", stand->GetPath()}});
        }
    }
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
        // No drop runs for it: the air pump's arrows stop here, as the drop would stop them.
        SetIndicators(o, false);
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
