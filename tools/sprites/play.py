"""Play equipment and small effects: a slide, a basketball hoop, a toy train set, a butterfly,
an owl that blinks, umbrellas, sand castles, hearts, counting cards, wall pictures, a water
cooler, a bee and a flag."""

import math

from .common import *  # noqa: F401,F403


def _train_base(s, colour):
    s.rect(10, 20, 100, 46, colour, rx=8)
    s.circle(32, 74, 12, "#555b66")
    s.circle(88, 74, 12, "#555b66")
    s.circle(32, 74, 4, WHITE, None)
    s.circle(88, 74, 4, WHITE, None)


def make_play():
    # The small slide: the ladder on the left, the chute running down to the right.
    s = Svg(240, 200, 5)
    s.rect(10, 20, 12, 172, "#8d99a6", rx=4)
    s.rect(42, 20, 12, 172, "#8d99a6", rx=4)
    for y in range(40, 190, 30):
        s.rect(10, y, 44, 8, "#b8c4d0", rx=3)
    s.path("M 44 22 Q 120 40 180 150 Q 200 186 232 190 L 232 172 Q 210 168 196 140 Q 136 24 44 4 Z",
           "#ff7043")
    put("slide_small", s, note="the chute's top at the left, its foot at the right")

    s = Svg(160, 220, 5)
    s.rect(74, 60, 12, 156, "#8d99a6", rx=4)
    s.rect(20, 6, 120, 80, WHITE, rx=8)
    s.rect(56, 36, 48, 34, None, stroke="#e74c3c", sw=5)
    s.ellipse(80, 90, 38, 8, None, "#ff7043", 7)
    for x in range(46, 118, 12):
        s.line(x, 94, 80 + (x - 80) * 0.6, 140, "#dfe6ee", 3)
    s.polyline([(52, 118), (108, 118)], "#dfe6ee", 3)
    put("basket_hoop", s, note="the ring at (80, 90) of 160 x 220")

    s = Svg(90, 90, 4)
    s.circle(45, 45, 40, "#ff8a2b")
    s.path("M 5 45 L 85 45 M 45 5 L 45 85", None, INK, 4)
    s.path("M 18 16 Q 40 45 18 74 M 72 16 Q 50 45 72 74", None, INK, 4)
    put("basket_ball", s)

    # The toy train set: an empty slot on the rails, an engine and three boxes of wagons.
    s = Svg(120, 90, 4)
    s.rect(4, 74, 112, 10, "#8d5a2b", rx=4)
    s.rect(12, 20, 96, 50, WHITE, rx=10, stroke="#b8c4d0", opacity=0.6)
    put("train_slot", s)
    s = Svg(120, 90, 4)
    _train_base(s, "#3d8ff0")
    s.rect(64, 4, 40, 30, "#3d8ff0", rx=6)
    s.rect(72, 10, 24, 16, "#bfe3ff", rx=3)
    s.rect(20, 6, 16, 16, INK, rx=3)
    put("train_engine_blue", s)
    for name, colour in [("red", "#e74c3c"), ("yellow", "#ffc83d"), ("green", "#3fb25a")]:
        s = Svg(120, 90, 4)
        _train_base(s, colour)
        s.rect(26, 8, 28, 22, "#8d5a2b", rx=3)
        s.rect(64, 8, 28, 22, "#c68642", rx=3)
        put("train_wagon_" + name, s)

    s = Svg(120, 100, 4)
    for flip in (1, -1):
        cx = 60
        s.path("M %d 50 Q %d 0 %d 14 Q %d 40 %d 50 Z" % (cx, cx + flip * 58, cx + flip * 54,
                                                       cx + flip * 50, cx), "#ff6fb5")
        s.path("M %d 50 Q %d 96 %d 84 Q %d 60 %d 50 Z" % (cx, cx + flip * 48, cx + flip * 40,
                                                        cx + flip * 20, cx), "#ffa8d6")
        s.circle(cx + flip * 30, 26, 7, "#ffd54f", None)
    s.ellipse(60, 52, 6, 30, INK, None)
    s.path("M 58 24 Q 50 6 42 4 M 62 24 Q 70 6 78 4", None, INK, 3)
    put("butterfly", s)

    # An owl whose eyes open and close: the body, and two eye pictures laid over it.
    s = Svg(120, 140, 5)
    s.ellipse(60, 80, 50, 56, "#a0714f")
    s.ellipse(60, 98, 30, 34, "#e8cfa8", None)
    s.polygon([(14, 30), (30, 44), (24, 18)], "#a0714f")
    s.polygon([(106, 30), (90, 44), (96, 18)], "#a0714f")
    s.polygon([(54, 68), (66, 68), (60, 80)], "#ffb300")
    put("owl", s, note="eyes at (38, 54) and (82, 54) of 120 x 140")
    s = Svg(120, 40, 4)
    for cx in (38, 82):
        s.circle(cx, 20, 16, WHITE)
        s.circle(cx, 22, 8, INK, None)
    put("owl_eyes_open", s, note="lies on owl, its centre at (60, 54)")
    s = Svg(120, 40, 5)
    for cx in (38, 82):
        s.circle(cx, 20, 16, "#c89a78")
        s.path("M %d 22 Q %d 30 %d 22" % (cx - 11, cx, cx + 11), None, INK, 5)
    put("owl_eyes_closed", s, note="lies on owl, its centre at (60, 54)")

    for name, open_ in [("umbrella_open", True), ("umbrella_closed", False)]:
        s = Svg(200, 220, 5)
        s.line(100, 60, 100, 214, "#8d5a2b", 8)
        if open_:
            s.path("M 8 90 Q 100 -20 192 90 Q 169 76 146 90 Q 123 76 100 90 Q 77 76 54 90 "
                   "Q 31 76 8 90 Z", "#e74c3c")
            s.path("M 100 90 Q 96 30 100 12 Q 104 30 100 90", WHITE, None, opacity=0.8)
        else:
            s.path("M 100 20 Q 124 60 112 150 L 88 150 Q 76 60 100 20 Z", "#e74c3c")
        put(name, s)

    s = Svg(180, 150, 5)
    s.rect(20, 70, 140, 72, "#f3c97a", rx=6)
    s.rect(56, 30, 68, 44, "#f3c97a", rx=4)
    for x in (20, 46, 72, 98, 124, 150):
        s.rect(x, 58, 12, 14, "#f3c97a", stroke=None)
    s.rect(80, 100, 20, 42, "#c99a48", rx=8)
    s.line(90, 30, 90, 6, INK, 4)
    s.polygon([(92, 6), (114, 12), (92, 18)], "#3d8ff0")
    put("sand_castle", s)
    s = Svg(40, 40, 0)
    s.circle(20, 20, 18, "#e8b866", None)
    put("particle_sand", s)

    s = Svg(90, 84, 5)
    s.path(heart_path(45, 44, 38), "#ff4f7b")
    s.ellipse(30, 30, 8, 5, WHITE, None, opacity=0.7)
    put("heart", s)

    # Counting cards: card k shows k apples, so "Numbers" says how many a child sees.
    for k in range(1, 11):
        s = Svg(200, 160, 6)
        s.rect(4, 4, 192, 152, WHITE, rx=14)
        for i in range(k):
            row, col = divmod(i, 5)
            rows = 1 if k <= 5 else 2
            per_row = k if rows == 1 else (5 if row == 0 else k - 5)
            x = 100 + (col - (per_row - 1) / 2.0) * 36
            y = 80 + (row - (rows - 1) / 2.0) * 52
            s.circle(x, y, 15, "#e74c3c")
            s.line(x, y - 15, x + 3, y - 24, "#3fb25a", 4)
        put("number_card_%d" % k, s)

    for i, (sky, hill) in enumerate([("#bfe3ff", "#3fb25a"), ("#ffd9a8", "#e98b3c"),
                                      ("#d9c8ff", "#6b8cff")], 1):
        s = Svg(200, 160, 6)
        s.rect(4, 4, 192, 152, "#8d5a2b", rx=6)
        s.rect(20, 20, 160, 120, sky, stroke=None)
        s.path("M 20 140 L 20 104 Q 70 60 110 100 Q 140 80 180 110 L 180 140 Z", hill, None)
        if i == 1:
            s.circle(146, 50, 16, "#ffd54f", None)
        elif i == 2:
            s.path(heart_path(100, 60, 20), "#ff4f7b", None)
        else:
            for x, y in [(60, 44), (110, 36), (150, 56)]:
                s.polygon(star_points(x, y, 10, 4), "#ffd54f", None)
        put("wall_picture_%d" % i, s)

    for name, on in [("water_cooler_off", False), ("water_cooler_on", True)]:
        s = Svg(110, 180, 5)
        s.rect(30, 4, 50, 66, "#bfe3ff", rx=14)
        s.rect(14, 66, 82, 108, "#eef2f6", rx=8)
        s.rect(44, 92, 22, 14, "#3d8ff0" if on else "#8d99a6", rx=4)
        if on:
            s.rect(51, 106, 8, 36, "#5bc0ff", stroke=None)
        s.rect(30, 142, 50, 8, "#b8c4d0", rx=3)
        put(name, s)

    s = Svg(90, 70, 4)
    s.ellipse(40, 18, 16, 12, WHITE, "#b8c4d0", opacity=0.9)
    s.ellipse(58, 16, 16, 12, WHITE, "#b8c4d0", opacity=0.9)
    s.ellipse(46, 42, 30, 20, "#ffc83d")
    for x in (36, 50):
        s.line(x, 24, x, 60, INK, 6)
    s.circle(72, 38, 4, INK, None)
    put("bee", s)

    s = Svg(140, 200, 5)
    s.rect(10, 6, 10, 190, "#8d5a2b", rx=4)
    s.path("M 20 14 Q 70 0 130 24 L 130 84 Q 70 62 20 78 Z", "#3d8ff0")
    s.polygon(star_points(72, 46, 14, 6), "#ffd54f", None)
    put("egypt_flag", s, note="turns about its pole's foot")
