"""Kitchen props: the room, carpets, flower pots, wall pictures, sink, fridge, milk
machine, bread board, toy car and toy top."""

from .common import *  # noqa: F401,F403
from .ui import car

KITCHEN_WALL = "#fff1c9"
CHECK = "#f6d98e"
FRIDGE = "#e8f1f8"
FRIDGE_EDGE = "#9fb6c8"


def make_kitchen():
    make_room()
    make_carpets()
    make_plants()
    make_pictures()
    make_sink()
    make_fridge()
    make_milk_machine()
    make_toys()


def make_room():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 780, KITCHEN_WALL, None)
    for y in range(0, 770, 80):
        for x in range((y // 80 % 2) * 80, 1920, 160):
            s.rect(x, y, 80, 80, CHECK, None)
    s.rect(0, 760, 1920, 320, "#c98c5a", None)
    for x in range(0, 1920, 160):
        s.line(x, 770, x, 1080, "#a86f42", 4)
    s.rect(0, 740, 1920, 30, WHITE)
    put("bg_kitchen", s, note="checked wall with a wooden floor: the floor starts at y 770")
    s = Svg(720, 60, 4)
    s.rect(4, 4, 712, 52, "#d7b48a", rx=8)
    s.rect(4, 4, 712, 14, "#f4efe4", rx=6)
    put("counter", s, note="the worktop the sink, milk machine and bread board stand on")
    s = Svg(720, 220, 4)
    s.rect(4, 4, 712, 212, "#e9a15a", rx=6)
    for x in (4, 244, 484):
        s.rect(x + 10, 14, 220, 192, "#f0b673", rx=6)
        s.circle(x + 200, 110, 8, "#ffd23f")
    put("counter_cupboards", s)


def carpet(i):
    colours = [("#e57373", "#ffcdd2"), ("#64b5f6", "#bbdefb"), ("#81c784", "#c8e6c9")]
    main, light = colours[i]
    w, h = (300, 80) if i != 1 else (320, 90)
    s = Svg(w, h, 4)
    s.rect(4, 4, w - 8, h - 8, main, rx=h / 2 - 4 if i == 2 else 10)
    s.rect(24, 18, w - 48, h - 36, light, rx=h / 2 - 18 if i == 2 else 6)
    if i == 0:
        for x in range(40, w - 30, 40):
            s.circle(x, h / 2, 7, main, None)
    elif i == 1:
        for x in range(34, w - 30, 36):
            s.polygon([(x, h / 2 - 10), (x + 10, h / 2), (x, h / 2 + 10), (x - 10, h / 2)], main)
    else:
        s.line(44, h / 2, w - 44, h / 2, main, 6)
    put("carpet_%d" % (i + 1), s)


def make_carpets():
    for i in range(3):
        carpet(i)


def plant(i):
    s = Svg(120, 170, 4)
    pot = ["#e07a4f", "#5c9ded", "#f2c14e"][i]
    s.path("M 24,110 L 96,110 L 86,164 L 34,164 Z", pot)
    s.rect(18, 100, 84, 16, pot, rx=4)
    if i == 0:
        for x, y, c in ((60, 30, "#ff5fa2"), (34, 52, "#ffd23f"), (86, 52, "#ff7043")):
            s.line(60, 100, x, y, "#3f9b43", 5)
            s.circle(x, y, 16, c)
            s.circle(x, y, 6, "#fff3c4", None)
    elif i == 1:
        s.path("M 60,100 Q 20,70 30,20 Q 60,50 60,100 Z", "#4caf50")
        s.path("M 60,100 Q 100,70 90,20 Q 60,50 60,100 Z", "#66bb6a")
        s.path("M 60,100 Q 56,50 60,8 Q 66,50 60,100 Z", "#81c784")
    else:
        s.rect(44, 30, 32, 72, "#66bb6a", rx=16)
        s.rect(20, 50, 22, 34, "#66bb6a", rx=11)
        s.rect(78, 42, 22, 34, "#66bb6a", rx=11)
        s.circle(60, 28, 9, "#ff5fa2")
    put("plant_%d" % (i + 1), s)


def make_plants():
    for i in range(3):
        plant(i)


def picture(i):
    s = Svg(200, 160, 5)
    s.rect(6, 6, 188, 148, "#8d5a2b", rx=4)
    s.rect(20, 20, 160, 120, "#bfe8ff", None)
    if i == 0:
        s.circle(140, 54, 18, "#ffd23f", None)
        s.polygon([(20, 140), (80, 60), (140, 140)], "#6fbf4a", None)
        s.polygon([(90, 140), (140, 80), (180, 140)], "#4e9a35", None)
    elif i == 1:
        s.rect(20, 100, 160, 40, "#8fd16a", None)
        for x, c in ((60, "#ff5fa2"), (100, "#ffd23f"), (140, "#ff7043")):
            s.line(x, 120, x, 80, "#3f9b43", 4)
            s.circle(x, 74, 12, c)
    else:
        s.rect(20, 96, 160, 44, "#3d8ff0", None)
        s.polygon([(70, 96), (110, 96), (104, 108), (76, 108)], "#e53935")
        s.line(90, 96, 90, 50, INK, 3)
        s.polygon([(92, 52), (92, 90), (122, 90)], WHITE)
    s.rect(6, 6, 188, 148, None, rx=4)
    put("kitchen_pic_%d" % (i + 1), s)


def make_pictures():
    for i in range(3):
        picture(i)


def make_sink():
    s = Svg(260, 120, 4)
    s.path("M 6,10 L 254,10 L 240,110 L 20,110 Z", METAL)
    s.path("M 26,22 L 234,22 L 224,96 L 36,96 Z", "#dfe6ec")
    put("sink", s)
    s = Svg(200, 40, 2)
    s.ellipse(100, 20, 96, 16, WATER, None, opacity=0.85)
    put("sink_water", s)
    s = Svg(200, 50, 2)
    for x, y, r in ((30, 26, 12), (60, 18, 9), (92, 28, 14), (128, 20, 10), (160, 28, 12),
                    (182, 18, 7)):
        s.circle(x, y, r, WHITE, "#bde6ff", 2)
    put("bubbles", s)
    s = Svg(110, 120, 4)
    s.rect(40, 90, 30, 26, METAL, rx=4)
    s.path("M 48,92 L 48,30 Q 48,10 70,10 L 100,10 L 100,30 L 68,30 L 68,92 Z", METAL)
    put("sink_tap", s)
    for on in (True, False):
        s = Svg(60, 60, 4)
        s.circle(30, 30, 24, "#3fb25a" if on else "#e53935")
        if on:
            s.line(30, 14, 30, 40, WHITE, 6)
        else:
            s.line(18, 30, 42, 30, WHITE, 6)
        put("sink_knob_" + ("on" if on else "off"), s)


def make_fridge():
    s = Svg(300, 500, 5)
    s.rect(5, 5, 290, 490, FRIDGE, rx=18, stroke=INK)
    s.rect(22, 22, 256, 456, "#fdfefe", rx=8, stroke=FRIDGE_EDGE)
    for y in (150, 280, 400):
        s.rect(22, y, 256, 10, "#bcd3e3", stroke=None)
    put("fridge_body", s, note="the inside with three shelves; the doors lie on top")
    s = Svg(300, 500, 5)
    s.rect(5, 5, 290, 490, FRIDGE, rx=18)
    s.line(5, 170, 295, 170, FRIDGE_EDGE, 5)
    s.rect(250, 60, 16, 80, METAL, rx=8)
    s.rect(250, 220, 16, 120, METAL, rx=8)
    s.circle(90, 300, 22, "#ff5fa2", None)
    s.circle(150, 330, 16, "#ffd23f", None)
    put("fridge_door_closed", s)
    s = Svg(80, 500, 5)
    s.polygon([(6, 6), (74, 30), (74, 470), (6, 494)], FRIDGE)
    s.rect(16, 120, 46, 10, "#bcd3e3", stroke=None)
    s.rect(16, 320, 46, 10, "#bcd3e3", stroke=None)
    put("fridge_door_open", s)


def make_milk_machine():
    s = Svg(220, 300, 5)
    s.rect(10, 6, 200, 60, "#3d8ff0", rx=14)
    s.rect(30, 66, 160, 60, "#5aa3f5")
    s.rect(90, 118, 40, 22, METAL, rx=4)
    s.rect(10, 250, 200, 44, "#3d8ff0", rx=10)
    s.rect(150, 20, 44, 32, WHITE, rx=8)
    s.circle(172, 36, 9, "#e53935", None)
    s.ellipse(60, 36, 28, 16, WHITE, None)
    put("milk_machine", s, note="the cup stands between the spout and the drip tray")
    s = Svg(24, 120, 2)
    s.rect(4, 0, 16, 120, WHITE, rx=8, stroke="#d0d8e0")
    put("milk_stream", s)
    s = Svg(80, 30, 2)
    for x, r in ((16, 8), (40, 11), (64, 8)):
        s.circle(x, 15, r, WHITE, "#d0d8e0", 2)
    put("milk_splash", s, note="the milk splashing into the cup")
    for full in (False, True):
        s = Svg(90, 90, 4)
        s.path("M 64,30 Q 90,30 88,50 Q 86,70 62,66", None, INK, 8)
        s.path("M 8,10 L 70,10 L 64,84 L 14,84 Z", WHITE)
        if full:
            s.path("M 11,22 L 67,22 L 63,78 L 15,78 Z", "#fffbe8", None)
            s.ellipse(39, 22, 28, 6, "#fffbe8", "#e8dfc0", 2)
        s.rect(20, 40, 38, 14, "#ff9f43", rx=6, stroke=None)
        put("milk_cup_" + ("full" if full else "empty"), s)
    s = Svg(240, 50, 4)
    s.rect(6, 10, 228, 30, "#c68642", rx=12)
    s.circle(210, 25, 6, WOOD_DARK, None)
    put("bread_board", s)
    s = Svg(150, 150, 4)
    s.path("M 20,140 L 20,60 Q 20,14 75,14 Q 130,14 130,60 L 130,140 Z", "#e3a35c")
    s.path("M 34,132 L 34,64 Q 34,28 75,28 Q 116,28 116,64 L 116,132 Z", "#f6d7a7", None)
    put("bread_loaf", s, note="the loaf on the board: it takes the board's taps")


def make_toys():
    s = Svg(264, 110, 5)
    car(s, 6, 10, 1.0, "#ffd23f", wheels=False)
    put("toy_car_body", s, note="the kitchen's toy car without wheels; car_wheel turns below it")
    s = Svg(120, 130, 4)
    s.rect(52, 4, 16, 30, "#8d5a2b", rx=6)
    s.path("M 8,64 Q 8,30 60,30 Q 112,30 112,64 Q 100,96 60,124 Q 20,96 8,64 Z", "#ff5fa2")
    s.path("M 12,62 Q 60,44 108,62", None, "#ffd23f", 9)
    s.path("M 24,88 Q 60,74 96,88", None, "#3d8ff0", 8)
    put("toy_top", s, note="a spinning top")
