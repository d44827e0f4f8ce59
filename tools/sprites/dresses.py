"""Dresses: boys wear Dress1-Dress4, girls Dress5-Dress11 (children's figures)."""

import math

from .common import *  # noqa: F401,F403
from .characters import *  # noqa: F401,F403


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
