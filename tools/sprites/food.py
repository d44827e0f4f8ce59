"""Food and drink, with the bitten steps of the foods that get eaten."""

import math

from .common import *  # noqa: F401,F403


def radial_outline(shape, c, n=144):
    """Distance from c to the edge of a star-shaped polygon, per direction."""
    out = []
    m = len(shape)
    for i in range(n):
        a = 2 * math.pi * i / n
        dx, dy = math.cos(a), math.sin(a)
        best = 0.0
        for j in range(m):
            (x1, y1), (x2, y2) = shape[j], shape[(j + 1) % m]
            ex, ey = x2 - x1, y2 - y1
            den = dx * ey - dy * ex
            if abs(den) < 1e-9:
                continue
            t = ((x1 - c[0]) * ey - (y1 - c[1]) * ex) / den
            u = ((x1 - c[0]) * dy - (y1 - c[1]) * dx) / den
            if t > 0 and -1e-9 <= u <= 1 + 1e-9:
                best = max(best, t)
        out.append((a, best))
    return out


def bitten(shape, c, bites, grow=0.0):
    """The shape with round bites taken out (each bite a few tooth circles)."""
    pts = []
    for a, r in radial_outline(shape, c):
        dx, dy = math.cos(a), math.sin(a)
        for bx, by, br in bites:
            br += grow
            fx, fy = c[0] - bx, c[1] - by
            bq = 2 * (fx * dx + fy * dy)
            cq = fx * fx + fy * fy - br * br
            disc = bq * bq - 4 * cq
            if disc >= 0:
                t = (-bq - math.sqrt(disc)) / 2
                if 0 < t < r:
                    r = t
        pts.append((c[0] + r * dx, c[1] + r * dy))
    return pts


def teeth(x, y, r, towards):
    """Three overlapping circles that make a scalloped bite at (x, y)."""
    a = math.atan2(towards[1] - y, towards[0] - x)
    out = []
    for k in (-1, 0, 1):
        aa = a + k * 0.55
        out.append((x + r * 0.35 * math.cos(aa), y + r * 0.35 * math.sin(aa), r * 0.55))
    return out


def draw_food(s, shape, c, bites, skin, flesh, extra=None):
    if bites:
        inner = bitten(shape, c, bites)
        outer = bitten(shape, c, bites, grow=4)
        s.polygon(inner, flesh, None)
        s.polygon(outer, skin, None)
        if extra:
            extra(s, bites)
        s.polygon(inner, None, INK)
    else:
        s.polygon(shape, skin)
        if extra:
            extra(s, [])


def clear_of(x, y, bites, pad):
    return all(math.hypot(x - bx, y - by) > br + pad for bx, by, br in bites)


def food_apple(bites_n):
    s = Svg(84, 92)
    shape = circle_points(42, 54, 34, 32, 60)[:-1]
    c = (42, 54)
    bites = []
    if bites_n >= 1:
        bites += teeth(78, 52, 22, c)
    if bites_n >= 2:
        bites += teeth(10, 62, 22, c)
    s.path("M 42,24 Q 40,12 46,4", None, "#6d4c41", 4)
    s.path("M 45,14 Q 60,2 68,14 Q 56,20 45,14 Z", "#4caf50")
    draw_food(s, shape, c, bites, "#e53935", "#fff3c4")
    s.ellipse(28, 42, 6, 9, WHITE, None, opacity=0.5)
    return s


def food_cookie(bites_n):
    s = Svg(84, 84)
    c = (42, 42)
    shape = circle_points(42, 42, 36, 36, 60)[:-1]
    bites = []
    if bites_n >= 1:
        bites += teeth(76, 30, 20, c)
    if bites_n >= 2:
        bites += teeth(52, 80, 20, c)

    def chips(sv, bb):
        for x, y in [(30, 28), (50, 24), (24, 50), (44, 44), (60, 52), (38, 62), (56, 36)]:
            if clear_of(x, y, bb, 6):
                sv.circle(x, y, 4, "#5d3a1a", None)
    draw_food(s, shape, c, bites, "#e0a458", "#f3d199", chips)
    return s


def food_sandwich(bites_n):
    s = Svg(116, 96)
    c = (58, 58)
    shape = [(8, 88), (58, 8), (108, 88)]
    bites = []
    if bites_n >= 1:
        bites += teeth(58, 8, 22, c)
    if bites_n >= 2:
        bites += teeth(104, 82, 22, c)
    inner_shape = [(18, 82), (58, 18), (98, 82)]

    def filling(sv, bb):
        pts = bitten(inner_shape, c, bb) if bb else inner_shape
        sv.polygon(pts, "#fff1cf", None)
        run = []
        for x, y in [(20, 78), (34, 72), (48, 80), (62, 72), (76, 80), (90, 72), (98, 78), (0, 0)]:
            if (x, y) != (0, 0) and clear_of(x, y, bb, 4):
                run.append((x, y))
                continue
            if len(run) > 1:  # lettuce only where the bread is left
                sv.polyline(run, "#5cb85c", 5)
            run = []
        if clear_of(58, 60, bb, 8):
            sv.circle(58, 60, 9, "#e74c3c", "#c0392b", 2)
    draw_food(s, shape, c, bites, "#d9a15b", "#fff1cf", filling)
    return s


def food_pizza(bites_n):
    s = Svg(104, 116)
    c = (52, 44)
    shape = [(6, 18), (98, 18), (52, 110)]
    bites = []
    if bites_n >= 1:
        bites += teeth(52, 110, 22, c)
    if bites_n >= 2:
        bites += teeth(84, 56, 20, c)

    def toppings(sv, bb):
        sv.rect(4, 8, 96, 16, "#d08a3c", rx=8)
        for x, y in [(36, 38), (64, 36), (50, 62), (46, 86)]:
            if clear_of(x, y, bb, 7):
                sv.circle(x, y, 7, "#d64545", "#a33", 2)
        sv.circle(24, 30, 3, "#2e7d32", None)
    draw_food(s, shape, c, bites, "#ffcf48", "#ffe48a", toppings)
    return s


def glass(level, liquid, w=60, h=92):
    s = Svg(w, h)
    top, bot = 6, h - 6
    lx, rx = 8, w - 8
    s.polygon([(lx, top), (rx, top), (rx - 6, bot), (lx + 6, bot)], "#cfe9ff", None, opacity=0.55)
    if level > 0:
        ly = bot - (bot - top - 8) * level
        k = 6.0 / (bot - top)  # the glass narrows towards the bottom
        s.polygon([(lx + 2 + (ly - top) * k, ly), (rx - 2 - (ly - top) * k, ly),
                   (rx - 8, bot - 2), (lx + 8, bot - 2)], liquid, None)
        s.line(lx + 4 + (ly - top) * k, ly, rx - 4 - (ly - top) * k, ly, "#9fb8cc", 2)
    s.polygon([(lx, top), (rx, top), (rx - 6, bot), (lx + 6, bot)], None)
    s.line(lx + 8, top + 10, lx + 11, bot - 14, WHITE, 3, opacity=0.8)
    return s


def coffee_cup(full):
    s = Svg(96, 74)
    s.ellipse(44, 66, 40, 6, "#f5f5f5")
    s.path("M 74,24 Q 94,26 86,44 Q 80,54 68,50", None, INK, 9)
    s.path("M 74,24 Q 94,26 86,44 Q 80,54 68,50", None, "#ff7043", 4)
    s.path("M 12,18 L 76,18 Q 74,62 44,62 Q 14,62 12,18 Z", "#ff7043")
    s.ellipse(44, 18, 32, 7, "#6d3f22" if full else "#f8e6da")
    if full:
        s.path("M 34,10 Q 30,4 36,0", None, "#bdbdbd", 2.5)
        s.path("M 50,10 Q 46,4 52,0", None, "#bdbdbd", 2.5)
    return s


def make_food():
    for n in range(3):
        suffix = "" if n == 0 else "_bite%d" % n
        put("apple" + suffix, food_apple(n))
        put("cookie" + suffix, food_cookie(n))
        put("sandwich" + suffix, food_sandwich(n))
        put("pizza_slice" + suffix, food_pizza(n))
    s = Svg(118, 74)
    s.path("M 10,20 Q 30,70 108,50 Q 112,44 106,40 Q 40,52 24,12 Z", "#ffe135")
    s.path("M 10,20 L 6,12 L 16,8 L 24,12", "#7b5a2a")
    s.path("M 30,30 Q 50,48 96,44", None, "#e0b400", 2)
    put("banana", s)
    s = Svg(116, 84)
    s.path("M 8,76 L 8,40 Q 8,8 58,8 Q 108,8 108,40 L 108,76 Z", "#d9a15b")
    for x in (34, 58, 82):
        s.path("M %d,22 Q %d,30 %d,38" % (x - 6, x, x - 6), None, "#b07a3a", 3)
    put("bread", s)
    s = Svg(124, 116)
    s.rect(10, 50, 104, 56, "#ffb3d1", rx=10)
    s.rect(10, 50, 104, 16, WHITE, rx=8)
    s.path("M 10,62 Q 24,78 38,62 Q 52,78 66,62 Q 80,78 94,62 Q 108,78 114,62", None, INK, 3)
    s.rect(56, 18, 10, 30, "#7fc8ff", rx=3)
    s.path("M 61,4 Q 54,12 61,18 Q 68,12 61,4 Z", "#ffb300")
    s.circle(30, 86, 5, "#e53935", None)
    s.circle(62, 90, 5, "#e53935", None)
    s.circle(94, 86, 5, "#e53935", None)
    put("cake", s)
    s = Svg(74, 132)
    s.polygon([(16, 56), (58, 56), (37, 126)], "#e0a458")
    s.line(24, 70, 48, 92, "#b07a3a", 2)
    s.line(50, 70, 28, 98, "#b07a3a", 2)
    s.circle(37, 40, 24, "#ff9fd0")
    s.circle(24, 54, 12, "#ff9fd0", None)
    s.circle(50, 54, 12, "#ff9fd0", None)
    s.line(14, 56, 60, 56, INK, 3)
    s.circle(37, 14, 7, "#e53935")
    put("ice_cream", s)
    for lvl, nm in ((1.0, "full"), (0.5, "half"), (0.0, "empty")):
        put("milk_glass_" + nm, glass(lvl, WHITE))
        put("water_glass_" + nm, glass(lvl, "#5bc0ff"))
    put("coffee_cup_full", coffee_cup(True))
    put("coffee_cup_empty", coffee_cup(False))
    s = Svg(112, 140)
    s.path("M 80,40 Q 110,44 104,76 Q 98,100 78,98", None, INK, 10)
    s.path("M 80,40 Q 110,44 104,76 Q 98,100 78,98", None, "#7fc8ff", 5)
    s.path("M 18,22 L 84,22 L 88,128 Q 52,136 16,128 Z", "#dff4ff", opacity=0.5)
    s.path("M 22,60 L 86,60 L 88,128 Q 52,136 16,128 Z", "#5bc0ff", None)
    s.path("M 18,22 L 84,22 L 88,128 Q 52,136 16,128 Z", None)
    s.path("M 12,14 L 30,22 L 84,22 L 86,14 Z", "#7fc8ff")
    put("jug", s)
    s = Svg(44, 40, 2)
    for bx, by, br in teeth(22, 4, 30, (22, 40)):
        s.circle(bx, by + 14, br, "#fff3c4", None)
    put("bite_mark", s, note="pale bite spot for the eating table")
