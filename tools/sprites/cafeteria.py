"""Cafeteria props: the room, main door, oven with its trays, coffee machine, juicer with
its jug, juices and fruit, the waste bin, and the painting corner's brush, pots and picture."""

from .common import *  # noqa: F401,F403

CAFE_WALL = "#ffe0e6"
STRIPE = "#ffc7d3"
OVEN = "#d9dee5"
ORANGE = "#ff9f1c"
RED = "#e63946"


def make_cafeteria():
    make_room()
    make_door()
    make_oven()
    make_coffee_machine()
    make_juicer()
    make_bin()
    make_painting()


def make_room():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 780, CAFE_WALL, None)
    for x in range(0, 1920, 120):
        s.rect(x, 0, 60, 780, STRIPE, None)
    s.rect(0, 760, 1920, 320, "#b5835a", None)
    for x in range(0, 1920, 120):
        s.line(x, 770, x, 1080, "#94643f", 4)
    s.rect(0, 740, 1920, 30, WHITE)
    put("bg_cafeteria", s, note="striped pink wall with a wooden floor: the floor starts at y 770")
    s = Svg(900, 60, 4)
    s.rect(4, 4, 892, 52, "#8fd3c7", rx=8)
    s.rect(4, 4, 892, 14, "#f4efe4", rx=6)
    put("cafe_counter", s, note="the counter the coffee machine and the juicer stand on")


def door(name, opening):
    s = Svg(180, 320, 4)
    s.rect(4, 4, 172, 312, "#6d4c41", rx=8)
    s.rect(14, 14, 152, 300, "#3e2723")
    w = 152 * (1 - opening)
    if w > 8:
        s.rect(14, 14, w, 300, "#e07a4f")
        s.rect(24, 30, w - 20, 90, "#bfe9ff")
        s.circle(14 + w - 18, 180, 9, "#ffd23f")
    put(name, s)


def make_door():
    door("cafe_door_closed", 0)
    door("cafe_door_half", 0.5)
    door("cafe_door_open", 0.9)


def make_oven():
    s = Svg(260, 240, 4)
    s.rect(4, 4, 252, 232, OVEN, rx=14)
    s.rect(4, 4, 252, 46, "#aab4c0", rx=14)
    for x in (40, 90, 140):
        s.circle(x, 27, 11, WHITE)
        s.line(x, 27, x, 18, INK, 4)
    put("oven_body", s, note="the oven's body: knobs at the top, the door below")
    s = Svg(220, 170, 4)
    s.rect(4, 4, 212, 162, "#8d99a6", rx=10)
    s.rect(26, 26, 168, 100, "#3b3f4a", rx=8)
    s.rect(60, 140, 100, 14, INK, rx=6)
    put("oven_door_closed", s, note="the oven door, shut, its window dark")
    s = Svg(220, 170, 4)
    s.rect(4, 4, 212, 162, "#3b3f4a", rx=10)
    s.rect(14, 120, 192, 46, "#8d99a6", rx=8)
    s.rect(24, 96, 172, 12, METAL)
    put("oven_door_open", s, note="the oven open: its dark inside and the door let down")
    s = Svg(168, 100, 0)
    s.rect(0, 0, 168, 100, "#ffb300", rx=8, stroke=None, opacity=0.55)
    put("oven_light", s, note="the warm glow in the oven's window while it bakes")
    s = Svg(40, 40, 3)
    s.circle(20, 20, 15, "#ff5252")
    put("oven_indicator", s)
    s = Svg(120, 120, 4)
    s.polygon([(60, 110), (20, 50), (44, 50), (44, 10), (76, 10), (76, 50), (100, 50)], "#ffd23f")
    put("oven_hint", s, note="a big arrow pointing down into the open oven")
    s = Svg(140, 80, 4)
    s.rect(4, 44, 132, 30, METAL, rx=6)
    s.ellipse(70, 40, 50, 26, "#f5deb3")
    s.circle(50, 36, 6, "#fff3c4")
    s.circle(86, 42, 6, "#fff3c4")
    put("oven_tray_raw", s, note="pale raw dough on a tray")
    s = Svg(140, 80, 4)
    s.rect(4, 44, 132, 30, METAL, rx=6)
    s.ellipse(70, 38, 52, 30, "#c0712f")
    s.ellipse(70, 30, 30, 10, "#e8a060", None)
    put("oven_tray_baked", s, note="a golden brown loaf on the tray")


def make_coffee_machine():
    s = Svg(200, 240, 4)
    s.rect(4, 4, 192, 60, "#5d4037", rx=12)
    s.rect(4, 60, 40, 176, "#5d4037")
    s.rect(4, 220, 192, 16, "#5d4037", rx=4)
    s.rect(80, 64, 50, 24, "#3e2723")
    s.circle(160, 34, 12, "#66bb6a")
    put("coffee_machine", s, note="the coffee machine; its nozzle over the cup's spot")
    s = Svg(24, 120, 0)
    s.rect(4, 0, 16, 120, "#6d4c41", rx=6, stroke=None)
    put("coffee_pour", s, note="the coffee running from the nozzle")


def make_juicer():
    for name, blade in (("juicer_off", 0), ("juicer_on_1", 0), ("juicer_on_2", 45)):
        s = Svg(140, 140, 4)
        s.rect(10, 60, 120, 76, "#ef5350", rx=14)
        s.circle(70, 40, 34, "#e3f2fd")
        s.begin("rotate(%d 70 40)" % blade)
        s.rect(40, 36, 60, 8, METAL)
        s.rect(66, 10, 8, 60, METAL)
        s.end()
        s.circle(70, 100, 16, "#66bb6a" if name != "juicer_off" else "#9e9e9e")
        put(name, s, note="the juicer; its button green while it runs")
    s = Svg(140, 180, 4)
    s.path("M 20,20 L 120,20 L 110,170 L 30,170 Z", "#e3f2fd", opacity=0.9)
    s.path("M 120,50 C 150,60 150,120 114,130", None, sw=8)
    put("juicer_jug", s, note="a clear jug the fruit goes in")
    for name, colour in (("juice_orange", ORANGE), ("juice_red", RED), ("juice_green", "#8bc34a")):
        s = Svg(100, 90, 0)
        s.path("M 0,0 L 100,0 L 92,90 L 8,90 Z", colour, stroke=None)
        s.ellipse(30, 20, 12, 6, WHITE, None, opacity=0.5)
        put(name, s, note="juice filling the jug")
    s = Svg(70, 70, 4)
    s.circle(35, 38, 28, ORANGE)
    s.ellipse(40, 10, 10, 5, "#4caf50")
    put("fruit_orange", s)
    s = Svg(70, 76, 4)
    s.path("M 10,20 C 10,60 30,72 35,72 C 40,72 60,60 60,20 C 50,10 20,10 10,20 Z", RED)
    s.polygon([(20, 16), (35, 4), (50, 16), (35, 22)], "#4caf50")
    for x, y in ((25, 32), (45, 32), (35, 48), (28, 58), (42, 58)):
        s.circle(x, y, 2, "#ffeb3b", None)
    put("fruit_strawberry", s)


def make_bin():
    s = Svg(130, 170, 4)
    s.path("M 14,40 L 116,40 L 104,166 L 26,166 Z", "#43a047")
    for x in (44, 65, 86):
        s.line(x, 60, x - (x - 65) * 0.1, 150, "#2e7d32", 6)
    s.rect(6, 22, 118, 20, "#2e7d32", rx=6)
    s.rect(50, 8, 30, 16, "#2e7d32", rx=6)
    put("bin", s, note="a green waste bin with its lid")
    s = Svg(60, 90, 4)
    s.rect(10, 20, 40, 66, "#e53935", rx=10)
    s.rect(20, 4, 20, 18, "#bdbdbd", rx=4)
    s.rect(10, 44, 40, 16, WHITE)
    put("cafe_can", s, note="an empty can for the bin")


POTS = [("Orange", ORANGE), ("Pink", "#ff80ab"), ("Red", RED), ("Green", "#4caf50"),
        ("Purple", "#9c5fd0"), ("DarkBlue", "#1e4fa8"), ("Blue", "#42a5f5"),
        ("DarkGreen", "#2e7d32")]


def make_painting():
    s = Svg(40, 180, 4)
    s.rect(14, 4, 12, 130, WOOD)
    s.rect(10, 130, 20, 16, METAL)
    s.path("M 10,146 L 30,146 L 26,176 L 14,176 Z", "#5d4037")
    put("brush", s, note="a painting brush, its tip at the bottom")
    for name, colour in POTS:
        s = Svg(80, 70, 4)
        s.rect(6, 20, 68, 46, WHITE, rx=8)
        s.ellipse(40, 22, 34, 10, colour)
        put("paint_pot_" + name.lower(), s)
    s = Svg(220, 200, 4)
    s.rect(4, 4, 212, 192, WHITE, rx=6)
    s.circle(110, 80, 46, "#ffd23f")
    s.circle(94, 72, 6, INK, None)
    s.circle(126, 72, 6, INK, None)
    s.path("M 88,96 C 100,110 120,110 132,96", None, sw=5)
    s.rect(40, 150, 140, 30, "#81c784", rx=10)
    put("paint_picture", s, note="the picture the brush paints: a smiling sun over grass")
    s = Svg(260, 240, 5)
    s.rect(8, 8, 244, 224, "#fff8e1", rx=8)
    put("easel_board", s)
