// Where interface rects and sprites lie in the world, and the order things are drawn in.
// The renderer draws by it and the pointer input picks the topmost thing by it, so taps
// land on what the child sees on top.
//
// Order: everything is stacked by sorting order (a sprite renderer's own, otherwise the
// sorting order of the nearest canvas on or above the object; 0 outside canvases), lowest
// first; equal orders keep hierarchy order (depth first, sibling order: later is on top).
// The active place comes before the survivors of place loads.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace town {

class World;
class Component;
class GameObject;
class Transform;

// The four world corners (bottom-left, bottom-right, top-right, top-left before rotation) of
// a rect of `size` world units placed so that `pivot` (fractions of the size from the
// bottom-left) sits on the object's origin. Rotation, scale and mirroring are applied.
std::array<Vec2, 4> WorldCorners(const Transform& t, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// The axis-aligned world rect around a rect object (its sizeDelta, centred on its origin).
Rect WorldRect(const Transform& t);
// Whether a world point lies on a rect object, edges included (rotation taken into account).
// Objects that are not rects, rects of zero size and rects scaled to nothing are never hit.
bool RectContainsPoint(const Transform& t, Vec2 world);

// Where an object stands in the stacking order; a higher key is drawn later (on top).
struct DrawKey {
    int sortingOrder = 0;
    int sequence = 0;  // position in the hierarchy walk
    constexpr auto operator<=>(const DrawKey&) const = default;
};

struct DrawItem {
    Component* component;
    DrawKey key;
};

class DrawOrder {
  public:
    // What the walk knows about an object: its canvas's order and its hierarchy position.
    struct Place {
        int canvasOrder = 0;
        bool inCanvas = false;
        bool canvasEnabled = true;  // false below a disabled canvas: nothing there shows
        int sequence = 0;
    };

    // Visits every active object of the active place, then of the survivors, in hierarchy
    // order with its place in the stacking.
    static void Walk(World& world, const std::function<void(GameObject&, const Place&)>& visit);

    // The drawables (Image, Text, SpriteRenderer, tk2dSprite and registered kinds) that are
    // active and enabled, back to front.
    static std::vector<DrawItem> Collect(World& world);

    // Further kinds of drawables (particles). `kind` says whether a component is one and
    // may change its sorting order, which comes in as the canvas's order.
    using Kind = std::function<bool(const Component&, int& sortingOrder)>;
    static void RegisterKind(Kind kind);

    // The sorting order a component is drawn with, when it is a drawable.
    static bool SortingOrderOf(const Component& c, const Place& place, int& sortingOrder);
};

}  // namespace town
