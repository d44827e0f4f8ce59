"""The grown-ups' corner: the gate's keys, the settings corner's switches, the break's dots."""

from .common import *  # noqa: F401,F403


def speaker(s, colour):
    s.polygon([(26, 46), (44, 46), (66, 26), (66, 94), (44, 74), (26, 74)], colour, INK, 5)


def make_grownups():
    s = Svg(150, 120, 5)
    s.rect(6, 12, 138, 102, "#000000", rx=22, stroke=None, opacity=0.2)
    s.rect(6, 6, 138, 102, "#fff7e0", rx=22, stroke="#3d8ff0", sw=6)
    put("btn_key", s, note="a key of the grown-ups' keypad; its numeral is a text label")
    s = Svg(120, 120, 5)
    s.circle(60, 64, 54, "#000000", None, opacity=0.2)
    s.circle(60, 58, 54, "#3fb25a")
    speaker(s, WHITE)
    s.path("M 78,40 Q 92,58 78,76", None, WHITE, 7)
    s.path("M 86,30 Q 106,58 86,86", None, WHITE, 7)
    put("sound_on", s, note="sound is on: a speaker with waves")
    s = Svg(120, 120, 5)
    s.circle(60, 64, 54, "#000000", None, opacity=0.2)
    s.circle(60, 58, 54, "#b0a8bc")
    speaker(s, WHITE)
    s.line(76, 44, 100, 72, "#e74c3c", 9)
    s.line(100, 44, 76, 72, "#e74c3c", 9)
    put("sound_off", s, note="sound is off: a speaker crossed out")
    s = Svg(120, 120, 5)
    s.circle(60, 64, 54, "#000000", None, opacity=0.2)
    s.circle(60, 58, 54, "#e74c3c")
    s.rect(38, 44, 44, 50, WHITE, rx=6)
    s.rect(32, 34, 56, 10, WHITE, rx=4)
    s.rect(50, 26, 20, 10, WHITE, rx=3)
    for x in (50, 60, 70):
        s.line(x, 54, x, 84, "#e74c3c", 5)
    put("btn_forget", s, note="forget my progress: a bin")
    s = Svg(80, 80, 4)
    s.circle(40, 40, 34, "#ffd23f", INK, 6)
    put("countdown_dot", s, note="one dot of the ad break's picture countdown")
