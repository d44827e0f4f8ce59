"""Glasses and hats."""

import math

from .common import *  # noqa: F401,F403
from .characters import *  # noqa: F401,F403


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
