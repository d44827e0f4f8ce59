"""Eating table: the dining room, the plate, the three fresh foods seen from above, the bite
mark (the plate showing through where a bite was taken) and the eat-again button."""

from .common import *  # noqa: F401,F403

DINING_WALL = "#e3f4e1"
STRIPE = "#cfead0"
CLOTH = "#ff8a80"
CLOTH_CHECK = "#ffffff"
PLATE = "#fbfbff"
PLATE_RIM = "#d7e3f0"
CRUMB = "#c99a66"


def make_eating_table():
    make_room()
    make_plate()
    make_foods()
    make_bite()
    make_eat_again()


def make_room():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 1080, DINING_WALL, None)
    for x in range(0, 1920, 120):
        s.rect(x, 0, 60, 700, STRIPE, None)
    # a window with curtains on the left, a clock on the right
    s.rect(150, 110, 300, 260, "#bfe8ff", rx=10)
    s.line(300, 110, 300, 370, WHITE, 10)
    s.line(150, 240, 450, 240, WHITE, 10)
    s.path("M 120,90 Q 170,240 130,400 L 200,400 Q 220,240 210,90 Z", "#ffcc80")
    s.path("M 480,90 Q 430,240 470,400 L 400,400 Q 380,240 390,90 Z", "#ffcc80")
    s.circle(1650, 220, 90, WHITE, sw=8)
    s.line(1650, 220, 1650, 160, INK, 8)
    s.line(1650, 220, 1695, 245, INK, 8)
    # the floor
    s.rect(0, 860, 1920, 220, "#c98c5a", None)
    for x in range(0, 1920, 160):
        s.line(x, 870, x, 1080, "#a86f42", 4)
    # the table: a checked cloth over a wooden top, with legs
    s.rect(330, 780, 40, 200, WOOD_DARK)
    s.rect(1550, 780, 40, 200, WOOD_DARK)
    s.rect(260, 240, 1400, 560, CLOTH, rx=24)
    for y in range(240, 800, 70):
        for x in range(260 + (((y - 240) // 70) % 2) * 70, 1660, 140):
            s.rect(x, y, 70, 70, CLOTH_CHECK, None, opacity=0.55)
    s.rect(260, 240, 1400, 560, None, rx=24)
    s.path("M 260,780 Q 300,830 340,780 Q 380,830 420,780 L 420,800 L 260,800 Z", CLOTH)
    put("bg_eating_table", s, note="a dining room with a big checked table in the middle "
        "(pixels 260..1660 across, 240..800 down) and a wooden floor from y 860")


def make_plate():
    s = Svg(460, 460, 6)
    s.circle(230, 230, 224, PLATE_RIM)
    s.circle(230, 230, 180, PLATE, PLATE_RIM, 4)
    s.path("M 90,150 Q 120,90 180,70", None, WHITE, 10)
    put("eat_plate", s, note="a round plate seen from above")


def make_foods():
    # a sandwich: two slices of toast with lettuce, tomato and cheese peeking out
    s = Svg(320, 320, 6)
    s.rect(18, 24, 290, 290, "#6fbf4a", rx=30)
    s.circle(300, 110, 26, "#e53935")
    s.polygon([(20, 200), (80, 316), (20, 316)], "#ffd23f")
    s.rect(8, 8, 290, 290, "#c6803c", rx=40)
    s.rect(30, 30, 246, 246, "#f8dca0", rx=28, stroke=None)
    for x, y in ((90, 100), (200, 90), (150, 180), (80, 220), (220, 210)):
        s.ellipse(x, y, 8, 5, "#e8c27e", None)
    put("eat_sandwich", s, note="a square toast sandwich seen from above")
    # a waffle with butter and syrup
    s = Svg(320, 320, 6)
    s.rect(8, 8, 304, 304, "#e0a040", rx=26)
    for i in range(1, 6):
        s.line(8 + i * 51, 14, 8 + i * 51, 306, "#b97a26", 10)
        s.line(14, 8 + i * 51, 306, 8 + i * 51, "#b97a26", 10)
    s.path("M 110,60 Q 160,40 200,80 Q 250,110 230,170 Q 260,230 190,250 Q 120,270 "
           "100,210 Q 50,170 90,120 Z", "#a0522d", None, opacity=0.8)
    s.rect(135, 125, 50, 40, "#fff59d", rx=6)
    put("eat_waffle", s, note="a square waffle with syrup and butter, from above")
    # a square cake with pink icing, sprinkles and a cherry
    s = Svg(320, 320, 6)
    s.rect(8, 8, 304, 304, "#7b4a2a", rx=22)
    s.rect(22, 22, 276, 276, "#f8bbd0", rx=18, stroke=None)
    s.path("M 22,90 Q 60,120 100,90 Q 140,60 180,90 Q 220,120 260,90 L 298,80",
           None, WHITE, 12)
    colours = ("#42a5f5", "#ffd23f", "#66bb6a", "#ab47bc", "#ff7043")
    for i, (x, y) in enumerate(((70, 160), (120, 230), (200, 150), (240, 240), (90, 270),
                                (250, 180), (160, 270), (60, 210))):
        s.line(x, y, x + 14, y - 10, colours[i % len(colours)], 8)
    s.circle(160, 170, 30, "#e53935")
    s.path("M 160,140 Q 170,110 195,100", None, "#3d7a2a", 6)
    put("eat_cake", s, note="a square iced cake with a cherry, from above")


def make_bite():
    # the plate shows through: a round bite with the teeth's scallops along its edge
    s = Svg(110, 110, 4)
    pts = circle_points(55, 55, 40, 40, n=8)
    for x, y in pts:
        s.circle(x, y, 14, CRUMB, None)
    s.circle(55, 55, 44, CRUMB, None)
    for x, y in circle_points(55, 55, 36, 36, n=8):
        s.circle(x, y, 12, PLATE, None)
    s.circle(55, 55, 40, PLATE, None)
    put("eat_bite", s, note="a bite taken out of the food: the plate's white with a crumb edge")


def make_eat_again():
    s = Svg(200, 200, 6)
    s.circle(100, 100, 92, "#66bb6a")
    s.ellipse(100, 112, 56, 40, PLATE, PLATE_RIM, 4)
    s.rect(76, 92, 48, 40, "#f8dca0", rx=8)
    s.path("M 40,70 Q 100,10 160,70", None, WHITE, 12)
    s.polygon([(168, 44), (172, 88), (136, 74)], WHITE, None)
    put("eat_again_button", s, note="a green round button: a fresh plate with an arrow")
