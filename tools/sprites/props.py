"""Props that move by themselves: clouds, hint arrows, a sun, a pinwheel and a wall clock."""

import math

from .common import *  # noqa: F401,F403


def make_props():
    s = Svg(240, 130, 4)
    for cx, cy, r in [(70, 80, 42), (120, 58, 52), (172, 82, 40), (120, 92, 36)]:
        s.circle(cx, cy, r, WHITE, None)
    s.rect(40, 82, 164, 40, WHITE, rx=20, stroke=None)
    s.ellipse(100, 40, 26, 12, WHITE, None, opacity=0.7)
    put("cloud", s)

    s = Svg(120, 90, 5)
    s.polygon([(6, 30), (66, 30), (66, 6), (114, 45), (66, 84), (66, 60), (6, 60)], "#ffb300")
    put("arrow_right", s, note="points right; turn it for other directions")
    s = Svg(90, 120, 5)
    s.polygon([(30, 6), (60, 6), (60, 66), (84, 66), (45, 114), (6, 66), (30, 66)], "#ff7043")
    put("arrow_down", s)

    s = Svg(160, 160, 4)
    for i in range(12):
        a = math.radians(i * 30)
        s.line(80 + 44 * math.cos(a), 80 + 44 * math.sin(a), 80 + 74 * math.cos(a),
               80 + 74 * math.sin(a), "#ffb300", 10)
    s.circle(80, 80, 42, "#ffd54f", "#ffb300", 6)
    s.circle(66, 72, 5, INK, None)
    s.circle(94, 72, 5, INK, None)
    s.path("M 64 92 Q 80 106 96 92", None, INK, 5)
    put("sun", s, note="turns about its centre")

    s = Svg(140, 140, 4)
    for i, colour in enumerate(["#e74c3c", "#3d8ff0", "#3fb25a", "#ffb300"]):
        s.begin("rotate(%d 70 70)" % (i * 90))
        s.polygon([(70, 70), (70, 8), (118, 40)], colour)
        s.end()
    s.circle(70, 70, 9, WHITE)
    put("pinwheel", s, note="turns about its centre")

    s = Svg(200, 200, 6)
    s.circle(100, 100, 92, "#8d5a3b")
    s.circle(100, 100, 78, WHITE)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 62 if i % 3 else 56
        s.line(100 + r0 * math.cos(a), 100 + r0 * math.sin(a), 100 + 72 * math.cos(a),
               100 + 72 * math.sin(a), INK, 6 if i % 3 == 0 else 4)
    put("clock_face", s)
    # The hands are drawn from the centre upwards on a square the size of the face, so they
    # turn about the face's centre.
    s = Svg(200, 200, 0)
    s.rect(95, 34, 10, 70, "#e74c3c", rx=5, stroke=None)
    put("clock_minute", s, note="lies on clock_face; turns about its centre")
    s = Svg(200, 200, 0)
    s.rect(93, 56, 14, 48, INK, rx=7, stroke=None)
    s.circle(100, 100, 10, INK, None)
    put("clock_hour", s, note="lies on clock_face; turns about its centre")
