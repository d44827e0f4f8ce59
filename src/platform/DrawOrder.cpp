/*
 * Flattens the object tree into a back-to-front draw list and works out where rects lie in the
 * world. Collect drives Walk, which numbers the active objects and hands the nearest canvas's
 * state down the tree, then asks SortingOrderOf about each enabled component and sorts the
 * results. Kinds added through RegisterKind sit in one shared list that SortingOrderOf consults
 * last, so they must be registered before the Collect that should show them.
 */
#include "platform/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteToolkit.h"
#include "platform/Text.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {
namespace {

// A function-local static is built on first use, so kinds may be registered from other static
// initialisers whatever their order.
std::vector<DrawOrder::Kind>& Kinds() {
    static std::vector<DrawOrder::Kind> kinds;
    return kinds;
}

// `place` is taken by value: a canvas found here affects this object and its descendants but not
// its siblings. An inactive object returns before taking a number, and its whole subtree is left
// out.
void WalkObject(GameObject& o, DrawOrder::Place place, int& sequence,
                const std::function<void(GameObject&, const DrawOrder::Place&)>& visit) {
    if (!o.activeInHierarchy()) return;
    if (auto* canvas = o.GetComponent<Canvas>()) {
        place.inCanvas = true;
        place.canvasOrder = canvas->sortingOrder;
        // Being disabled is inherited: an enabled canvas below a disabled one still counts as
        // disabled, although its own order replaces the outer one.
        place.canvasEnabled = place.canvasEnabled && canvas->enabled();
    }
    place.sequence = sequence++;
    visit(o, place);
    // Children are read by index: a visitor may not restructure the tree, but stay safe.
    const auto& children = o.transform.children();
    for (size_t i = 0; i < children.size(); ++i)
        WalkObject(*children[i]->gameObject(), place, sequence, visit);
}

}  // namespace

std::array<Vec2, 4> WorldCorners(const Transform& t, Vec2 size, Vec2 pivot) {
    Transform::Affine m = t.WorldAffine();
    // A size of (2, 4) with pivot (0.5, 0) spans x -1..1 and y 0..4 before the transform is
    // applied.
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    auto at = [&](float x, float y) { return m.Apply({x, y, 0}).xy(); };
    return {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
}

Rect WorldRect(const Transform& t) {
    auto c = WorldCorners(t, t.sizeDelta);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectContainsPoint(const Transform& t, Vec2 world) {
    if (!t.isRect || t.sizeDelta.x <= 0 || t.sizeDelta.y <= 0) return false;
    // A rect scaled to nothing covers no point (its inverse would put every point on it).
    Transform::Affine m = t.WorldAffine();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    Vec3 local = t.InverseTransformPoint({world.x, world.y, 0});
    // A little slack so that points exactly on an edge survive the round trip.
    const float eps = 1e-4f;
    return std::fabs(local.x) <= 0.5f * t.sizeDelta.x + eps &&
           std::fabs(local.y) <= 0.5f * t.sizeDelta.y + eps;
}

void DrawOrder::Walk(World& world, const std::function<void(GameObject&, const Place&)>& visit) {
    int sequence = 0;
    // One sequence runs through both scenes, so survivors land on top at equal orders. The roots
    // are copied first, so a change to the list during a visit does not upset the loop.
    for (Scene* s : {&world.place(), &world.survivors()})
        for (GameObject* root : std::vector<GameObject*>(s->roots))
            WalkObject(*root, Place{}, sequence, visit);
}

// Sprites use their own order and ignore the canvas, disabled or not. `sortingOrder` is written
// even when the answer is false, so read it only after true.
bool DrawOrder::SortingOrderOf(const Component& c, const Place& place, int& sortingOrder) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(&c)) {
        sortingOrder = s->sortingOrder;
        return true;
    }
    if (auto* s = dynamic_cast<const tk2dSprite*>(&c)) {
        sortingOrder = s->sortingOrder;
        return true;
    }
    sortingOrder = place.canvasOrder;
    if (dynamic_cast<const Image*>(&c) || dynamic_cast<const Text*>(&c)) return place.canvasEnabled;
    for (const Kind& kind : Kinds())
        if (kind(c, sortingOrder)) return true;
    return false;
}

std::vector<DrawItem> DrawOrder::Collect(World& world) {
    std::vector<DrawItem> items;
    Walk(world, [&](GameObject& o, const Place& place) {
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            int order = 0;
            if (SortingOrderOf(*c, place, order))
                items.push_back({c.get(), {order, place.sequence}});
        }
    });
    // Stable: components of one object keep their order.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    return items;
}

void DrawOrder::RegisterKind(Kind kind) {
    Kinds().push_back(std::move(kind));
}

}  // namespace town
