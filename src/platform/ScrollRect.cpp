#include "platform/ScrollRect.h"

#include <algorithm>

#include "platform/DrawOrder.h"

namespace town {

TOWN_REGISTER(ScrollRect)

namespace {

// How far the content may move along one axis: it keeps covering the window, and content
// smaller than the window does not move.
float Limit(float delta, float viewMin, float viewMax, float contentMin, float contentMax) {
    if (contentMax - contentMin <= viewMax - viewMin) return 0;
    // Moving by d shifts the content's edges by d; keep min <= viewMin and max >= viewMax.
    float lo = viewMax - contentMax;  // most negative move
    float hi = viewMin - contentMin;  // most positive move
    return std::clamp(delta, std::min(lo, 0.0f), std::max(hi, 0.0f));
}

}  // namespace

Vec2 ScrollRect::ScrollBy(Vec2 delta) {
    GameObject* c = content.Get();
    if (!c || (!horizontal && !vertical)) return {};
    Rect view = WorldRect(*transform());
    Rect r = WorldRect(c->transform);
    Vec2 applied;
    if (horizontal) applied.x = Limit(delta.x, view.x, view.x + view.width, r.x, r.x + r.width);
    if (vertical) applied.y = Limit(delta.y, view.y, view.y + view.height, r.y, r.y + r.height);
    if (applied.x != 0 || applied.y != 0) c->transform.Translate({applied.x, applied.y, 0});
    return applied;
}

}  // namespace town
