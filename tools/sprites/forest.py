"""Forest props: the clearing with its trees, the barbecue grill and its food raw, grilled
and bitten, the balloons, the tents rolled, flat and standing with their pegs, the air pump
with its handle up and down and its blinking arrows, the hammer, the monkey and the toys of
the gift box."""

from .common import *  # noqa: F401,F403
from .food import draw_food, teeth

GRASS = "#7cc864"
GRASS_DARK = "#58a447"
LEAF = "#3f9b4a"
LEAF_LIGHT = "#5cbf5a"
BARK = "#8d5a2b"
CHAR = "#3b2a20"
TENT = "#ff8a3d"
TENT_DARK = "#d8652a"
PUMP = "#2f80d6"
RED = "#e53935"


def make_forest():
    make_clearing()
    make_grill()
    make_grill_food()
    make_balloons()
    make_tents()
    make_air_pump()
    make_hammer()
    make_monkey()
    make_forest_toys()


def tree(s, x, ground, h, crown):
    s.rect(x - 22, ground - h, 44, h, BARK)
    for dx, dy, r in ((0, 0, crown), (-crown * 0.7, crown * 0.35, crown * 0.75),
                      (crown * 0.7, crown * 0.35, crown * 0.75)):
        s.circle(x + dx, ground - h + dy, r, LEAF)
    s.circle(x - crown * 0.25, ground - h - crown * 0.25, crown * 0.35, LEAF_LIGHT, None)


def make_clearing():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 640, "#bfe8ff", None)
    s.circle(1700, 120, 70, "#fff3a0", None)
    for cx, r in ((300, 220), (900, 300), (1500, 240)):
        s.ellipse(cx, 640, r * 1.6, r * 0.7, "#9bd68a", None)
    s.rect(0, 620, 1920, 460, GRASS, None)
    for x in range(20, 1920, 90):
        s.path("M %d,%d l 10,-22 l 10,22" % (x, 760 + (x * 7) % 60), None, GRASS_DARK, 4)
    # the swing's tree on the left, its branch reaching right at y 385
    tree(s, 560, 800, 520, 150)
    s.limb([(570, 400), (900, 385)], 30, BARK)
    # the monkey's tree on the right, its branch at y 470
    tree(s, 1700, 800, 480, 140)
    s.limb([(1690, 480), (1460, 470)], 26, BARK)
    tree(s, 1180, 700, 300, 110)
    put("bg_forest", s, note="a clearing: grass from y 620, a tree with a branch at (640..900, "
        "385) for the swing and one with a branch at (1460..1690, 470) for the monkey")


def make_grill():
    s = Svg(340, 300, 5)
    for x1, x2 in ((80, 40), (260, 300)):
        s.limb([(x1, 140), (x2, 290)], 14, "#555a66")
    s.path("M 20,80 L 320,80 Q 300,170 170,170 Q 40,170 20,80 Z", "#3a3d46")
    s.rect(10, 66, 320, 22, "#555a66", rx=8)
    for x in range(40, 320, 30):
        s.line(x, 70, x, 84, METAL, 4)
    for x in (110, 170, 230):
        s.path("M %d,60 q -12,-22 0,-40 q 12,-18 0,-34" % x, None, "#d0d0d0", 5, opacity=0.6)
    put("forest_grill", s, note="the top of the grate at y 66")


def food_corn(cooked, bites_n):
    s = Svg(150, 70)
    c = (75, 35)
    shape = circle_points(75, 35, 66, 26, 60)[:-1]
    bites = []
    if bites_n >= 1:
        bites += teeth(140, 30, 20, c)
    if bites_n >= 2:
        bites += teeth(100, 6, 20, c)
    skin = "#f0b429" if cooked else "#ffe066"
    draw_food(s, shape, c, bites, skin, "#fff3c4")
    for x in range(30, 130, 16):
        if all(abs(x - bx) > br for bx, by, br in bites):
            s.line(x, 16, x, 54, "#d08a14" if cooked else "#f2c94c", 3)
    if cooked:
        for x in (45, 80, 110):
            s.line(x - 8, 20, x + 8, 50, CHAR, 5)
    s.path("M 8,35 Q -2,10 30,14 Q 10,26 8,35 Z", "#7cb342")
    return s


def food_sausage(cooked, bites_n):
    s = Svg(150, 56)
    c = (75, 28)
    shape = circle_points(75, 28, 68, 22, 60)[:-1]
    bites = []
    if bites_n >= 1:
        bites += teeth(144, 24, 18, c)
    if bites_n >= 2:
        bites += teeth(8, 30, 18, c)
    draw_food(s, shape, c, bites, "#a0522d" if cooked else "#f4a3a8", "#f7c6a3")
    if cooked:
        for x in (50, 80, 110):
            s.line(x - 6, 12, x + 6, 44, CHAR, 5)
    s.ellipse(60, 18, 26, 5, WHITE, None, opacity=0.4)
    return s


def food_meat(cooked, bites_n):
    s = Svg(140, 100)
    c = (70, 52)
    shape = [(14, 44), (30, 14), (76, 8), (120, 22), (132, 58), (110, 90), (58, 94), (20, 80)]
    bites = []
    if bites_n >= 1:
        bites += teeth(132, 40, 22, c)
    if bites_n >= 2:
        bites += teeth(60, 96, 22, c)
    draw_food(s, shape, c, bites, "#8b4a2b" if cooked else "#e2585a", "#f0b7a0")
    s.ellipse(82, 38, 18, 10, "#fbe3d6" if not cooked else "#c98b5a", None, opacity=0.8)
    if cooked:
        for x in (40, 70, 100):
            s.line(x - 10, 28, x + 10, 76, CHAR, 6)
    return s


def make_grill_food():
    for name, draw in (("corn", food_corn), ("sausage", food_sausage), ("meat", food_meat)):
        put("grill_%s_raw" % name, draw(False, 0))
        put("grill_%s_cooked" % name, draw(True, 0))
        put("grill_%s_bite1" % name, draw(True, 1))
        put("grill_%s_bite2" % name, draw(True, 2))


def make_balloons():
    for name, colour in (("red", RED), ("yellow", "#ffd23f"), ("blue", "#3d8bfd")):
        s = Svg(90, 230, 4)
        s.path("M 45,108 Q 30,150 50,180 Q 64,205 44,228", None, INK, 3)
        s.ellipse(45, 56, 40, 50, colour)
        s.polygon([(38, 104), (52, 104), (45, 114)], colour)
        s.ellipse(30, 38, 9, 15, WHITE, None, opacity=0.55)
        put("balloon_" + name, s, note="a balloon on its string; the knot at y 110")


def make_tents():
    s = Svg(280, 200, 5)
    s.polygon([(10, 196), (140, 8), (270, 196)], TENT)
    s.polygon([(140, 8), (270, 196), (200, 196)], TENT_DARK, None)
    s.polygon([(110, 196), (140, 90), (170, 196)], "#6d3a1a")
    s.line(140, 8, 140, 0, INK, 6)
    put("tent_standing", s, note="a standing tent, its base on the bottom edge")
    s = Svg(300, 46, 4)
    s.path("M 6,40 Q 20,8 150,8 Q 280,8 294,40 Z", TENT)
    s.path("M 40,32 Q 150,22 260,32", None, TENT_DARK, 4)
    for x in (12, 288):
        s.circle(x, 40, 5, "#888")
    put("tent_flat", s, note="the tent laid flat on the ground")
    s = Svg(280, 64, 4)
    s.rect(10, 8, 260, 50, TENT, rx=25)
    for x in (70, 140, 210):
        s.rect(x - 6, 6, 12, 54, "#6d3a1a", rx=3)
    s.ellipse(258, 33, 14, 22, TENT_DARK)
    put("tent_rolled", s, note="a rolled-up tent tied with straps")
    s = Svg(30, 90, 4)
    s.polygon([(8, 20), (22, 20), (15, 88)], METAL)
    s.rect(2, 6, 26, 16, "#777", rx=4)
    put("tent_peg", s, note="a peg, its tip on the bottom edge")


def pump(handle_down):
    s = Svg(150, 210, 4)
    s.path("M 60,190 Q 10,200 10,160 Q 10,140 24,128", None, "#333", 9)
    s.rect(4, 118, 30, 16, "#555", rx=4)
    s.rect(30, 190, 100, 16, "#444", rx=6)
    s.rect(60, 70, 40, 124, PUMP, rx=10)
    s.rect(60, 150, 40, 10, WHITE, None, opacity=0.5)
    rod_top = 70 if handle_down else 12
    s.rect(76, rod_top, 8, 72 - rod_top + 4, METAL)
    s.rect(36, rod_top - 10, 88, 18, "#e53935", rx=9)
    return s


def make_air_pump():
    put("air_pump_up", pump(False), note="the air pump, its handle up; the nozzle at the left")
    put("air_pump_down", pump(True), note="the air pump, its handle pressed down")
    s = Svg(60, 60, 4)
    s.polygon([(4, 30), (34, 6), (34, 20), (56, 20), (56, 40), (34, 40), (34, 54)], "#ffeb3b")
    put("pump_arrow", s, note="an arrow pointing left, to the tents")


def make_hammer():
    s = Svg(170, 110, 5)
    s.rect(70, 40, 94, 22, WOOD, rx=8)
    s.rect(6, 10, 78, 60, "#6b7480", rx=8)
    s.rect(6, 10, 20, 60, "#4a525c", rx=6)
    s.rect(24, 20, 50, 8, WHITE, None, opacity=0.35)
    put("hammer", s, note="a hammer: its head on the left, the handle to the right")


def make_monkey():
    s = Svg(200, 230, 5)
    brown, face = "#8d5a2b", "#f2c79a"
    s.path("M 150,160 Q 200,150 190,100 Q 182,70 160,80", None, brown, 10)
    s.ellipse(100, 160, 52, 58, brown)
    s.ellipse(100, 170, 30, 36, face)
    for x in (56, 144):
        s.limb([(x, 130), (x + (-14 if x < 100 else 14), 70)], 18, brown)
    for x in (72, 128):
        s.limb([(x, 206), (x, 226)], 18, brown)
    s.circle(46, 72, 20, face)
    s.circle(154, 72, 20, face)
    s.circle(100, 72, 50, brown)
    s.ellipse(100, 86, 36, 30, face)
    s.circle(86, 70, 7, INK, None)
    s.circle(114, 70, 7, INK, None)
    s.path("M 86,96 Q 100,110 114,96", None, INK, 4)
    s.path("M 168,12 Q 160,36 140,40", None, brown, 8)
    s.ellipse(170, 10, 18, 8, "#ffd23f")
    put("monkey", s, note="a monkey with a banana, hands up")


def make_forest_toys():
    s = Svg(70, 100, 4)
    s.path("M 20,20 Q 35,0 50,20", None, INK, 4)
    s.rect(14, 20, 42, 12, "#555", rx=4)
    s.rect(16, 32, 38, 52, "#ffe066", opacity=0.9)
    s.line(16, 58, 54, 58, "#555", 3)
    s.circle(35, 56, 10, "#ff9800", None)
    s.rect(12, 84, 46, 12, "#555", rx=4)
    put("toy_lantern", s, note="a camping lantern")
    s = Svg(90, 90, 4)
    s.circle(45, 45, 40, "#c0c8d0")
    s.circle(45, 45, 30, WHITE)
    s.polygon([(45, 18), (52, 45), (38, 45)], RED)
    s.polygon([(45, 72), (52, 45), (38, 45)], "#3d8bfd")
    put("toy_compass", s, note="a compass")
    s = Svg(100, 130, 4)
    s.polygon([(50, 4), (94, 50), (50, 96), (6, 50)], "#ab47bc")
    s.line(50, 4, 50, 96, INK, 3)
    s.line(6, 50, 94, 50, INK, 3)
    s.path("M 50,96 Q 36,110 52,116 Q 66,122 50,128", None, INK, 3)
    put("toy_kite", s, note="a kite on its string")
