"""Particles and generic shapes."""

import math

from .common import *  # noqa: F401,F403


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
