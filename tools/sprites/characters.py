"""Characters: the standing and sitting figures of every kind and their overlays."""

import math

from .common import *  # noqa: F401,F403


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


# Where a dress sits on a figure (the figure anchors and the dress sprites share it).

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
