"""Rooftop props: the roof over the city with the bell's arch and the swing's frame, the
big bell, the fish raw, grilled and bitten, the flower pots with their buds and flowers,
the radio with its music notes and the toys of the gift box. The grill, the meat and the
lift are the forest's and the hotel room's."""

from .common import *  # noqa: F401,F403
from .food import draw_food, teeth

ROOF = "#c9b8a6"
ROOF_DARK = "#9c8a78"
BRICK = "#c0604a"
GOLD = "#ffc928"


def make_rooftop():
    make_roof()
    make_bell()
    make_fish()
    make_pots()
    make_radio()
    make_rooftop_toys()


def make_roof():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 700, "#9fd8ff", None)
    s.circle(260, 130, 60, "#fff3a0", None)
    for x, w, h, c in ((0, 160, 300, "#8fa3c0"), (170, 120, 420, "#7a90b0"),
                       (310, 200, 250, "#9bb0cc"), (1250, 180, 380, "#7a90b0"),
                       (1450, 140, 260, "#8fa3c0"), (1600, 220, 460, "#9bb0cc"),
                       (1830, 90, 300, "#7a90b0")):
        s.rect(x, 700 - h, w, h, c, None)
        for wy in range(700 - h + 30, 690, 60):
            for wx in range(x + 20, x + w - 20, 40):
                s.rect(wx, wy, 18, 26, "#ffe9a6", None, opacity=0.8)
    s.rect(0, 560, 1920, 140, BRICK, None)
    for y in (595, 630, 665):
        s.line(0, y, 1920, y, "#a24a38", 3)
    s.rect(0, 548, 1920, 20, ROOF_DARK, None)
    s.rect(0, 700, 1920, 380, ROOF, None)
    for x in range(0, 1920, 160):
        s.line(x, 700, x - 120, 1080, ROOF_DARK, 3)
    # the bell's arch on the left (its top bar at y 285), the swing's frame on the right
    s.rect(150, 285, 24, 440, "#6d4c41", None)
    s.rect(426, 285, 24, 440, "#6d4c41", None)
    s.path("M 140,300 Q 300,190 460,300 L 460,285 Q 300,170 140,285 Z", "#6d4c41")
    for x in (1490, 1850):
        s.limb([(x, 805), (x + (40 if x < 1600 else -40), 345)], 22, "#e53935")
    s.rect(1500, 330, 340, 26, "#e53935", rx=10)
    put("bg_rooftop", s, note="a roof over the city: the roof's floor from y 700, the bell's "
        "arch over x 150..450 (bar at y 285), the swing's frame over x 1490..1850 (bar at 343)")


def make_bell():
    s = Svg(200, 220, 5)
    s.rect(90, 0, 20, 30, "#6d4c41")
    s.path("M 40,170 Q 40,40 100,30 Q 160,40 160,170 L 190,196 L 10,196 Z", GOLD)
    s.path("M 60,150 Q 62,60 100,48", None, "#fff3a0", 6)
    s.rect(10, 186, 180, 12, "#e0a800", rx=6)
    s.circle(100, 206, 14, "#8d6e00")
    put("rooftop_bell", s, note="the big bell, hung from its top edge")


def food_fish(cooked, bites_n):
    s = Svg(160, 80)
    c = (70, 40)
    shape = circle_points(70, 40, 60, 28, 60)[:-1]
    bites = []
    if bites_n >= 1:
        bites += teeth(12, 40, 20, c)
    if bites_n >= 2:
        bites += teeth(70, 4, 20, c)
    skin = "#b5651d" if cooked else "#7fb3d5"
    s.polygon([(122, 40), (156, 12), (156, 68)], skin)
    draw_food(s, shape, c, bites, skin, "#fff1dc")
    if not bites:
        s.circle(30, 34, 6, WHITE)
        s.circle(30, 34, 3, INK, None)
    if cooked:
        for x in (50, 75, 100):
            s.line(x - 6, 18, x + 6, 62, "#3b2a20", 5)
    return s


def make_fish():
    put("grill_fish_raw", food_fish(False, 0))
    put("grill_fish_cooked", food_fish(True, 0))
    put("grill_fish_bite1", food_fish(True, 1))
    put("grill_fish_bite2", food_fish(True, 2))


def make_pots():
    s = Svg(200, 150, 5)
    s.path("M 20,20 L 180,20 L 156,146 L 44,146 Z", "#d9774b")
    s.rect(10, 8, 180, 26, "#e8895c", rx=6)
    put("flower_pot", s, note="a flower pot, its rim at the top")
    s = Svg(70, 150, 4)
    s.line(35, 40, 35, 150, "#388e3c", 7)
    s.path("M 35,110 Q 6,96 10,80 Q 30,84 35,110 Z", "#4caf50")
    s.ellipse(35, 32, 12, 20, "#66bb6a")
    put("flower_bud", s, note="a green bud on its stem")
    for name, petal, heart in (("red", "#e53935", "#ffd23f"), ("yellow", "#ffd23f", "#ff8f00"),
                               ("blue", "#3d8bfd", WHITE)):
        s = Svg(110, 170, 4)
        s.line(55, 60, 55, 170, "#388e3c", 7)
        s.path("M 55,130 Q 24,116 28,100 Q 48,104 55,130 Z", "#4caf50")
        for k in range(6):
            a = math.radians(k * 60)
            s.circle(55 + 26 * math.cos(a), 52 + 26 * math.sin(a), 20, petal)
        s.circle(55, 52, 16, heart)
        put("flower_" + name, s, note="a flower on its stem")


def make_radio():
    s = Svg(240, 170, 5)
    s.line(180, 30, 224, 2, INK, 5)
    s.rect(10, 30, 220, 134, "#ef6c00", rx=18)
    s.circle(70, 100, 44, "#4e342e")
    for r in (30, 16):
        s.circle(70, 100, r, None, "#8d6e63", 3)
    s.rect(130, 54, 84, 40, "#fff3e0", rx=6)
    s.line(142, 74, 204, 74, "#ef6c00", 3)
    for x in (146, 198):
        s.circle(x, 128, 14, "#ffd23f")
    put("radio", s, note="a radio with a loudspeaker and two knobs")
    s = Svg(40, 50, 3)
    s.line(28, 6, 28, 38, INK, 4)
    s.ellipse(18, 40, 12, 9, INK, None)
    s.path("M 28,6 Q 38,12 36,22", None, INK, 4)
    put("particle_note", s, note="a music note, shown by the radio's particles")


def make_rooftop_toys():
    s = Svg(100, 130, 4)
    s.line(50, 50, 50, 128, "#8d6e63", 5)
    for k, c in enumerate(("#e53935", "#ffd23f", "#3d8bfd", "#4caf50")):
        a = math.radians(k * 90)
        b = math.radians(k * 90 + 70)
        s.polygon([(50, 50), (50 + 44 * math.cos(a), 50 + 44 * math.sin(a)),
                   (50 + 30 * math.cos(b), 50 + 30 * math.sin(b))], c)
    s.circle(50, 50, 6, WHITE)
    put("toy_pinwheel", s, note="a pinwheel on its stick")
    s = Svg(130, 110, 4)
    s.limb([(20, 90), (110, 30)], 26, "#5c6bc0")
    s.rect(96, 12, 30, 36, "#3949ab", rx=6)
    s.line(50, 80, 30, 108, INK, 4)
    s.line(50, 80, 70, 108, INK, 4)
    put("toy_telescope", s, note="a telescope on its stand")
    s = Svg(120, 120, 4)
    s.path("M 6,60 Q 60,-4 114,60 Z", "#ec407a")
    for x in (34, 60, 86):
        s.line(60, 8, x, 60, "#ad1457", 2)
    s.path("M 60,60 L 60,106 Q 60,118 48,114", None, INK, 5)
    put("toy_umbrella", s, note="an umbrella")
