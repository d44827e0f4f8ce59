"""Rewards: the stars and their bar, the gift box in pieces, the lock, and the toys the box
gives in the hotel room."""

import math

from .common import *  # noqa: F401,F403

GOLD = "#ffd23f"
RIBBON = "#ffd23f"
BOX_RED = "#e74c3c"
LID_RED = "#ff6b5b"


def make_rewards():
    s = Svg(84, 80, 4)
    s.polygon(star_points(42, 44, 38, 16), GOLD)
    s.polygon(star_points(36, 36, 10, 4, 4), WHITE, None, opacity=0.7)
    put("star_filled", s)
    s = Svg(84, 80, 4)
    s.polygon(star_points(42, 44, 38, 16), "#7a6e8a", "#5a5068", 4, opacity=0.55)
    put("star_empty", s, note="an empty slot of the star bar")
    s = Svg(560, 100, 5)
    s.rect(6, 6, 548, 88, "#5b3d8a", rx=44, stroke=GOLD, sw=6)
    put("star_bar", s, note="background of the six star slots")
    gift(False)
    gift(True)
    gift_pieces()
    s = Svg(80, 96, 5)
    s.path("M 20,44 L 20,28 Q 20,6 40,6 Q 60,6 60,28 L 60,44", None, INK, 14)
    s.path("M 20,44 L 20,28 Q 20,6 40,6 Q 60,6 60,28 L 60,44", None, METAL, 7)
    s.rect(6, 40, 68, 52, "#ffb300", rx=10)
    s.circle(40, 62, 7, INK, None)
    s.rect(37, 64, 6, 14, INK, stroke=None)
    put("lock", s)
    toy_telephone()
    toy_tv()
    toy_train()


def gift(open_):
    s = Svg(150, 160 if open_ else 140, 5)
    y = 60 if open_ else 40
    s.rect(16, y, 118, s.h - y - 6, BOX_RED, rx=8)
    s.rect(65, y, 20, s.h - y - 6, RIBBON, stroke=None)
    if open_:
        s.begin("rotate(-25 20 40)")
        s.rect(4, 24, 130, 28, LID_RED, rx=8)
        s.rect(58, 24, 20, 28, RIBBON, stroke=None)
        s.end()
        for x, y2, c in ((60, 30, GOLD), (90, 20, "#7fc8ff"), (110, 40, "#ff5fa2")):
            s.polygon(star_points(x, y2, 12, 5), c, None)
    else:
        s.rect(8, 24, 134, 28, LID_RED, rx=8)
        s.rect(65, 24, 20, 28, RIBBON, stroke=None)
        s.path("M 75,24 Q 40,-6 48,22 Z", RIBBON)
        s.path("M 75,24 Q 110,-6 102,22 Z", RIBBON)
    put("gift_" + ("open" if open_ else "closed"), s)


def gift_pieces():
    """The box that pops up, drawn as a body and a lid that turns open about its left end."""
    s = Svg(180, 140, 6)
    s.rect(8, 6, 164, 128, BOX_RED, rx=10)
    s.rect(78, 6, 24, 128, RIBBON, stroke=None)
    s.rect(8, 6, 164, 18, "#000000", rx=6, stroke=None, opacity=0.15)
    s.polygon(star_points(42, 80, 16, 7), WHITE, None, opacity=0.5)
    s.polygon(star_points(140, 60, 12, 5), WHITE, None, opacity=0.5)
    put("gift_body", s, note="the box without its lid; 164 px wide inside the outline")
    s = Svg(196, 76, 6)
    s.path("M 98,40 Q 50,-10 58,36 Z", RIBBON)
    s.path("M 98,40 Q 146,-10 138,36 Z", RIBBON)
    s.rect(6, 36, 184, 34, LID_RED, rx=10)
    s.rect(86, 36, 24, 34, RIBBON, stroke=None)
    s.circle(98, 40, 9, RIBBON)
    put("gift_lid", s, note="the lid with its bow; it turns about the left end of its bottom "
        "edge (x 6, y 70)")


def toy_telephone():
    s = Svg(120, 110, 5)
    s.rect(14, 40, 92, 62, "#e74c3c", rx=16)
    s.circle(60, 72, 20, WHITE)
    for i in range(8):
        a = i * 45
        x = 60 + 13 * math.cos(math.radians(a))
        y = 72 + 13 * math.sin(math.radians(a))
        s.circle(x, y, 3, INK, None)
    s.path("M 10,34 Q 10,10 30,12 L 90,12 Q 110,10 110,34 L 94,38 Q 90,26 78,26 L 42,26 "
           "Q 30,26 26,38 Z", "#c0392b")
    put("toy_telephone", s, note="a red toy telephone; it rings")


def toy_tv():
    s = Svg(130, 120, 5)
    s.line(50, 30, 30, 6, INK, 5)
    s.line(80, 30, 100, 6, INK, 5)
    s.rect(8, 28, 114, 84, "#8e5bd0", rx=14)
    s.rect(20, 40, 70, 60, "#7fc8ff", rx=8)
    s.circle(50, 66, 12, "#ffd23f", None)
    s.circle(106, 52, 7, GOLD)
    s.circle(106, 74, 7, "#3fb25a")
    put("toy_tv", s, note="a purple toy television with a sun on its screen")


def toy_train():
    s = Svg(150, 110, 5)
    s.rect(70, 14, 46, 58, "#3d8ff0", rx=6)
    s.rect(80, 24, 26, 22, "#bfe8ff", rx=4)
    s.rect(10, 44, 110, 40, "#e74c3c", rx=8)
    s.rect(22, 22, 18, 26, INK, rx=3)
    s.rect(18, 16, 26, 10, "#7a6e8a", rx=3)
    s.polygon([(120, 84), (142, 84), (120, 60)], GOLD)
    for x in (32, 66, 100):
        s.circle(x, 88, 15, "#3a3450")
        s.circle(x, 88, 6, METAL, None)
    put("toy_train", s, note="a red and blue toy train; it hoots")
