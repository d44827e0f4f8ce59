#include "platform/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/DrawOrder.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/ScrollRect.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {

TOWN_SYSTEM(PointerInput, 20)

PointerInput::PointerInput(World& world) : world_(world) {
    // Input is stamped with this world's frames; a new world starts with nothing held.
    Input::Reset();
}

namespace {

// What an object does with a tap that lies on its rect.
struct Catch {
    bool catches = false;      // the tap stops here
    Button* button = nullptr;  // and clicks this button, if any
};

Catch CatchOn(GameObject& o) {
    Catch out;
    auto* ownImage = o.GetComponent<Image>();
    for (auto& c : o.components()) {
        if (auto* b = dynamic_cast<Button*>(c.get())) {
            // A button whose own picture is switched off cannot be seen: it takes no tap.
            if (ownImage && !ownImage->enabled()) continue;
            if (b->IsClickable()) out = {true, b};
        } else if (auto* img = dynamic_cast<Image*>(c.get())) {
            if (!img->enabled() || !img->raycastTarget || out.button) continue;
            // A picture that catches taps stops them, whether or not it belongs to a button
            // and whether or not that button can be clicked now.
            Button* owner = o.GetComponentInParent<Button>();
            out = {true, owner && owner->IsClickable() ? owner : nullptr};
        }
    }
    return out;
}

// Whether the point lies on a button's touch area: its rect, grown about its centre to
// kMinTouch world units a side where it is smaller, so a small finger finds small buttons.
bool OnTouchArea(const Transform& t, Vec2 p) {
    if (!t.isRect || t.sizeDelta.x <= 0 || t.sizeDelta.y <= 0) return false;
    Vec3 k = t.GetLossyScale();
    if (std::fabs(k.x * k.y) < 1e-12f) return false;
    Vec3 local = t.InverseTransformPoint({p.x, p.y, 0});
    float halfX = std::max(0.5f * t.sizeDelta.x, 0.5f * PointerInput::kMinTouch / std::fabs(k.x));
    float halfY = std::max(0.5f * t.sizeDelta.y, 0.5f * PointerInput::kMinTouch / std::fabs(k.y));
    return std::fabs(local.x) <= halfX && std::fabs(local.y) <= halfY;
}

}  // namespace

Button* PointerInput::ButtonAt(World& world, Vec2 p) {
    Button* best = nullptr;
    bool caught = false;
    DrawKey topKey;
    DrawOrder::Walk(world, [&](GameObject& o, const DrawOrder::Place& place) {
        if (!place.canvasEnabled) return;
        Catch c;
        if (RectContainsPoint(o.transform, p)) {
            c = CatchOn(o);
        } else if (OnTouchArea(o.transform, p)) {
            // Beside a small button's picture only the button itself catches the tap.
            c = CatchOn(o);
            if (!c.button || c.button->gameObject() != &o) return;
        }
        if (!c.catches) return;
        DrawKey key{place.canvasOrder, place.sequence};
        if (!caught || topKey <= key) {
            best = c.button;
            topKey = key;
            caught = true;
        }
    });
    return best;
}

bool PointerInput::InterfaceCovers(World& world, Vec2 p, int aboveSortingOrder) {
    bool covered = false;
    DrawOrder::Walk(world, [&](GameObject& o, const DrawOrder::Place& place) {
        if (covered || !place.inCanvas || !place.canvasEnabled ||
            place.canvasOrder <= aboveSortingOrder || !RectContainsPoint(o.transform, p))
            return;
        covered = CatchOn(o).catches;
    });
    return covered;
}

ScrollRect* PointerInput::ScrollRectAt(World& world, Vec2 p) {
    ScrollRect* best = nullptr;
    DrawOrder::Walk(world, [&](GameObject& o, const DrawOrder::Place& place) {
        if (!place.canvasEnabled || !RectContainsPoint(o.transform, p)) return;
        if (auto* s = o.GetComponent<ScrollRect>(); s && s->enabled()) best = s;  // later wins
    });
    return best;
}

GameObject* PointerInput::ColliderObjectAt(World& world, Vec2 p) {
    std::unordered_map<const GameObject*, std::optional<DrawKey>> candidates;
    for (Collider2D* c : Physics2D::OverlapPointAll(p))
        if (c && c->isActiveAndEnabled()) candidates.emplace(c->gameObject(), std::nullopt);
    if (candidates.empty()) return nullptr;
    GameObject* best = nullptr;
    DrawKey bestKey;
    DrawOrder::Walk(world, [&](GameObject& o, const DrawOrder::Place& place) {
        if (!candidates.contains(&o)) return;
        // A drawn object stacks by what draws it; a bare collider by its canvas.
        DrawKey key{place.canvasOrder, place.sequence};
        for (auto& c : o.components()) {
            int order = 0;
            if (DrawOrder::SortingOrderOf(*c, place, order)) {
                key.sortingOrder = order;
                break;
            }
        }
        if (!best || bestKey < key) {
            best = &o;
            bestKey = key;
        }
    });
    return best;
}

void PointerInput::Send(GameObject* target, Event event) {
    if (!target || !target->activeInHierarchy()) return;
    static constexpr const char* kNames[] = {"OnMouseDown", "OnMouseDrag", "OnMouseUp"};
    // A handler may add or remove components: call a checked copy of the list.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        world_.Guard(c, kNames[static_cast<int>(event)], [&] {
            switch (event) {
                case Event::Down:
                    c->OnMouseDown();
                    break;
                case Event::Drag:
                    c->OnMouseDrag();
                    break;
                case Event::Up:
                    c->OnMouseUp();
                    break;
            }
        });
    }
}

void PointerInput::PreUpdate() {
    bool pressed = Input::GetMouseButtonDown(0);
    bool released = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    if (!pressed && !released && !held) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec2 pixels = Input::mousePosition();
    Vec2 p = camera->ScreenToWorldPoint(pixels);

    if (pressed) {
        mouseTarget_ = ColliderObjectAt(world_, p);
        Send(mouseTarget_.Get(), Event::Down);
        pressedButton_ = ButtonAt(world_, p);
        if (Button* b = pressedButton_.Get()) b->ShowPressed(true);
        // A scroll view drags only from its own window and the buttons inside it.
        ScrollRect* scroll = ScrollRectAt(world_, p);
        if (scroll && pressedButton_ &&
            !pressedButton_->transform()->IsChildOf(scroll->transform()))
            scroll = nullptr;
        scroll_ = scroll;
        pressPixels_ = pixels;
        lastWorld_ = p;
        tapCancelled_ = false;
    } else if (held) {
        Send(mouseTarget_.Get(), Event::Drag);
        if (ScrollRect* s = scroll_.Get(); s && s->isActiveAndEnabled()) {
            s->ScrollBy(p - lastWorld_);
            if ((s->horizontal || s->vertical) && pressedButton_ &&
                Vec2::Distance(pixels, pressPixels_) > kDragThreshold) {
                tapCancelled_ = true;
                pressedButton_->ShowPressed(false);
            }
        }
        lastWorld_ = p;
    }

    if (released) {
        Send(mouseTarget_.Get(), Event::Up);
        Button* pressedButton = pressedButton_.Get();
        if (pressedButton) pressedButton->ShowPressed(false);
        if (pressedButton && !tapCancelled_ && ButtonAt(world_, p) == pressedButton)
            pressedButton->Click();
        mouseTarget_ = nullptr;
        pressedButton_ = nullptr;
        scroll_ = nullptr;
    }
}

}  // namespace town
