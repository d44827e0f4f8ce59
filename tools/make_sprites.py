#!/usr/bin/env python3
"""Writes the game's placeholder sprites as small SVG files.

Every sprite is drawn from plain shapes (rect, circle, ellipse, line, polyline,
polygon, path) with solid fills, strokes and opacity only, because the sprites
are rasterised by SDL2_image's built-in nanosvg, which draws nothing fancier.
No text, gradients, filters or CSS.

Output:
  data/sprites/<name>.svg     one file per sprite
  data/sprites/catalogue.json name -> file, native size in pixels, pivot and,
                              for character figures, anchor points where the
                              overlays (eyes, lips, arms, dress, glasses, hat,
                              held item) go.

Run from anywhere:  python3 tools/make_sprites.py
The output is deterministic, so running it again changes nothing.
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "data", "sprites")

INK = "#2d2d3a"  # the outline colour of every shape
WHITE = "#ffffff"


def num(v):
    """Compact number text: one decimal at most, no trailing zeros."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


class Svg:
    """A tiny SVG writer limited to what nanosvg renders."""

    def __init__(self, w, h, sw=3):
        self.w = int(w)
        self.h = int(h)
        self.sw = sw  # default outline width
        self.parts = []

    def _emit(self, tag, attrs):
        items = []
        for k, v in attrs.items():
            if v is None:
                continue
            key = k.rstrip("_").replace("_", "-")
            if isinstance(v, float) or isinstance(v, int):
                v = num(v)
            items.append('%s="%s"' % (key, v))
        self.parts.append("<%s %s/>" % (tag, " ".join(items)))

    def _paint(self, fill, stroke, sw, opacity, extra):
        a = {"fill": fill if fill else "none"}
        if stroke:
            a["stroke"] = stroke
            a["stroke_width"] = self.sw if sw is None else sw
            a["stroke_linejoin"] = "round"
            a["stroke_linecap"] = "round"
        if opacity is not None and opacity < 1:
            a["opacity"] = opacity
        a.update(extra)
        return a

    def rect(self, x, y, w, h, fill, rx=None, stroke=INK, sw=None, opacity=None, **kw):
        a = {"x": x, "y": y, "width": w, "height": h}
        if rx:
            a["rx"] = rx
        a.update(self._paint(fill, stroke, sw, opacity, kw))
        self._emit("rect", a)

    def circle(self, cx, cy, r, fill, stroke=INK, sw=None, opacity=None, **kw):
        a = {"cx": cx, "cy": cy, "r": r}
        a.update(self._paint(fill, stroke, sw, opacity, kw))
        self._emit("circle", a)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=None, opacity=None, **kw):
        a = {"cx": cx, "cy": cy, "rx": rx, "ry": ry}
        a.update(self._paint(fill, stroke, sw, opacity, kw))
        self._emit("ellipse", a)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=None, opacity=None):
        a = {"x1": x1, "y1": y1, "x2": x2, "y2": y2}
        a.update(self._paint(None, stroke, sw, opacity, {}))
        self._emit("line", a)

    def polyline(self, pts, stroke=INK, sw=None, opacity=None):
        a = {"points": pts_text(pts)}
        a.update(self._paint(None, stroke, sw, opacity, {}))
        self._emit("polyline", a)

    def polygon(self, pts, fill, stroke=INK, sw=None, opacity=None):
        a = {"points": pts_text(pts)}
        a.update(self._paint(fill, stroke, sw, opacity, {}))
        self._emit("polygon", a)

    def path(self, d, fill=None, stroke=INK, sw=None, opacity=None):
        a = {"d": d}
        a.update(self._paint(fill, stroke, sw, opacity, {}))
        self._emit("path", a)

    def limb(self, pts, width, fill, sw=None):
        """A round-ended thick stroke with an outline: the outline colour is
        drawn wider underneath, the fill colour on top."""
        sw = self.sw if sw is None else sw
        self.polyline(pts, INK, width + 2 * sw)
        self.polyline(pts, fill, width)

    def begin(self, transform=None, opacity=None):
        attrs = []
        if transform:
            attrs.append('transform="%s"' % transform)
        if opacity is not None:
            attrs.append('opacity="%s"' % num(opacity))
        self.parts.append("<g %s>" % " ".join(attrs) if attrs else "<g>")

    def end(self):
        self.parts.append("</g>")

    def text(self):
        head = (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)
        )
        return head + "\n" + "\n".join(self.parts) + "\n</svg>\n"


def pts_text(pts):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in pts)


def star_points(cx, cy, outer, inner, n=5, turn=-90.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle_points(cx, cy, rx, ry, n=48, start=0.0, end=360.0):
    pts = []
    for i in range(n + 1):
        a = math.radians(start + (end - start) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    return (
        "M {x},{b} C {l2},{m} {l},{t} {x0l},{t0} C {x0},{t1} {x},{t2} {x},{c} "
        "C {x},{t2} {x0r},{t1} {x0rr},{t0} C {r},{t} {r2},{m} {x},{b} Z"
    ).format(
        x=num(cx), b=num(cy + s * 0.95), l2=num(cx - s * 0.9), m=num(cy + s * 0.2),
        l=num(cx - s * 1.05), t=num(cy - s * 0.45), x0l=num(cx - s * 0.55),
        t0=num(cy - s * 0.75), x0=num(cx - s * 0.2), t1=num(cy - s * 0.95),
        t2=num(cy - s * 0.6), c=num(cy - s * 0.35), x0r=num(cx + s * 0.2),
        x0rr=num(cx + s * 0.55), r=num(cx + s * 1.05), r2=num(cx + s * 0.9),
    )


# ---------------------------------------------------------------------------
# Registry

SPRITES = {}


def put(name, svg, pivot=(0.5, 0.5), **extra):
    assert name not in SPRITES, "sprite drawn twice: " + name
    SPRITES[name] = (svg, pivot, extra)


def to_anchor(svg, x, y):
    """Image pixel (x right, y down from the top-left) -> offset from the
    sprite's centre with x right and y up, the way the scene places children."""
    return [round(x - svg.w / 2.0, 1), round(svg.h / 2.0 - y, 1)]


# ---------------------------------------------------------------------------
# Characters

KINDS = {
    # size, head radius, head centre y, torso top/bottom, torso width (fractions)
    "baby": dict(w=110, h=170, hr=0.2, hy=0.23, tb=0.72, tw=0.6, feet=0.95),
    "child": dict(w=120, h=240, hr=0.13, hy=0.17, tb=0.62, tw=0.48, feet=0.95),
    "adult": dict(w=130, h=280, hr=0.1, hy=0.13, tb=0.58, tw=0.46, feet=0.96),
}

CHARS = {
    "baby_boy": dict(kind="baby", skin="#ffd9b8", hair="#c9873e", style="curl",
                     top="#7cc8f2", bottom="#7cc8f2", shoes="#ffffff"),
    "baby_girl": dict(kind="baby", skin="#e8b48a", hair="#5a3a22", style="bow",
                      top="#f9a3cb", bottom="#f9a3cb", shoes="#ffffff", bow="#ff4f8b"),
    "boy": dict(kind="child", skin="#c98e62", hair="#2b1d16", style="short",
                top="#3d8ff0", bottom="#32557a", shoes="#e53935"),
    "girl": dict(kind="child", skin="#ffd9b8", hair="#e0782a", style="pigtails",
                 top="#ff6f9f", bottom="#ff6f9f", shoes="#8e44ad", skirt=True, bow="#ffd23f"),
    "mother": dict(kind="adult", skin="#e8b48a", hair="#6b3b1f", style="long",
                   top="#9b59d0", bottom="#9b59d0", shoes="#c0392b", skirt=True),
    "father": dict(kind="adult", skin="#a86b45", hair="#1e1e1e", style="short",
                   top="#3fb25a", bottom="#4f5968", shoes="#3b2a20"),
    "grandma": dict(kind="adult", skin="#ffd9b8", hair="#d8d8e0", style="bun",
                    top="#e59ad6", bottom="#e59ad6", shoes="#6d4c41", skirt=True),
    "grandpa": dict(kind="adult", skin="#e8b48a", hair="#d8d8e0", style="bald",
                    top="#b5793d", bottom="#6b6f78", shoes="#3b2a20", moustache=True),
}

CHEEK = "#ff8fa3"
MOUTH = "#d64550"
TONGUE = "#ff9aa8"


class Body:
    """Measurements of one character, shared by every sprite of it so that the
    overlays line up with both figures."""

    def __init__(self, p):
        k = KINDS[p["kind"]]
        self.p = p
        self.w = k["w"]
        self.h = k["h"]
        self.cx = self.w / 2.0
        self.hr = k["h"] * k["hr"]
        self.hy = k["h"] * k["hy"]
        self.ttop = self.hy + self.hr * 0.92
        self.tbot = k["h"] * k["tb"]
        self.tw = self.w * k["tw"]
        self.feet = k["h"] * k["feet"]
        self.aw = max(10.0, self.tw * 0.26)  # arm thickness
        self.lw = self.tw * 0.36  # leg thickness
        self.sx = self.tw / 2.0 - self.aw * 0.35  # shoulder x offset from centre
        self.sy = self.ttop + self.aw * 0.6
        self.alen = (self.tbot - self.ttop) * 0.95
        self.baby = p["kind"] == "baby"
        self.sw = 2.5 if self.baby or p["kind"] == "child" else 3
        # face features, relative to the head centre
        self.eye_dx = self.hr * 0.38
        self.eye_dy = -self.hr * 0.02
        self.eye_rx = self.hr * 0.17
        self.eye_ry = self.hr * 0.21
        self.mouth_dy = self.hr * 0.48


def draw_hair_back(s, b, cx, hy):
    p, hr = b.p, b.hr
    st = p["style"]
    if st == "long":
        s.rect(cx - hr * 1.15, hy - hr * 1.05, hr * 2.3, hr * 2.6, p["hair"], rx=hr * 0.9)
    elif st in ("short", "pigtails", "bun"):
        s.ellipse(cx, hy - hr * 0.12, hr * 1.08, hr * 1.02, p["hair"])
    if st == "pigtails":
        for d in (-1, 1):
            s.circle(cx + d * hr * 1.12, hy - hr * 0.05, hr * 0.38, p["hair"])
            s.circle(cx + d * hr * 0.92, hy - hr * 0.25, hr * 0.14, p["bow"])
    if st == "bun":
        s.circle(cx, hy - hr * 1.12, hr * 0.38, p["hair"])


def draw_hair_front(s, b, cx, hy):
    p, hr = b.p, b.hr
    st = p["style"]
    if st in ("short", "pigtails", "long", "bun"):
        s.path(
            "M {a},{y0} Q {a},{y1} {c},{y2} Q {e},{y1} {e},{y0} "
            "Q {m},{y3} {a},{y0} Z".format(
                a=num(cx - hr * 0.98), e=num(cx + hr * 0.98), c=num(cx),
                y0=num(hy - hr * 0.3), y1=num(hy - hr * 1.1), y2=num(hy - hr * 1.1),
                m=num(cx + hr * 0.1), y3=num(hy - hr * 0.72)),
            p["hair"])
    elif st == "bald":
        for d in (-1, 1):
            s.ellipse(cx + d * hr * 0.88, hy - hr * 0.25, hr * 0.22, hr * 0.4, p["hair"])
    elif st == "curl":
        s.path("M {a},{b} Q {c},{d} {e},{f} Q {g},{h} {i},{j}".format(
            a=num(cx - hr * 0.1), b=num(hy - hr * 0.95), c=num(cx - hr * 0.15),
            d=num(hy - hr * 1.35), e=num(cx + hr * 0.18), f=num(hy - hr * 1.28),
            g=num(cx + hr * 0.35), h=num(hy - hr * 1.05), i=num(cx + hr * 0.08),
            j=num(hy - hr * 1.02)), None, p["hair"], b.sw * 1.8)
    elif st == "bow":
        s.ellipse(cx, hy - hr * 0.9, hr * 0.55, hr * 0.2, p["hair"], None)
        bx, by, r = cx + hr * 0.5, hy - hr * 0.85, hr * 0.28
        s.polygon([(bx, by), (bx - r * 1.3, by - r), (bx - r * 1.3, by + r)], p["bow"])
        s.polygon([(bx, by), (bx + r * 1.3, by - r), (bx + r * 1.3, by + r)], p["bow"])
        s.circle(bx, by, r * 0.4, p["bow"])


def draw_eyes_open(s, b, cx, hy):
    for d in (-1, 1):
        ex, ey = cx + d * b.eye_dx, hy + b.eye_dy
        s.ellipse(ex, ey, b.eye_rx, b.eye_ry, WHITE, sw=b.sw * 0.8)
        s.circle(ex + b.hr * 0.03, ey + b.hr * 0.03, b.hr * 0.1, INK, None)
        s.circle(ex + b.hr * 0.07, ey - b.hr * 0.02, b.hr * 0.035, WHITE, None)


def draw_eyes_closed(s, b, cx, hy, cover=True):
    """Closed lids. With cover, skin patches hide the open eyes underneath, so
    the sprite works as an overlay on the figure."""
    for d in (-1, 1):
        ex, ey = cx + d * b.eye_dx, hy + b.eye_dy
        if cover:
            s.ellipse(ex, ey, b.eye_rx + b.sw + 1.5, b.eye_ry + b.sw + 1.5, b.p["skin"], None)
        r = b.eye_rx * 1.05
        s.path("M {a},{y} Q {x},{y2} {c},{y}".format(
            a=num(ex - r), c=num(ex + r), x=num(ex), y=num(ey), y2=num(ey + r * 0.9)),
            None, INK, b.sw)


def draw_mouth_smile(s, b, cx, hy):
    r = b.hr * 0.25
    my = hy + b.mouth_dy - b.hr * 0.08
    s.path("M {a},{y} Q {x},{y2} {c},{y} Z".format(
        a=num(cx - r), c=num(cx + r), x=num(cx), y=num(my), y2=num(my + r * 1.1)),
        MOUTH, INK, b.sw * 0.8)


def draw_mouth_open(s, b, cx, hy, cover=True):
    my = hy + b.mouth_dy
    if cover:
        s.ellipse(cx, my, b.hr * 0.36, b.hr * 0.26, b.p["skin"], None)
    s.ellipse(cx, my, b.hr * 0.22, b.hr * 0.18, "#8e1b2a", sw=b.sw * 0.8)
    s.ellipse(cx, my + b.hr * 0.08, b.hr * 0.13, b.hr * 0.07, TONGUE, None)


def draw_head(s, b, cx, hy, eyes="open", mouth="smile"):
    p, hr = b.p, b.hr
    draw_hair_back(s, b, cx, hy)
    for d in (-1, 1):
        s.circle(cx + d * hr * 0.97, hy + hr * 0.05, hr * 0.2, p["skin"])
    s.circle(cx, hy, hr, p["skin"])
    for d in (-1, 1):
        s.circle(cx + d * hr * 0.58, hy + hr * 0.33, hr * 0.14, CHEEK, None, opacity=0.6)
    if eyes == "open":
        draw_eyes_open(s, b, cx, hy)
    else:
        draw_eyes_closed(s, b, cx, hy, cover=False)
    s.circle(cx, hy + hr * 0.18, hr * 0.07, "#e08a6a", None)
    if mouth == "smile":
        draw_mouth_smile(s, b, cx, hy)
    if p.get("moustache"):
        my = hy + b.mouth_dy - b.hr * 0.14
        s.path("M {a},{y} Q {c},{y0} {x},{y1} Q {d},{y0} {e},{y} Q {x},{y2} {a},{y} Z".format(
            a=num(cx - hr * 0.42), e=num(cx + hr * 0.42), c=num(cx - hr * 0.2),
            d=num(cx + hr * 0.2), x=num(cx), y=num(my + hr * 0.06), y0=num(my - hr * 0.14),
            y1=num(my - hr * 0.05), y2=num(my + hr * 0.02)), p["hair"], INK, b.sw * 0.8)
    draw_hair_front(s, b, cx, hy)


def draw_torso(s, b, top_y, bot_y, skirt_to=None):
    p, cx = b.p, b.cx
    s.rect(cx - b.tw / 2, top_y, b.tw, bot_y - top_y + b.tw * 0.1, p["top"], rx=b.tw * 0.3)
    if skirt_to is not None:
        s.polygon([(cx - b.tw * 0.45, bot_y - b.tw * 0.25), (cx + b.tw * 0.45, bot_y - b.tw * 0.25),
                   (cx + b.tw * 0.72, skirt_to), (cx - b.tw * 0.72, skirt_to)], p["bottom"])
    if b.baby:  # onesie snaps
        for i in range(3):
            s.circle(cx, top_y + (bot_y - top_y) * (0.3 + 0.2 * i), b.hr * 0.06, WHITE, None)


def shoulder_cap(s, b, x, y):
    s.circle(x, y, b.aw * 0.75, b.p["top"])


def draw_left_arm(s, b, sitting=False):
    """The figure's own arm on the viewer's left; the right arm is an overlay."""
    x, y = b.cx - b.sx, b.sy
    hx, hy = x - b.aw * 0.5, y + b.alen * (0.85 if sitting else 1.0)
    s.limb([(x, y), (hx, hy)], b.aw, b.p["skin"], b.sw)
    s.circle(hx, hy, b.aw * 0.62, b.p["skin"], sw=b.sw)
    shoulder_cap(s, b, x, y)


def char_stand(name, b):
    s = Svg(b.w, b.h, b.sw)
    p, cx = b.p, b.cx
    leg_top = b.tbot - b.lw * 0.5
    for d in (-1, 1):
        lx = cx + d * b.tw * 0.22
        s.limb([(lx, leg_top), (lx, b.feet - b.lw * 0.4)], b.lw, p["skin"] if p.get("skirt") else p["bottom"], b.sw)
        s.ellipse(lx + d * b.lw * 0.2, b.feet - b.lw * 0.2, b.lw * 0.75, b.lw * 0.42, p["shoes"], sw=b.sw)
    draw_left_arm(s, b)
    draw_torso(s, b, b.ttop, b.tbot, (b.tbot + (b.feet - b.tbot) * 0.45) if p.get("skirt") else None)
    if not p.get("skirt") and not b.baby:  # trouser tops
        s.rect(cx - b.tw / 2, b.tbot - b.lw * 0.3, b.tw, b.lw * 0.7, p["bottom"], rx=b.lw * 0.2, sw=b.sw)
    draw_head(s, b, cx, b.hy)
    anchors = figure_anchors(s, b, b.hy, b.sy, b.tbot)
    put(name, s, anchors=anchors)


def char_sit(name, b):
    """Seen from the front: the thighs come towards the viewer, so only the lap
    and the knees show, and the shins hang down from the knees."""
    p = b.p
    shin = (b.feet - b.tbot) * 0.34
    lap_h = b.lw * 1.0
    lap_top = b.tbot - b.lw * 0.3
    knee_y = lap_top + lap_h * 0.55
    h = knee_y + shin + b.lw * 0.75
    s = Svg(b.w + 10, h, b.sw)
    cx = s.w / 2.0
    sb = Body(p)
    sb.cx = cx
    leg = p["skin"] if p.get("skirt") else p["bottom"]
    for d in (-1, 1):
        kx = cx + d * b.tw * 0.34
        s.limb([(kx, knee_y), (kx + d * 3, knee_y + shin)], b.lw * 0.9, leg, b.sw)
        s.ellipse(kx + d * 5, knee_y + shin + b.lw * 0.1, b.lw * 0.7, b.lw * 0.45, p["shoes"], sw=b.sw)
    s.rect(cx - b.tw * 0.66, lap_top, b.tw * 1.32, lap_h, p["bottom"], rx=lap_h * 0.45, sw=b.sw)
    for d in (-1, 1):
        s.circle(cx + d * b.tw * 0.34, knee_y, b.lw * 0.55, leg if not p.get("skirt") else p["bottom"], sw=b.sw)
    draw_left_arm(s, sb, sitting=True)
    draw_torso(s, sb, b.ttop, b.tbot)
    if p.get("skirt"):
        s.rect(cx - b.tw * 0.72, lap_top - lap_h * 0.2, b.tw * 1.44, lap_h * 1.2, p["bottom"], rx=lap_h * 0.5, sw=b.sw)
    draw_head(s, sb, cx, b.hy)
    anchors = figure_anchors(s, sb, b.hy, sb.sy, b.tbot, sitting=True)
    put(name, s, anchors=anchors)


ARM_PAD = 4.0


def arm_canvas(b):
    side = b.alen + b.aw * 2 + ARM_PAD * 2
    return side


def figure_anchors(s, b, hy, sy, tbot, sitting=False):
    """Where the centre of each overlay goes on this figure."""
    side = arm_canvas(b)
    sxr = b.cx + b.sx
    # the arm sprites are square with the shoulder at the top-left quarter
    ax = sxr - (b.aw + ARM_PAD) + side / 2.0
    ay = sy - (b.aw + ARM_PAD) + side / 2.0
    hand_x, hand_y = sxr + b.aw * 1.3, sy + b.alen * 0.12
    a = {
        "eyes": to_anchor(s, b.cx, hy + b.eye_dy),
        "lips": to_anchor(s, b.cx, hy + b.mouth_dy),
        "glasses": to_anchor(s, b.cx, hy + b.eye_dy),
        "hat": to_anchor(s, b.cx, hy - b.hr * 0.7),
        "arm": to_anchor(s, ax, ay),
        "arm_up": to_anchor(s, ax, ay - b.alen * 0.35),
        "hand": to_anchor(s, hand_x, hand_y),
        "dress": to_anchor(s, b.cx, dress_centre_y(b, sitting)),
        "head": to_anchor(s, b.cx, hy),
    }
    return a


def char_overlays(key, b):
    p = b.p
    # closed eyes
    ew, eh = b.eye_dx * 2 + b.eye_rx * 2 + b.sw * 2 + 6, b.eye_ry * 2 + b.sw * 2 + 6
    s = Svg(math.ceil(ew), math.ceil(eh), b.sw)
    draw_eyes_closed(s, b, s.w / 2.0, s.h / 2.0 - b.eye_dy)
    put("char_%s_eyes_closed" % key, s)
    # open (chewing) mouth and the closed mouth it alternates with
    s = Svg(math.ceil(b.hr * 0.8), math.ceil(b.hr * 0.6), b.sw)
    draw_mouth_open(s, b, s.w / 2.0, s.h / 2.0 - b.mouth_dy)
    put("char_%s_lips" % key, s)
    s = Svg(math.ceil(b.hr * 0.8), math.ceil(b.hr * 0.6), b.sw)
    draw_mouth_smile(s, b, s.w / 2.0, s.h / 2.0 - b.mouth_dy)
    put("char_%s_lips_closed" % key, s)
    # right arm poses: the shoulder sits at (aw + pad, aw + pad) of a square
    side = arm_canvas(b)
    ox = oy = b.aw + ARM_PAD
    poses = {
        "down": [(ox, oy), (ox + b.aw * 0.5, oy + b.alen)],
        "hold": [(ox, oy), (ox + b.aw * 0.9, oy + b.alen * 0.55), (ox + b.aw * 1.3, oy + b.alen * 0.12)],
        "up": [(ox, oy), (ox + b.aw * 1.2, oy - b.aw * 0.2 + b.alen * 0.1), (ox + b.aw * 2.2, oy + b.aw * 0.2 - b.alen * 0.3)],
    }
    for pose, pts in poses.items():
        s = Svg(math.ceil(side), math.ceil(side), b.sw)
        if pose == "up":  # the raised arm needs the shoulder lower in its square
            pts = [(x, y + b.alen * 0.35) for x, y in pts]
        s.limb(pts, b.aw, p["skin"], b.sw)
        hx, hy = pts[-1]
        s.circle(hx, hy, b.aw * 0.62, p["skin"], sw=b.sw)
        shoulder_cap(s, b, pts[0][0], pts[0][1])
        note = "goes at the figure's 'arm_up' anchor" if pose == "up" else "goes at the figure's 'arm' anchor"
        put("char_%s_arm_%s" % (key, pose), s, note=note)
    # the head sleeping in a bed
    s = Svg(math.ceil(b.hr * 2.8), math.ceil(b.hr * 2.8), b.sw)
    draw_head(s, b, s.w / 2.0, s.h / 2.0 + b.hr * 0.1, eyes="closed")
    put("char_%s_head_sleep" % key, s)


def make_characters():
    for key, p in CHARS.items():
        b = Body(p)
        char_stand("char_%s_stand" % key, b)
        char_sit("char_%s_sit" % key, b)
        char_overlays(key, b)


# ---------------------------------------------------------------------------
# Dresses: boys wear Dress1-Dress4, girls Dress5-Dress11 (children's figures)

DRESSES = {
    1: dict(look="boy", main="#2f80ed", second="#1f3b63", trim="#ffffff"),
    2: dict(look="boy", main="#eb3b3b", second="#34495e", trim="#ffffff", stripes=True),
    3: dict(look="boy", main="#ffd23f", second="#2e8b57", trim="#2e8b57", overall=True),
    4: dict(look="boy", main="#ff8c1a", second="#5d4037", trim="#ffe0b2", pocket=True),
    5: dict(look="girl", main="#ff5fa2", second="#ff5fa2", trim="#ffffff", dots=True),
    6: dict(look="girl", main="#9b59b6", second="#9b59b6", trim="#f1c40f"),
    7: dict(look="girl", main="#ffd23f", second="#ffd23f", trim="#e67e22", dots=True),
    8: dict(look="girl", main="#1abc9c", second="#1abc9c", trim="#ffffff", stripes=True),
    9: dict(look="girl", main="#e74c3c", second="#e74c3c", trim="#ffffff", collar=True),
    10: dict(look="girl", main="#7fc8ff", second="#7fc8ff", trim="#ff6fa0", bow=True),
    11: dict(look="girl", main="#ff9f43", second="#ff9f43", trim="#7d3c98", stripes=True),
}

CHILD = Body(CHARS["boy"])


def dress_box(b, sitting):
    """Canvas of a dress sprite: (top y on the figure, width, height). The
    canvas starts 3 px above the torso."""
    body_h = b.tbot - b.ttop
    if sitting:
        return b.ttop - 3, b.tw * 1.45 + b.aw, body_h + b.lw * 1.0 + 8
    bottom = b.tbot + (b.feet - b.tbot) * 0.42
    return b.ttop - 3, b.tw + b.aw * 2.6, bottom - b.ttop + 9


def dress_centre_y(b, sitting):
    top, _, h = dress_box(b, sitting)
    return top + math.ceil(h) / 2.0


def dress_pattern(s, d, x0, y0, w, h):
    if d.get("stripes"):
        n = 3
        for i in range(n):
            y = y0 + h * (i + 1) / (n + 1)
            s.line(x0 + 4, y, x0 + w - 4, y, d["trim"], 4)
    if d.get("dots"):
        for i, (fx, fy) in enumerate([(0.3, 0.3), (0.7, 0.45), (0.4, 0.7), (0.75, 0.8), (0.2, 0.55)]):
            s.circle(x0 + w * fx, y0 + h * fy, 3.2, d["trim"], None)


def dress_stand(n, d):
    b = CHILD
    _, w, h = dress_box(b, False)
    s = Svg(math.ceil(w), math.ceil(h), 2.5)
    cx = s.w / 2.0
    y0 = 3.0
    tw = b.tw + 2
    body_h = b.tbot - b.ttop
    # sleeves over both shoulders
    for side in (-1, 1):
        s.circle(cx + side * b.sx, y0 + b.aw * 0.9, b.aw * 0.95, d["main"])
    if d["look"] == "boy":
        shorts_top = y0 + body_h - 4
        for side in (-1, 1):
            s.rect(cx - tw / 2 if side < 0 else cx + 1, shorts_top, tw / 2 - 1, h - shorts_top - 3,
                   d["second"], rx=4)
        s.rect(cx - tw / 2, y0, tw, body_h + 2, d["main"] if not d.get("overall") else d["trim"], rx=tw * 0.25)
        if d.get("overall"):
            s.rect(cx - tw * 0.36, y0 + body_h * 0.35, tw * 0.72, body_h * 0.7, d["main"], rx=5)
            for side in (-1, 1):
                s.line(cx + side * tw * 0.3, y0 + 3, cx + side * tw * 0.3, y0 + body_h * 0.38, d["main"], 6)
                s.circle(cx + side * tw * 0.28, y0 + body_h * 0.4, 3, INK, None)
        else:
            dress_pattern(s, d, cx - tw / 2, y0, tw, body_h)
        if d.get("pocket"):
            s.rect(cx - tw * 0.22, y0 + body_h * 0.5, tw * 0.44, body_h * 0.3, d["trim"], rx=4)
        s.path("M {a},{y} Q {x},{y2} {c},{y}".format(
            a=num(cx - tw * 0.2), c=num(cx + tw * 0.2), x=num(cx), y=num(y0 + 1), y2=num(y0 + tw * 0.22)),
            d["trim"], INK, 2.5)
    else:
        waist = y0 + body_h * 0.62
        s.polygon([(cx - tw * 0.42, waist), (cx + tw * 0.42, waist),
                   (cx + w / 2 - 2, h - 3), (cx - w / 2 + 2, h - 3)], d["main"])
        s.rect(cx - tw / 2, y0, tw, body_h * 0.7, d["main"], rx=tw * 0.25)
        s.line(cx - tw * 0.45, waist, cx + tw * 0.45, waist, d["trim"], 5)
        dress_pattern(s, d, cx - w / 2 + 8, waist, w - 16, h - waist - 4)
        s.line(cx - w / 2 + 4, h - 7, cx + w / 2 - 4, h - 7, d["trim"], 3)
        if d.get("collar"):
            for side in (-1, 1):
                s.polygon([(cx, y0 + 2), (cx + side * tw * 0.32, y0 + 1), (cx + side * tw * 0.2, y0 + tw * 0.28)], WHITE)
        if d.get("bow"):
            s.polygon([(cx, waist), (cx - 10, waist - 6), (cx - 10, waist + 6)], d["trim"])
            s.polygon([(cx, waist), (cx + 10, waist - 6), (cx + 10, waist + 6)], d["trim"])
    return s


def dress_sit(n, d):
    b = CHILD
    body_h = b.tbot - b.ttop
    lap_h = b.lw * 1.0
    _, w, h = dress_box(b, True)
    s = Svg(math.ceil(w), math.ceil(h), 2.5)
    cx = s.w / 2.0
    y0 = 3.0
    tw = b.tw + 2
    lap_top = y0 + body_h - b.lw * 0.3
    for side in (-1, 1):
        s.circle(cx + side * b.sx, y0 + b.aw * 0.9, b.aw * 0.95, d["main"])
    if d["look"] == "boy":
        s.rect(cx - b.tw * 0.68, lap_top, b.tw * 1.36, lap_h, d["second"], rx=lap_h * 0.45)
        s.rect(cx - tw / 2, y0, tw, body_h + 2, d["main"] if not d.get("overall") else d["trim"], rx=tw * 0.25)
        if d.get("overall"):
            s.rect(cx - tw * 0.36, y0 + body_h * 0.35, tw * 0.72, body_h * 0.7, d["main"], rx=5)
        else:
            dress_pattern(s, d, cx - tw / 2, y0, tw, body_h)
        if d.get("pocket"):
            s.rect(cx - tw * 0.22, y0 + body_h * 0.5, tw * 0.44, body_h * 0.3, d["trim"], rx=4)
    else:
        s.rect(cx - w / 2 + 2, lap_top - lap_h * 0.2, w - 4, lap_h * 1.3, d["main"], rx=lap_h * 0.5)
        s.rect(cx - tw / 2, y0, tw, body_h, d["main"], rx=tw * 0.25)
        s.line(cx - tw * 0.45, y0 + body_h * 0.62, cx + tw * 0.45, y0 + body_h * 0.62, d["trim"], 5)
        dress_pattern(s, d, cx - w / 2 + 8, lap_top - 4, w - 16, lap_h + 4)
        if d.get("collar"):
            for side in (-1, 1):
                s.polygon([(cx, y0 + 2), (cx + side * tw * 0.32, y0 + 1), (cx + side * tw * 0.2, y0 + tw * 0.28)], WHITE)
    return s


def dress_folded(n, d):
    s = Svg(76, 50, 2.5)
    s.rect(4, 14, 68, 32, d["second"] if d["look"] == "boy" else d["main"], rx=6)
    s.rect(4, 6, 68, 22, d["main"], rx=6)
    dress_pattern(s, d, 6, 6, 64, 22)
    s.line(22, 9, 22, 25, INK, 2)
    s.line(54, 9, 54, 25, INK, 2)
    s.circle(38, 16, 3, d["trim"], None)
    return s


def make_dresses():
    for n, d in DRESSES.items():
        name = "Dress%d" % n
        note = "%s's dress; sprite named after the dress" % d["look"]
        put(name, dress_stand(n, d), note=note)
        put(name + "_stand", dress_stand(n, d), note="same picture as " + name)
        put(name + "_sit", dress_sit(n, d))
        put(name + "_folded", dress_folded(n, d))


# ---------------------------------------------------------------------------
# Glasses and hats

def make_glasses():
    """Lens centres 26 px apart, close to the eye spacing of the faces."""
    styles = {
        1: ("round", "#e74c3c", "#d6f0ff"),
        2: ("square", "#2c3e50", "#d6f0ff"),
        3: ("star", "#f1c40f", "#fff5c2"),
        4: ("heart", "#ff5fa2", "#ffd6e8"),
        5: ("sun", "#1e1e1e", "#34495e"),
        6: ("cat", "#8e44ad", "#e8d6ff"),
    }
    for n, (style, frame, lens) in styles.items():
        s = Svg(62, 28, 3)
        for cx in (18, 44):
            if style == "round":
                s.circle(cx, 14, 10, lens, frame, 3)
            elif style == "square":
                s.rect(cx - 11, 5, 22, 18, lens, rx=3, stroke=frame, sw=3)
            elif style == "star":
                s.polygon(star_points(cx, 15, 13, 6), lens, frame, 2.5)
            elif style == "heart":
                s.path(heart_path(cx, 14, 10.5), lens, frame, 2.5)
            elif style == "sun":
                s.rect(cx - 12, 6, 24, 16, lens, rx=7, stroke=frame, sw=3)
                s.line(cx - 7, 10, cx - 2, 10, "#8fa4b8", 2)
            elif style == "cat":
                s.path("M {a},8 L {b},6 L {c},3 Q {d},21 {x},23 Q {e},23 {a},8 Z".format(
                    a=num(cx - 12), b=num(cx + 5), c=num(cx + 12), d=num(cx + 10),
                    x=num(cx), e=num(cx - 10)), lens, frame, 2.5)
        s.path("M 27,12 Q 31,8 35,12", None, frame, 3)
        put("Glasses%d" % n, s)


def make_hats():
    # Hat1 cap, Hat2 party cone, Hat3 top hat, Hat4 sun hat
    s = Svg(90, 80, 3)  # every hat has its brim on the middle line
    s.path("M 14,40 Q 14,6 45,6 Q 76,6 76,40 Z", "#2f80ed")
    s.ellipse(60, 41, 28, 6, "#1f5fbf")
    s.circle(45, 7, 4, "#ffd23f")
    s.path("M 30,38 Q 32,16 45,10", None, "#1f5fbf", 2.5)
    put("Hat1", s, note="cap")
    s = Svg(70, 144, 3)
    s.polygon([(35, 10), (60, 72), (10, 72)], "#ff5fa2")
    s.line(22, 44, 48, 44, "#ffd23f", 4)
    s.line(16, 58, 54, 58, "#7fc8ff", 4)
    s.circle(35, 10, 7, "#ffd23f")
    s.ellipse(35, 72, 27, 5, "#ff8fc0")
    put("Hat2", s, note="party hat")
    s = Svg(90, 140, 3)
    s.ellipse(45, 70, 42, 8, "#2d2d3a", WHITE, 2)
    s.rect(22, 8, 46, 62, "#2d2d3a", rx=4, stroke=WHITE, sw=2)
    s.rect(22, 52, 46, 10, "#e74c3c", stroke=None)
    put("Hat3", s, note="top hat")
    s = Svg(110, 84, 3)
    s.ellipse(55, 42, 52, 12, "#f5d37a")
    s.path("M 28,42 Q 28,10 55,10 Q 82,10 82,42 Z", "#f5d37a")
    s.path("M 29,34 Q 55,42 81,34", None, "#e74c3c", 6)
    s.circle(75, 32, 6, "#ff5fa2")
    put("Hat4", s, note="sun hat")


# ---------------------------------------------------------------------------
# Food and drink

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


# ---------------------------------------------------------------------------
# Hotel room props

WOOD = "#c68642"
WOOD_DARK = "#8d5a2b"
WALL = "#fbe3b6"
TILE = "#e9f6ff"
METAL = "#b8c4d0"
WATER = "#5bc0ff"


def door(w, h, colour, open_=False):
    s = Svg(w, h, 4)
    s.rect(4, 4, w - 8, h - 6, "#f3efe6", rx=6)
    if open_:
        s.rect(16, 16, w - 32, h - 20, "#3a3450", None)
        s.polygon([(16, 16), (48, 36), (48, h - 24), (16, h - 4)], colour)
        s.circle(40, h * 0.55, 5, "#ffd23f")
    else:
        s.rect(16, 16, w - 32, h - 20, colour, rx=4)
        s.rect(30, 34, w - 60, h * 0.32, None, rx=4, stroke=WOOD_DARK)
        s.rect(30, h * 0.5, w - 60, h * 0.4, None, rx=4, stroke=WOOD_DARK)
        s.circle(w - 40, h * 0.52, 8, "#ffd23f")
    return s


def leaf(w, h, colour, side, open_):
    if open_:
        s = Svg(40, h, 3)
        if side == "l":
            s.polygon([(4, 4), (36, 22), (36, h - 22), (4, h - 4)], colour)
        else:
            s.polygon([(36, 4), (4, 22), (4, h - 22), (36, h - 4)], colour)
        return s
    s = Svg(w, h, 3)
    s.rect(3, 3, w - 6, h - 6, colour, rx=4)
    s.rect(14, 20, w - 28, h * 0.35, None, rx=4, stroke=WOOD_DARK)
    kx = w - 14 if side == "l" else 14
    s.circle(kx, h * 0.52, 6, "#ffd23f")
    return s


def make_hotel():
    put("door_main_closed", door(220, 420, WOOD))
    put("door_main_open", door(220, 420, WOOD, True))
    for side in ("l", "r"):
        put("toilet_door_%s_closed" % side, leaf(110, 380, "#7fb8e6", side, False))
        put("toilet_door_%s_open" % side, leaf(110, 380, "#7fb8e6", side, True))
    s = Svg(220, 380, 3)
    s.rect(3, 3, 214, 374, "#7fb8e6", rx=4)
    s.line(110, 3, 110, 377, INK, 3)
    s.circle(98, 200, 6, "#ffd23f")
    s.circle(122, 200, 6, "#ffd23f")
    put("toilet_door_closed", s, note="both leaves in one picture")
    s = Svg(220, 380, 3)
    s.rect(3, 3, 214, 374, "#3a3450", rx=4)
    s.polygon([(3, 3), (36, 22), (36, 358), (3, 377)], "#7fb8e6")
    s.polygon([(217, 3), (184, 22), (184, 358), (217, 377)], "#7fb8e6")
    put("toilet_door_open", s, note="both leaves in one picture")
    # toilet
    s = Svg(170, 210, 4)
    s.rect(30, 6, 110, 70, WHITE, rx=12)
    s.path("M 20,96 Q 20,180 70,186 L 64,204 L 106,204 L 100,186 Q 150,180 150,96 Z", WHITE)
    s.ellipse(85, 96, 66, 18, "#eaf2f8")
    s.ellipse(85, 96, 48, 10, "#9fd8ff", None)
    put("toilet", s)
    s = Svg(150, 44, 4)
    s.ellipse(75, 22, 70, 18, "#f4f4f4")
    s.ellipse(75, 22, 44, 9, "#dfe9f1")
    put("toilet_seat_down", s)
    s = Svg(130, 120, 4)
    s.rect(8, 6, 114, 104, "#f4f4f4", rx=50)
    s.rect(30, 24, 70, 70, "#dfe9f1", rx=34)
    s.rect(20, 104, 90, 12, "#f4f4f4", rx=4)
    put("toilet_seat_up", s)
    s = Svg(64, 40, 3)
    s.rect(4, 4, 56, 32, "#dfe9f1", rx=8)
    s.circle(32, 20, 10, "#7fc8ff")
    put("flush_button", s)
    s = Svg(70, 40, 3)
    s.circle(60, 20, 7, METAL)
    s.rect(8, 14, 52, 12, METAL, rx=6)
    put("flush_lever_off", s)
    s = Svg(70, 60, 3)
    s.circle(60, 30, 7, METAL)
    s.polygon([(58, 24), (14, 50), (10, 42), (56, 36)], METAL)
    put("flush_lever_on", s)
    s = Svg(120, 46, 3)
    s.ellipse(60, 23, 56, 19, WATER, opacity=0.8)
    s.path("M 24,23 Q 60,0 96,23 Q 60,40 40,24", None, WHITE, 4)
    put("flush_water", s)
    # basin and taps
    s = Svg(230, 160, 4)
    s.rect(90, 60, 50, 96, WHITE, rx=10)
    s.path("M 8,30 L 222,30 Q 220,96 115,100 Q 10,96 8,30 Z", WHITE)
    s.ellipse(115, 34, 96, 14, "#eaf2f8")
    put("basin", s)
    s = Svg(180, 32, 2)
    s.ellipse(90, 16, 86, 13, WATER, None, opacity=0.85)
    s.path("M 40,14 Q 90,4 140,14", None, WHITE, 3, opacity=0.8)
    put("basin_water", s)
    for on in (False, True):
        s = Svg(84, 76, 3)
        s.rect(10, 54, 24, 20, METAL, rx=4)
        s.path("M 16,56 L 16,26 Q 16,14 30,14 L 72,14 L 72,30 L 34,30 L 34,56 Z", METAL)
        if on:
            s.rect(6, 0, 34, 12, "#3fb25a", rx=5)
        else:
            s.rect(14, 0, 16, 14, "#e53935", rx=5)
        put("tap_" + ("on" if on else "off"), s)
    s = Svg(24, 100, 2)
    s.rect(4, 0, 16, 100, WATER, rx=8, opacity=0.85)
    s.line(10, 6, 10, 90, WHITE, 3, opacity=0.8)
    put("water_stream", s)
    s = Svg(20, 28, 2)
    s.path("M 10,2 Q 18,16 18,19 Q 18,26 10,26 Q 2,26 2,19 Q 2,16 10,2 Z", WATER)
    put("water_stream_drop", s)
    # toys: rest and pressed pictures
    toy_duck(False)
    toy_duck(True)
    toy_bear(False)
    toy_bear(True)
    toy_robot(False)
    toy_robot(True)
    # tissue box and tissue
    s = Svg(130, 90, 4)
    s.rect(6, 30, 118, 56, "#7fc8ff", rx=8)
    s.ellipse(65, 36, 34, 6, "#2d6ea8")
    s.circle(30, 62, 8, "#ffd23f", None)
    s.circle(96, 62, 8, "#ff5fa2", None)
    s.path("M 50,36 Q 46,6 66,4 Q 86,6 80,36 Z", WHITE)
    put("tissue_box", s)
    s = Svg(64, 64, 3)
    s.path("M 8,14 Q 32,2 56,14 L 52,56 Q 32,46 12,56 Z", WHITE)
    s.path("M 20,22 Q 32,16 44,22", None, "#d0d8e0", 2)
    put("tissue", s)
    # shower
    s = Svg(130, 110, 4)
    s.path("M 10,10 L 70,10 L 70,40", None, INK, 12)
    s.path("M 10,10 L 70,10 L 70,40", None, METAL, 7)
    s.path("M 32,92 Q 32,40 70,40 Q 108,40 108,92 Z", METAL)
    for x in (46, 60, 74, 88, 98):
        s.circle(x, 84, 3, "#5a6470", None)
    put("shower_head", s)
    s = Svg(14, 20, 2)
    s.path("M 7,1 Q 13,11 13,13 Q 13,19 7,19 Q 1,19 1,13 Q 1,11 7,1 Z", WATER)
    put("shower_drop", s)
    s = Svg(120, 220, 3)
    for x in (20, 40, 60, 80, 100):
        s.line(60 + (x - 60) * 0.3, 4, x, 214, WATER, 5, opacity=0.6)
    put("shower_water", s)
    # cabinet
    s = Svg(270, 320, 4)
    s.rect(5, 5, 260, 310, WOOD)
    s.rect(18, 18, 234, 284, "#6b4423", None)
    s.line(18, 110, 252, 110, WOOD_DARK, 8)
    s.line(18, 206, 252, 206, WOOD_DARK, 8)
    put("cabinet", s, note="body with shelves; doors and mask lie on top")
    s = Svg(236, 286, 3)
    s.rect(0, 0, 236, 286, "#a9723a", None)
    put("cabinet_mask", s, note="covers the contents while the cabinet is closed")
    for side in ("l", "r"):
        s = Svg(122, 290, 4)
        s.rect(4, 4, 114, 282, WOOD, rx=4)
        s.rect(18, 20, 86, 250, None, rx=4, stroke=WOOD_DARK)
        kx = 108 if side == "l" else 14
        s.circle(kx, 145, 7, "#ffd23f")
        put("cabinet_door_%s_closed" % side, s)
        s = Svg(40, 300, 4)
        if side == "l":
            s.polygon([(36, 4), (4, 24), (4, 276), (36, 296)], WOOD)
        else:
            s.polygon([(4, 4), (36, 24), (36, 276), (4, 296)], WOOD)
        put("cabinet_door_%s_open" % side, s)
    make_lamps()
    make_lift()
    # toy horse (rocking)
    s = Svg(230, 210, 4)
    s.path("M 10,176 Q 115,226 220,176", None, INK, 14)
    s.path("M 10,176 Q 115,226 220,176", None, "#e53935", 8)
    for x1, x2 in ((60, 48), (90, 86), (150, 152), (176, 188)):
        s.line(x1, 120, x2, 186, INK, 12)
        s.line(x1, 120, x2, 186, "#f3e0c0", 7)
    s.ellipse(120, 110, 72, 30, "#f3e0c0")
    s.path("M 170,100 L 184,40 Q 196,24 214,36 L 222,56 Q 216,64 204,60 L 196,108 Z", "#f3e0c0")
    s.path("M 178,44 Q 170,70 168,100 L 160,96 Q 162,60 172,38 Z", "#8d5a2b")
    s.circle(200, 44, 4, INK, None)
    s.polygon([(186, 30), (192, 14), (198, 30)], "#f3e0c0")
    s.path("M 50,100 Q 26,110 30,150", None, "#8d5a2b", 9)
    s.rect(96, 80, 40, 14, "#3d8ff0", rx=4)
    put("toy_horse", s)
    # coffee jugs
    put("coffee_jug_idle", coffee_jug(False))
    put("coffee_jug_pouring", coffee_jug(True))
    make_furniture()
    make_room()


def toy_duck(pressed):
    sy = 0.8 if pressed else 1.0
    w, h = (100, 72) if pressed else (92, 86)
    s = Svg(w, h, 3)
    cx = w / 2.0
    by = h - 4
    s.ellipse(cx, by - 24 * sy, 40, 22 * sy, "#ffd23f")
    s.circle(cx + 14, by - 50 * sy, 17 * (0.95 if pressed else 1), "#ffd23f")
    s.polygon([(cx + 28, by - 52 * sy), (cx + 44, by - 48 * sy), (cx + 28, by - 42 * sy)], "#ff8c1a")
    s.circle(cx + 18, by - 56 * sy, 3, INK, None)
    s.path("M %s,%s Q %s,%s %s,%s" % (num(cx - 24), num(by - 26 * sy), num(cx - 8), num(by - 8 * sy),
                                       num(cx + 6), num(by - 26 * sy)), None, "#e0a800", 3)
    put("toy_duck" + ("_pressed" if pressed else ""), s)


def toy_bear(pressed):
    w, h = (96, 88) if pressed else (86, 106)
    s = Svg(w, h, 3)
    cx = w / 2.0
    k = 0.8 if pressed else 1.0
    by = h - 4
    body = "#b5793d"
    s.ellipse(cx, by - 26 * k, 30 * (1.15 if pressed else 1), 26 * k, body)
    for d in (-1, 1):
        s.circle(cx + d * 24, by - 10 * k, 10, body)
        s.circle(cx + d * 16, by - 80 * k, 9, body)
    s.circle(cx, by - 66 * k, 22, body)
    s.ellipse(cx, by - 58 * k, 10, 7, "#f3e0c0", None)
    s.circle(cx, by - 61 * k, 3, INK, None)
    for d in (-1, 1):
        s.circle(cx + d * 8, by - 72 * k, 3, INK, None)
    s.ellipse(cx, by - 24 * k, 14, 12 * k, "#f3e0c0", None)
    put("toy_bear" + ("_pressed" if pressed else ""), s)


def toy_robot(pressed):
    w, h = (84, 90) if pressed else (76, 110)
    s = Svg(w, h, 3)
    cx = w / 2.0
    k = 0.78 if pressed else 1.0
    by = h - 4
    s.rect(cx - 24, by - 54 * k, 48, 50 * k, "#7fc8ff", rx=6)
    s.rect(cx - 20, by - 96 * k, 40, 36 * k, "#b8c4d0", rx=6)
    s.line(cx, by - 96 * k, cx, by - 104 * k)
    s.circle(cx, by - 104 * k, 4, "#e53935")
    s.circle(cx - 9, by - 80 * k, 5, "#ffd23f")
    s.circle(cx + 9, by - 80 * k, 5, "#ffd23f")
    s.rect(cx - 10, by - 68 * k, 20, 4, INK, stroke=None)
    s.circle(cx, by - 30 * k, 7, "#e53935" if pressed else "#3fb25a")
    put("toy_robot" + ("_pressed" if pressed else ""), s)


def coffee_jug(pouring):
    if pouring:
        s = Svg(170, 170, 4)
        s.begin("rotate(-35 70 80)")
    else:
        s = Svg(116, 136, 4)
        s.begin()
    s.path("M 78,40 Q 106,44 100,74 Q 96,96 78,94", None, INK, 11)
    s.path("M 78,40 Q 106,44 100,74 Q 96,96 78,94", None, "#3a3a46", 5)
    s.path("M 16,30 L 80,30 L 88,124 Q 50,132 10,124 Z", "#dff4ff", opacity=0.5)
    s.path("M 18,60 L 82,60 L 88,124 Q 50,132 10,124 Z", "#6d3f22", None)
    s.path("M 16,30 L 80,30 L 88,124 Q 50,132 10,124 Z", None)
    s.rect(12, 14, 72, 18, "#3a3a46", rx=6)
    s.polygon([(12, 20), (0, 26), (12, 30)], "#3a3a46")
    s.end()
    if pouring:
        s.path("M 18,62 Q 10,110 16,166", None, "#6d3f22", 7)
    return s


def make_lamps():
    kinds = {
        "table": (120, 190),
        "floor": (130, 380),
        "wall": (110, 130),
    }
    for kind, (w, h) in kinds.items():
        for on in (False, True):
            s = Svg(w, h, 4)
            cx = w / 2.0
            shade = "#ffe066" if on else "#f3d9a4"
            if on:
                s.circle(cx, 50, 52, "#fff3a0", None, opacity=0.5)
            if kind == "wall":
                s.rect(cx - 30, h - 30, 60, 24, WOOD, rx=6)
                s.line(cx, h - 30, cx, 70, INK, 8)
                s.line(cx, h - 30, cx, 70, METAL, 4)
                s.polygon([(cx - 22, 14), (cx + 22, 14), (cx + 42, 74), (cx - 42, 74)], shade)
            else:
                s.line(cx, 74, cx, h - 20, INK, 10)
                s.line(cx, 74, cx, h - 20, WOOD_DARK if kind == "floor" else METAL, 5)
                s.ellipse(cx, h - 14, w * 0.36, 9, WOOD_DARK)
                s.polygon([(cx - 26, 14), (cx + 26, 14), (cx + 48, 78), (cx - 48, 78)], shade)
            if on:
                s.circle(cx, 86 if kind != "wall" else 82, 9, "#fff7c2")
            put("lamp_%s_%s" % (kind, "on" if on else "off"), s)
    s = Svg(240, 240, 0)
    s.circle(120, 120, 118, "#fff3a0", None, opacity=0.35)
    s.circle(120, 120, 80, "#fff3a0", None, opacity=0.45)
    put("lamp_light", s, note="glow switched on and off over a lamp")


def make_lift():
    w, h = 280, 400
    s = Svg(300, 440, 4)
    s.rect(4, 4, 292, 432, "#b8c4d0", rx=8)
    s.rect(20, 36, 260, 400, "#4a4f5c", None)
    s.circle(150, 20, 9, "#ffd23f")
    put("lift_frame", s)
    for state, gap in (("closed", 0), ("half", 60), ("open", 122)):
        s = Svg(w, h, 3)
        s.rect(0, 0, w, h, "#fff3c4" if gap else "#4a4f5c", None)
        if gap:
            s.rect(0, 0, w, h, "#f5e2a8", None)
        lw = w / 2.0 - gap
        if lw > 0:
            s.rect(2, 2, lw - 2, h - 4, METAL, rx=2)
            s.rect(w - lw, 2, lw - 2, h - 4, METAL, rx=2)
            s.line(lw - 10, 30, lw - 10, h - 30, "#8a96a4", 3)
            s.line(w - lw + 10, 30, w - lw + 10, h - 30, "#8a96a4", 3)
        put("lift_door_" + state, s)
    for side in ("l", "r"):
        s = Svg(140, 400, 3)
        s.rect(2, 2, 136, 396, METAL, rx=2)
        x = 128 if side == "l" else 12
        s.line(x, 30, x, 370, "#8a96a4", 3)
        put("lift_door_leaf_" + side, s)


def chair(kind):
    if kind == "wood":
        s = Svg(150, 230, 4)
        s.rect(22, 6, 16, 130, WOOD)
        s.rect(112, 6, 16, 130, WOOD)
        s.rect(22, 14, 106, 26, WOOD, rx=6)
        s.rect(22, 56, 106, 16, WOOD, rx=6)
        for x in (24, 110):
            s.rect(x, 140, 14, 86, WOOD_DARK)
        s.rect(10, 126, 130, 22, WOOD, rx=6)
    elif kind == "stool":
        s = Svg(130, 150, 4)
        s.line(30, 40, 18, 146, INK, 14)
        s.line(30, 40, 18, 146, "#e53935", 8)
        s.line(100, 40, 112, 146, INK, 14)
        s.line(100, 40, 112, 146, "#e53935", 8)
        s.line(30, 104, 100, 104, "#e53935", 6)
        s.ellipse(65, 30, 60, 20, "#ffd23f")
    elif kind == "arm":
        s = Svg(210, 210, 4)
        s.rect(30, 6, 150, 130, "#3fb25a", rx=30)
        s.rect(20, 110, 170, 60, "#2e9a4a", rx=16)
        s.rect(4, 70, 44, 110, "#3fb25a", rx=18)
        s.rect(162, 70, 44, 110, "#3fb25a", rx=18)
        s.rect(30, 172, 16, 34, WOOD_DARK)
        s.rect(164, 172, 16, 34, WOOD_DARK)
    elif kind == "king":
        s = Svg(220, 320, 4)
        s.polygon([(30, 60), (60, 10), (85, 50), (110, 4), (135, 50), (160, 10), (190, 60)], "#ffd23f")
        for x in (60, 110, 160):
            s.circle(x, 14 if x != 110 else 8, 7, "#e53935")
        s.rect(30, 56, 160, 170, "#c0392b", rx=16)
        s.rect(48, 74, 124, 130, "#e74c3c", rx=12, stroke=None)
        s.rect(10, 200, 200, 50, "#c0392b", rx=14)
        s.rect(4, 150, 36, 100, "#ffd23f", rx=14)
        s.rect(180, 150, 36, 100, "#ffd23f", rx=14)
        s.rect(26, 250, 22, 66, "#ffd23f", rx=6)
        s.rect(172, 250, 22, 66, "#ffd23f", rx=6)
        s.circle(110, 130, 18, "#ffd23f")
    return s


def make_furniture():
    put("chair_wood", chair("wood"))
    put("chair_stool", chair("stool"))
    put("chair_arm", chair("arm"))
    put("king_chair", chair("king"), note="the regal chair named KingChair")
    # bed
    s = Svg(520, 270, 5)
    s.rect(10, 10, 70, 250, WOOD, rx=12)
    s.rect(440, 80, 70, 180, WOOD, rx=12)
    s.rect(40, 130, 440, 80, WHITE, rx=12)
    s.ellipse(130, 120, 60, 26, WHITE)
    s.rect(190, 104, 290, 100, "#7fc8ff", rx=20)
    for x in (240, 320, 400):
        s.circle(x, 150, 10, "#ffd23f", None)
    s.rect(40, 206, 440, 22, WOOD_DARK, rx=6)
    put("bed", s)
    s = Svg(300, 110, 4)
    s.rect(4, 4, 292, 102, "#7fc8ff", rx=20)
    for x in (60, 150, 240):
        s.circle(x, 54, 10, "#ffd23f", None)
    put("bed_blanket", s, note="covers a sleeping character")
    # sofa
    s = Svg(430, 210, 5)
    s.rect(40, 10, 350, 120, "#ff8c69", rx=30)
    s.rect(30, 110, 370, 60, "#ff7043", rx=16)
    s.line(215, 116, 215, 164, INK, 4)
    s.rect(6, 70, 60, 110, "#ff8c69", rx=22)
    s.rect(364, 70, 60, 110, "#ff8c69", rx=22)
    s.rect(50, 172, 18, 34, WOOD_DARK)
    s.rect(362, 172, 18, 34, WOOD_DARK)
    put("sofa", s)
    # swing
    s = Svg(210, 430, 4)
    s.line(40, 0, 40, 380, INK, 6)
    s.line(170, 0, 170, 380, INK, 6)
    s.rect(14, 374, 182, 30, "#ff5fa2", rx=10)
    s.rect(24, 404, 162, 10, "#c2185b", rx=4)
    put("swing", s)
    # bath tub
    s = Svg(380, 200, 5)
    s.rect(40, 150, 26, 44, METAL, rx=8)
    s.rect(314, 150, 26, 44, METAL, rx=8)
    s.path("M 10,40 L 370,40 L 360,110 Q 350,170 280,170 L 100,170 Q 30,170 20,110 Z", WHITE)
    s.rect(4, 30, 372, 24, "#eaf2f8", rx=12)
    s.ellipse(190, 40, 170, 8, WATER, None, opacity=0.8)
    for x, y, r in ((90, 26, 14), (120, 20, 10), (260, 24, 16), (290, 18, 10), (200, 22, 12)):
        s.circle(x, y, r, WHITE, "#bde6ff", 2)
    put("tub", s)
    # water ring
    s = Svg(150, 150, 5)
    s.circle(75, 75, 68, "#ff5a5a")
    s.circle(75, 75, 30, None)
    for a in (45, 135, 225, 315):
        x1, y1 = 75 + 32 * math.cos(math.radians(a)), 75 + 32 * math.sin(math.radians(a))
        x2, y2 = 75 + 66 * math.cos(math.radians(a)), 75 + 66 * math.sin(math.radians(a))
        s.line(x1, y1, x2, y2, WHITE, 18)
    s.circle(75, 75, 68, None)
    s.circle(75, 75, 30, None)
    put("water_ring", s)
    # window
    s = Svg(320, 320, 6)
    s.rect(10, 10, 300, 300, "#bfe8ff", rx=6, stroke=WHITE, sw=14)
    s.circle(240, 80, 30, "#ffd23f", None)
    s.ellipse(100, 110, 46, 20, WHITE, None)
    s.ellipse(130, 98, 30, 20, WHITE, None)
    s.rect(10, 250, 300, 60, "#8fd16a", None)
    s.line(160, 10, 160, 310, WHITE, 12)
    s.line(10, 160, 310, 160, WHITE, 12)
    s.rect(4, 4, 312, 312, None, rx=8)
    put("window", s)


def make_room():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 780, WALL, None)
    for y in range(60, 760, 120):
        for x in range(60 + (y // 120 % 2) * 80, 1920, 160):
            s.circle(x, y, 10, "#f6cf8c", None)
    s.rect(0, 760, 1920, 320, "#d39b62", None)
    for x in range(0, 1920, 160):
        s.line(x, 760, x - 80, 1080, "#b57b45", 4)
    s.rect(0, 740, 1920, 30, WHITE)
    put("bg_room", s, note="wall with a floor: the floor starts at y 770")
    s = Svg(1920, 780, 6)
    s.rect(0, 0, 1920, 780, WALL, None)
    for y in range(60, 760, 120):
        for x in range(60 + (y // 120 % 2) * 80, 1920, 160):
            s.circle(x, y, 10, "#f6cf8c", None)
    put("bg_wall", s)
    s = Svg(1920, 320, 6)
    s.rect(0, 0, 1920, 320, "#d39b62", None)
    for x in range(0, 2000, 160):
        s.line(x, 0, x - 80, 320, "#b57b45", 4)
    s.rect(0, 0, 1920, 12, "#b57b45", None)
    put("bg_floor", s)
    s = Svg(1920, 260, 6)
    s.rect(6, 6, 1908, 248, "#fff7e0", rx=40, stroke="#ff9f43", sw=10)
    s.rect(30, 200, 1860, 26, "#ffd9a0", rx=13, stroke=None)
    put("character_panel_bg", s)


# ---------------------------------------------------------------------------
# Interface

def round_button(colour):
    s = Svg(120, 120, 5)
    s.circle(60, 64, 54, "#000000", None, opacity=0.2)
    s.circle(60, 58, 54, colour)
    s.ellipse(44, 36, 20, 11, WHITE, None, opacity=0.45)
    return s


def make_ui():
    put("btn_round", round_button("#ff9f43"))
    s = Svg(260, 100, 5)
    s.rect(6, 12, 248, 84, "#000000", rx=36, stroke=None, opacity=0.2)
    s.rect(6, 6, 248, 84, "#3fb25a", rx=36)
    s.rect(30, 16, 120, 16, WHITE, rx=8, stroke=None, opacity=0.4)
    put("btn_rounded", s)
    s = round_button("#3fb25a")
    s.polygon([(46, 30), (90, 58), (46, 86)], WHITE)
    put("btn_play", s)
    s = round_button("#3d8ff0")
    s.polygon([(30, 60), (60, 30), (90, 60)], WHITE)
    s.rect(40, 58, 40, 30, WHITE)
    s.rect(54, 68, 12, 20, "#3d8ff0")
    put("btn_home", s)
    s = round_button("#9b59d0")
    s.polygon([(32, 58), (62, 32), (62, 48), (88, 48), (88, 68), (62, 68), (62, 84)], WHITE)
    put("btn_back", s)
    s = round_button("#e74c3c")
    s.line(40, 38, 80, 78, INK, 20)
    s.line(80, 38, 40, 78, INK, 20)
    s.line(40, 38, 80, 78, WHITE, 12)
    s.line(80, 38, 40, 78, WHITE, 12)
    put("btn_close", s)
    s = round_button("#7f8c8d")
    s.polygon(star_points(60, 58, 32, 24, 8, -90 + 22.5), WHITE)
    s.circle(60, 58, 10, "#7f8c8d")
    put("btn_settings", s)
    s = round_button("#ffb300")
    trophy(s, 60, 58, 1.0)
    put("btn_achievements", s)
    s = Svg(44, 44, 3)
    s.circle(22, 22, 19, "#e53935", WHITE, 3)
    put("badge_circle", s, note="the achievements badge; the number is a text label on top")
    s = Svg(84, 80, 4)
    s.polygon(star_points(42, 44, 38, 16), "#ffd23f")
    s.polygon(star_points(36, 36, 10, 4, 4), WHITE, None, opacity=0.7)
    put("star_filled", s)
    s = Svg(84, 80, 4)
    s.polygon(star_points(42, 44, 38, 16), "#7a6e8a", "#5a5068", 4, opacity=0.55)
    put("star_empty", s, note="an empty slot of the star bar")
    s = Svg(560, 100, 5)
    s.rect(6, 6, 548, 88, "#5b3d8a", rx=44, stroke="#ffd23f", sw=6)
    put("star_bar", s, note="background of the six star slots")
    gift(False)
    gift(True)
    s = Svg(80, 96, 5)
    s.path("M 20,44 L 20,28 Q 20,6 40,6 Q 60,6 60,28 L 60,44", None, INK, 14)
    s.path("M 20,44 L 20,28 Q 20,6 40,6 Q 60,6 60,28 L 60,44", None, METAL, 7)
    s.rect(6, 40, 68, 52, "#ffb300", rx=10)
    s.circle(40, 62, 7, INK, None)
    s.rect(37, 64, 6, 14, INK, stroke=None)
    put("lock", s)
    s = Svg(620, 60, 5)
    s.rect(5, 5, 610, 50, "#5b3d8a", rx=25)
    put("progress_frame", s)
    s = Svg(596, 40, 0)
    s.rect(0, 0, 596, 40, "#3fb25a", rx=20, stroke=None)
    s.rect(16, 6, 564, 10, WHITE, rx=5, stroke=None, opacity=0.35)
    put("progress_fill", s, note="lies inside progress_frame; drawn filled left to right")
    s = Svg(900, 640, 8)
    s.rect(8, 16, 884, 616, "#000000", rx=48, stroke=None, opacity=0.2)
    s.rect(8, 8, 884, 616, "#fff7e0", rx=48, stroke="#ff9f43", sw=10)
    s.rect(40, 40, 820, 70, "#ffd9a0", rx=35, stroke=None)
    put("panel_bg", s)
    s = Svg(560, 380, 8)
    s.rect(8, 8, 544, 364, "#fff7e0", rx=40, stroke="#3d8ff0", sw=10)
    put("panel_small", s)
    s = Svg(100, 90, 5)
    s.polyline([(14, 48), (38, 74), (86, 16)], INK, 24)
    s.polyline([(14, 48), (38, 74), (86, 16)], "#3fb25a", 14)
    put("tick", s)
    s = Svg(780, 110, 5)
    s.rect(5, 5, 770, 100, "#fff7e0", rx=24, stroke="#ffb300", sw=5)
    put("achievement_row_bg", s)
    for done in (False, True):
        s = Svg(96, 96, 4)
        col = "#ffd23f" if done else "#b0a8bc"
        s.polygon([(30, 4), (48, 40), (66, 4)], "#3d8ff0" if done else "#8a8496")
        s.circle(48, 58, 34, col)
        s.polygon(star_points(48, 60, 20, 9), WHITE if done else "#d5d0dc", None)
        put("achievement_icon_" + ("complete" if done else "incomplete"), s)
    s = Svg(200, 84, 5)
    s.rect(5, 5, 190, 74, "#3fb25a", rx=30)
    s.polyline([(70, 42), (90, 60), (130, 24)], WHITE, 12)
    put("btn_claim", s)
    for yes in (True, False):
        s = Svg(140, 70, 5)
        s.rect(5, 5, 130, 60, "#3fb25a" if yes else "#b0a8bc", rx=30)
        s.circle(100 if yes else 40, 35, 24, WHITE)
        put("switch_" + ("yes" if yes else "no"), s)
    s = Svg(130, 130, 5)
    s.circle(65, 65, 60, "#ff9f43")
    for x, y, r, c in ((40, 58, 18, "#ffd9b8"), (90, 58, 18, "#c98e62"), (65, 86, 20, "#e8b48a")):
        s.circle(x, y, r, c)
        s.circle(x - r * 0.35, y - r * 0.1, 2.5, INK, None)
        s.circle(x + r * 0.35, y - r * 0.1, 2.5, INK, None)
    put("char_popup_icon", s)
    s = Svg(130, 130, 5)
    s.circle(65, 65, 60, "#3d8ff0")
    s.line(65, 36, 65, 94, WHITE, 14)
    s.line(36, 65, 94, 65, WHITE, 14)
    put("char_new_icon", s)
    make_screens()
    make_place_icons()


def trophy(s, cx, cy, k):
    g = "#ffd23f"
    s.path("M {a},{t} Q {l},{t} {l2},{m} Q {l3},{m2} {a2},{m3}".format(
        a=num(cx - 18 * k), t=num(cy - 26 * k), l=num(cx - 36 * k), l2=num(cx - 32 * k),
        m=num(cy - 10 * k), l3=num(cx - 28 * k), m2=num(cy + 2 * k), a2=num(cx - 14 * k),
        m3=num(cy + 2 * k)), None, WHITE, 6 * k)
    s.path("M {a},{t} Q {l},{t} {l2},{m} Q {l3},{m2} {a2},{m3}".format(
        a=num(cx + 18 * k), t=num(cy - 26 * k), l=num(cx + 36 * k), l2=num(cx + 32 * k),
        m=num(cy - 10 * k), l3=num(cx + 28 * k), m2=num(cy + 2 * k), a2=num(cx + 14 * k),
        m3=num(cy + 2 * k)), None, WHITE, 6 * k)
    s.path("M {a},{t} L {b},{t} Q {b},{m} {x},{m2} Q {a},{m} {a},{t} Z".format(
        a=num(cx - 22 * k), b=num(cx + 22 * k), t=num(cy - 30 * k), m=num(cy + 4 * k),
        x=num(cx), m2=num(cy + 8 * k)), g)
    s.rect(cx - 5 * k, cy + 6 * k, 10 * k, 12 * k, g)
    s.rect(cx - 18 * k, cy + 18 * k, 36 * k, 10 * k, g, rx=3)


def gift(open_):
    s = Svg(150, 160 if open_ else 140, 5)
    y = 60 if open_ else 40
    s.rect(16, y, 118, s.h - y - 6, "#e74c3c", rx=8)
    s.rect(65, y, 20, s.h - y - 6, "#ffd23f", stroke=None)
    if open_:
        s.begin("rotate(-25 20 40)")
        s.rect(4, 24, 130, 28, "#ff6b5b", rx=8)
        s.rect(58, 24, 20, 28, "#ffd23f", stroke=None)
        s.end()
        for x, y2, c in ((60, 30, "#ffd23f"), (90, 20, "#7fc8ff"), (110, 40, "#ff5fa2")):
            s.polygon(star_points(x, y2, 12, 5), c, None)
    else:
        s.rect(8, 24, 134, 28, "#ff6b5b", rx=8)
        s.rect(65, 24, 20, 28, "#ffd23f", stroke=None)
        s.path("M 75,24 Q 40,-6 48,22 Z", "#ffd23f")
        s.path("M 75,24 Q 110,-6 102,22 Z", "#ffd23f")
    put("gift_" + ("open" if open_ else "closed"), s)


def house(s, x, y, w, roof="#e74c3c", wall="#fff3c4"):
    s.rect(x, y + w * 0.45, w, w * 0.6, wall)
    s.polygon([(x - w * 0.12, y + w * 0.48), (x + w / 2, y), (x + w * 1.12, y + w * 0.48)], roof)
    s.rect(x + w * 0.4, y + w * 0.72, w * 0.22, w * 0.33, "#8d5a2b")
    s.rect(x + w * 0.1, y + w * 0.58, w * 0.2, w * 0.18, "#7fc8ff")
    s.rect(x + w * 0.7, y + w * 0.58, w * 0.2, w * 0.18, "#7fc8ff")


def sun(s, cx, cy, r):
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + r * 1.2 * math.cos(a), cy + r * 1.2 * math.sin(a),
               cx + r * 1.55 * math.cos(a), cy + r * 1.55 * math.sin(a), "#ffb300", r * 0.16)
    s.circle(cx, cy, r, "#ffd23f")


def car(s, x, y, k, colour="#e74c3c", wheels=True):
    s.path("M {a},{b} L {a},{c} Q {a},{d} {e},{d} L {f},{d} L {g},{h} L {i},{h} Q {j},{h} {j},{c} "
           "L {j},{b} Z".format(
               a=num(x), b=num(y + 70 * k), c=num(y + 44 * k), d=num(y + 34 * k), e=num(x + 16 * k),
               f=num(x + 60 * k), g=num(x + 96 * k), h=num(y), i=num(x + 180 * k),
               j=num(x + 250 * k)), colour, INK, 5 * k)
    s.polygon([(x + 104 * k, y + 10 * k), (x + 150 * k, y + 10 * k), (x + 150 * k, y + 34 * k),
               (x + 80 * k, y + 34 * k)], "#bfe8ff", INK, 4 * k)
    s.polygon([(x + 162 * k, y + 10 * k), (x + 186 * k, y + 10 * k), (x + 210 * k, y + 34 * k),
               (x + 162 * k, y + 34 * k)], "#bfe8ff", INK, 4 * k)
    s.circle(x + 244 * k, y + 50 * k, 6 * k, "#ffd23f", INK, 2 * k)
    if wheels:
        for wx in (54, 196):
            s.circle(x + wx * k, y + 72 * k, 24 * k, "#3a3a46", INK, 4 * k)
            s.circle(x + wx * k, y + 72 * k, 9 * k, METAL, None)


def make_screens():
    s = Svg(512, 512, 8)
    s.circle(256, 256, 240, "#bfe8ff")
    sun(s, 372, 150, 56)
    s.path("M 30,340 Q 256,280 482,340 Q 470,420 256,496 Q 42,420 30,340 Z", "#8fd16a", None)
    house(s, 150, 170, 200)
    s.circle(256, 256, 240, None, INK, 10)
    put("splash_logo", s, note="house and sun, the studio's mark")
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 1080, "#bfe8ff", None)
    sun(s, 1650, 200, 90)
    for x, y in ((300, 180), (900, 120), (1300, 260)):
        s.ellipse(x, y, 110, 40, WHITE, None)
        s.ellipse(x + 50, y - 24, 70, 40, WHITE, None)
    s.path("M 0,800 Q 480,640 960,780 Q 1440,640 1920,780 L 1920,1080 L 0,1080 Z", "#8fd16a")
    s.path("M 0,900 Q 600,820 1200,900 Q 1600,960 1920,880 L 1920,1080 L 0,1080 Z", "#6fbf4a")
    put("loading_bg", s, note="sky and hills; the loading bar goes on top")
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 1080, "#bfe8ff", None)
    sun(s, 200, 170, 80)
    for x, y in ((600, 160), (1400, 120)):
        s.ellipse(x, y, 120, 44, WHITE, None)
        s.ellipse(x + 56, y - 26, 76, 44, WHITE, None)
    s.rect(0, 640, 1920, 440, "#8fd16a", None)
    for i, x in enumerate(range(120, 1900, 360)):
        house(s, x, 400, 200, ["#e74c3c", "#3d8ff0", "#9b59d0", "#ff9f43", "#1abc9c"][i % 5])
    s.rect(0, 820, 1920, 180, "#5a5a66", None)
    for x in range(40, 1920, 200):
        s.rect(x, 902, 110, 16, WHITE, stroke=None)
    car(s, 760, 760, 1.3)
    put("menu_bg", s, note="town, road and a small car; the road runs from y 820 to 1000")
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 1080, "#ffe9c7", None)
    for x in range(0, 1920, 240):
        s.circle(x + 120, 120, 40, "#ffd9a0", None)
    s.rect(0, 860, 1920, 220, "#5a5a66", None)
    for x in range(40, 1920, 200):
        s.rect(x, 960, 110, 16, WHITE, stroke=None)
    put("selection_bg", s, note="the selection place; the road runs from y 860")
    s = Svg(264, 110, 5)
    car(s, 6, 10, 1.0)
    put("car", s)
    s = Svg(264, 110, 5)
    car(s, 6, 10, 1.0, "#3d8ff0", wheels=False)
    put("car_body", s, note="car without wheels, for turning car_wheel sprites")
    s = Svg(56, 56, 4)
    s.circle(28, 28, 24, "#3a3a46")
    s.circle(28, 28, 10, METAL, None)
    s.line(28, 8, 28, 48, METAL, 4)
    s.line(8, 28, 48, 28, METAL, 4)
    s.circle(28, 28, 24, None)
    put("car_wheel", s)
    s = Svg(1100, 760, 8)
    s.rect(8, 16, 1084, 736, "#000000", rx=52, stroke=None, opacity=0.25)
    s.rect(8, 8, 1084, 736, "#ffffff", rx=52, stroke="#3d8ff0", sw=12)
    s.path("M 550,60 L 620,90 L 620,150 Q 620,200 550,230 Q 480,200 480,150 L 480,90 Z", "#3fb25a")
    s.polyline([(515, 145), (540, 170), (588, 118)], WHITE, 12)
    put("privacy_panel_bg", s, note="consent panel with a shield")


def tile(colour):
    s = Svg(200, 200, 6)
    s.rect(6, 12, 188, 184, "#000000", rx=32, stroke=None, opacity=0.2)
    s.rect(6, 6, 188, 184, colour, rx=32, stroke=None)
    return s


def tile_end(s):
    s.rect(6, 6, 188, 184, None, rx=32, stroke=WHITE, sw=8)


def make_place_icons():
    s = tile("#bfe8ff")
    s.rect(50, 40, 100, 140, "#ff9f43")
    for y in (56, 92, 128):
        for x in (64, 110):
            s.rect(x, y, 26, 22, "#fff3a0")
    s.rect(86, 150, 28, 30, "#8d5a2b")
    tile_end(s)
    put("place_hotel", s)
    s = tile("#dff4ff")
    s.path("M 30,90 L 170,90 L 160,140 Q 150,168 120,168 L 80,168 Q 50,168 40,140 Z", WHITE)
    for x, y, r in ((64, 76, 14), (92, 68, 18), (128, 74, 14), (150, 84, 10)):
        s.circle(x, y, r, WHITE, "#7fc8ff", 3)
    s.rect(36, 168, 14, 16, METAL)
    s.rect(150, 168, 14, 16, METAL)
    tile_end(s)
    put("place_washroom", s)
    s = tile("#ffe9c7")
    s.rect(36, 104, 128, 80, WHITE)
    s.rect(50, 130, 100, 40, "#3a3a46", rx=4)
    for x in (56, 100, 144):
        s.circle(x, 116, 6, "#e74c3c", None)
    s.path("M 52,60 L 148,60 L 142,104 L 58,104 Z", "#e74c3c")
    s.rect(44, 52, 112, 12, "#c0392b", rx=6)
    s.line(150, 60, 176, 52, INK, 10)
    s.path("M 84,44 Q 78,32 86,22", None, "#9aa4ae", 4)
    s.path("M 112,44 Q 106,32 114,22", None, "#9aa4ae", 4)
    tile_end(s)
    put("place_kitchen", s)
    s = tile("#ffd9e6")
    s.path("M 44,80 L 132,80 Q 130,160 88,160 Q 46,160 44,80 Z", WHITE)
    s.path("M 132,96 Q 166,100 156,128 Q 148,144 126,138", None, INK, 8)
    s.ellipse(88, 82, 44, 10, "#6d3f22")
    s.path("M 76,64 Q 70,50 80,40", None, "#9aa4ae", 4)
    s.path("M 100,64 Q 94,50 104,40", None, "#9aa4ae", 4)
    s.ellipse(88, 166, 60, 10, "#f5f5f5")
    tile_end(s)
    put("place_cafeteria", s)
    s = tile("#bfe8ff")
    sun(s, 146, 56, 22)
    s.path("M 6,120 Q 50,104 100,120 Q 150,136 194,120 L 194,150 L 6,150 Z", "#3d8ff0", None)
    s.path("M 6,150 L 194,150 L 194,190 L 6,190 Z", "#f5d37a", None)
    s.path("M 50,150 Q 70,80 110,100 Q 80,90 64,150 Z", "#ff5fa2")
    tile_end(s)
    put("place_beach", s)
    s = tile("#c8f0b0")
    s.path("M 30,160 Q 40,110 90,110 L 120,110 Q 130,60 150,50 Q 176,46 176,66 Q 170,80 150,78 "
           "Q 146,110 140,130 Q 130,160 100,160 L 96,176 L 82,176 L 80,160 L 60,160 L 56,176 "
           "L 42,176 Z", "#3fb25a")
    s.circle(160, 60, 4, INK, None)
    for x in (70, 96, 122):
        s.polygon([(x - 10, 112), (x, 96), (x + 10, 112)], "#ffd23f")
    tile_end(s)
    put("place_dino_park", s)
    s = tile("#ffe9a0")
    sun(s, 150, 50, 18)
    s.polygon([(20, 176), (80, 70), (140, 176)], "#e0b060")
    s.polygon([(100, 176), (146, 100), (190, 176)], "#d09c48")
    s.line(80, 70, 100, 176, "#b07a3a", 3)
    tile_end(s)
    put("place_egypt", s)
    s = tile("#2f80ed")
    s.path("M 40,100 Q 80,60 130,100 Q 80,140 40,100 Z", "#ff9f43")
    s.polygon([(128, 100), (160, 76), (160, 124)], "#ff9f43")
    s.circle(64, 94, 5, INK, None)
    for x, y, r in ((150, 50, 10), (132, 34, 6), (60, 150, 8), (84, 166, 5)):
        s.circle(x, y, r, "#bfe8ff", WHITE, 3, opacity=0.8)
    s.path("M 20,190 Q 30,150 40,190 M 160,190 Q 170,140 180,190", None, "#3fb25a", 8)
    tile_end(s)
    put("place_underwater", s)
    s = tile("#bfe8ff")
    s.path("M 6,130 Q 60,60 120,110 Q 140,128 194,110 L 194,190 L 6,190 Z", "#3d8ff0", None)
    s.path("M 60,110 Q 40,96 62,90", None, WHITE, 6)
    s.ellipse(100, 124, 70, 14, "#ffd23f")
    s.line(40, 124, 160, 124, "#e74c3c", 4)
    tile_end(s)
    put("place_surfing", s)
    s = tile("#c8f0b0")
    for x, h, c in ((50, 110, "#2e8b57"), (100, 140, "#3fb25a"), (150, 100, "#2e8b57")):
        s.rect(x - 8, 170 - h * 0.3, 16, h * 0.3, "#8d5a2b")
        s.polygon([(x - 36, 170 - h * 0.3), (x, 170 - h), (x + 36, 170 - h * 0.3)], c)
    tile_end(s)
    put("place_forest", s)
    s = tile("#ffd9a0")
    sun(s, 54, 50, 18)
    s.rect(30, 110, 140, 80, "#b8c4d0")
    s.rect(24, 100, 152, 14, "#e74c3c")
    s.rect(120, 60, 20, 40, "#8d5a2b")
    for x in (50, 90, 130):
        s.rect(x, 130, 22, 22, "#fff3a0")
    tile_end(s)
    put("place_rooftop", s)
    s = tile("#ffe9c7")
    s.rect(24, 110, 152, 20, WOOD)
    s.rect(40, 130, 14, 50, WOOD_DARK)
    s.rect(146, 130, 14, 50, WOOD_DARK)
    s.ellipse(100, 100, 50, 12, WHITE)
    s.circle(84, 90, 12, "#e53935")
    s.circle(112, 92, 10, "#ffd23f")
    s.line(160, 60, 160, 104, METAL, 5)
    s.line(40, 60, 40, 104, METAL, 5)
    tile_end(s)
    put("place_eating_table", s)


# ---------------------------------------------------------------------------
# Particles and generic shapes

def make_particles():
    s = Svg(16, 16, 0)
    s.circle(8, 8, 7.5, WHITE, None)
    put("particle_circle", s)
    s = Svg(14, 20, 1.5)
    s.path("M 7,1 Q 13,11 13,13 Q 13,19 7,19 Q 1,19 1,13 Q 1,11 7,1 Z", WATER)
    put("particle_drop", s)
    s = Svg(26, 26, 2)
    s.circle(13, 13, 11, "#bfe8ff", WHITE, 2, opacity=0.7)
    s.circle(9, 9, 3, WHITE, None)
    put("particle_bubble", s)
    s = Svg(26, 24, 1.5)
    s.path(heart_path(13, 12, 11), "#ff4f8b")
    put("particle_heart", s)
    s = Svg(26, 26, 1.5)
    s.polygon(star_points(13, 13, 12, 3.5, 4), "#fff59d", "#ffb300", 1.5)
    put("particle_sparkle", s)


def make_generic():
    for name, colour in (("box_red", "#e74c3c"), ("box_blue", "#3d8ff0"), ("box_green", "#3fb25a")):
        s = Svg(100, 100, 4)
        s.rect(2, 2, 96, 96, colour, rx=8)
        put(name, s)
    s = Svg(1920, 120, 6)
    s.rect(0, 0, 1920, 120, "#c68642", None)
    s.rect(0, 0, 1920, 16, "#8d5a2b", None)
    put("floor", s)
    s = Svg(4, 4, 0)
    s.rect(0, 0, 4, 4, WHITE, stroke=None)
    put("white", s)


# ---------------------------------------------------------------------------

LAYERING = (
    "Character overlays are placed at the figure's anchors (offsets in pixels from the "
    "figure's centre, x right, y up). Suggested order, back to front: figure, arm, dress, "
    "eyes_closed, lips, glasses, hat, held item (at 'hand' with arm_hold)."
)


def main():
    make_characters()
    make_dresses()
    make_glasses()
    make_hats()
    make_food()
    make_hotel()
    make_ui()
    make_particles()
    make_generic()

    os.makedirs(OUT_DIR, exist_ok=True)
    wanted = set()
    catalogue = {}
    for name in sorted(SPRITES):
        svg, pivot, extra = SPRITES[name]
        fname = name + ".svg"
        wanted.add(fname)
        with open(os.path.join(OUT_DIR, fname), "w", newline="\n") as f:
            f.write(svg.text())
        entry = {"file": fname, "width": svg.w, "height": svg.h, "pivot": list(pivot)}
        for k, v in extra.items():
            if v is not None:
                entry[k] = v
        catalogue[name] = entry
    # drop sprites that an earlier run wrote and this one no longer draws
    for fname in os.listdir(OUT_DIR):
        if fname.endswith(".svg") and fname not in wanted:
            os.remove(os.path.join(OUT_DIR, fname))
    doc = {
        "format": 1,
        "about": "Placeholder sprites written by tools/make_sprites.py. width and height are "
                 "the native size in pixels; pivot is a fraction of the size from the "
                 "bottom-left (0.5, 0.5 is the centre).",
        "layering": LAYERING,
        "sprites": catalogue,
    }
    with open(os.path.join(OUT_DIR, "catalogue.json"), "w", newline="\n") as f:
        json.dump(doc, f, indent=1, sort_keys=False)
        f.write("\n")
    print("wrote %d sprites to %s" % (len(catalogue), os.path.relpath(OUT_DIR, os.getcwd())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
