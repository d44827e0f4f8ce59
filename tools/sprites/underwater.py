"""Under the sea and the surf: the sea floor with its weed and rocks, the big octopus in its
two poses, the swimming fish, the sea horse and its fin, the seat rocks; the surfing bay,
the submarine and the surfer on his board."""

from .common import *  # noqa: F401,F403

DEEP = "#1f6fb8"
SEA = "#3a9be0"
SHALLOW = "#6cc4f2"
SAND = "#f1d38e"
SAND_DARK = "#d9b060"
WEED = "#3fb36b"
WEED_DARK = "#2a8a4e"
ROCK = "#8f98a8"
ROCK_DARK = "#6c7484"
PURPLE = "#9b5bd4"
PURPLE_LIGHT = "#cfa6f2"
HORSE = "#ffb347"
HORSE_DARK = "#e08a1e"
SKY = "#a8e0ff"
SUB = "#ffd23f"
SKIN = "#f2c39a"


def make_underwater():
    make_sea_floor()
    make_big_octopus()
    make_fish()
    make_sea_horse()
    make_rock_seat()
    make_surf_bay()
    make_submarine()
    make_surfer()


def weed(s, x, base, height, colour):
    s.path("M %d,%d Q %d,%d %d,%d Q %d,%d %d,%d" % (
        x, base, x - 30, base - height / 3, x + 10, base - height * 2 / 3,
        x + 40, base - height * 0.85, x + 6, base - height), None, colour, 14)


def eyes(s, xs, y, r):
    for x in xs:
        s.circle(x, y, r, WHITE)
        s.circle(x + r * 0.2, y + r * 0.1, r * 0.45, INK, None)


def make_sea_floor():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 360, SHALLOW, stroke=None)
    s.rect(0, 360, 1920, 360, SEA, stroke=None)
    s.rect(0, 720, 1920, 360, DEEP, stroke=None)
    for x in (200, 700, 1300):
        s.polygon([(x, 0), (x + 160, 0), (x + 420, 760), (x + 180, 760)], WHITE, None,
                  opacity=0.12)
    s.path("M 0,800 Q 240,760 480,790 Q 760,830 1000,786 Q 1300,748 1560,792 Q 1760,820 1920,"
           "790 L 1920,1080 L 0,1080 Z", SAND, None)
    for x, y in ((120, 880), (430, 930), (820, 860), (1180, 950), (1500, 880), (1820, 930)):
        s.ellipse(x, y, 14, 7, SAND_DARK, None)
    for x, h, c in ((60, 300, WEED), (150, 220, WEED_DARK), (1000, 260, WEED),
                    (1660, 320, WEED_DARK), (1760, 240, WEED)):
        weed(s, x, 820, h, c)
    s.ellipse(1280, 800, 150, 70, ROCK)
    s.ellipse(1220, 780, 70, 40, "#a8b0be", None)
    for x, y, r in ((340, 520, 14), (360, 470, 9), (350, 430, 6), (1460, 300, 12),
                    (1480, 256, 8), (880, 180, 10), (900, 140, 6)):
        s.circle(x, y, r, "#e4f6ff", WHITE, 3, opacity=0.8)
    put("bg_underwater", s, note="water getting deeper downwards, sand from about y 790")


def octopus(s, arms_up):
    # six thick tentacles from under the head: swung up and out, or hanging down
    for i in range(6):
        x = 60 + i * 36
        side = -1 if i < 3 else 1
        if arms_up:
            # curled out and up at the ends, as if waving
            pts = [(x, 196), (x + side * 26, 258), (x + side * 44, 222)]
        else:
            pts = [(x, 196), (x - 10, 240), (x + 8, 286)]
        s.limb(pts, 22, PURPLE)
        for t in (0.45, 0.8):
            a, b = pts[1], pts[2]
            s.circle(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, 4, PURPLE_LIGHT, None)
    s.ellipse(150, 120, 120, 100, PURPLE)
    s.ellipse(120, 70, 40, 24, PURPLE_LIGHT, None)
    eyes(s, (110, 190), 130, 24)
    if arms_up:
        s.ellipse(150, 184, 20, 14, INK, None)
    else:
        s.path("M 120,176 Q 150,200 180,176", None, INK, 5)


def make_big_octopus():
    s = Svg(300, 300, 5)
    octopus(s, True)
    put("uw_octopus_a", s, note="the big octopus, arms swung up, mouth open")
    s = Svg(300, 300, 5)
    octopus(s, False)
    put("uw_octopus_b", s, note="the big octopus, arms hanging, smiling")


def make_fish():
    for name, body, fin in (("uw_fish_orange", "#ff9a3c", "#e0601e"),
                            ("uw_fish_blue", "#7ad0ff", "#3a88d8")):
        # faces left: its eye at the left, its tail at the right
        s = Svg(200, 130, 5)
        s.polygon([(160, 65), (196, 20), (196, 110)], fin)
        s.ellipse(90, 65, 80, 50, body)
        for x in (80, 110):
            s.path("M %d,22 Q %d,65 %d,108" % (x, x - 16, x), None, fin, 6)
        s.path("M 70,18 Q 100,0 130,20", fin, INK, 4)
        eyes(s, (44,), 54, 14)
        s.path("M 16,78 Q 26,86 36,80", None, INK, 4)
        put(name, s, note="a swimming fish facing left")


def make_sea_horse():
    s = Svg(160, 260, 5)
    s.path("M 90,250 Q 40,250 50,214 Q 60,190 84,200 Q 100,210 86,224 Q 74,232 70,222", None,
           INK, 26)
    s.path("M 90,250 Q 40,250 50,214 Q 60,190 84,200 Q 100,210 86,224 Q 74,232 70,222", None,
           HORSE, 16)
    s.path("M 70,60 Q 120,80 110,140 Q 104,190 84,206 Q 50,200 52,150 Q 56,110 40,90 Z", HORSE)
    for y in (120, 145, 170):
        s.line(66, y, 104, y - 4, HORSE_DARK, 4)
    s.ellipse(70, 56, 40, 34, HORSE)
    s.path("M 36,52 L 4,60 L 8,76 L 38,70 Z", HORSE)
    s.polygon([(76, 22), (90, 4), (96, 28)], HORSE_DARK)
    eyes(s, (72,), 50, 12)
    put("uw_sea_horse", s, note="the sea horse, facing left; its fin is drawn apart")
    s = Svg(80, 70, 4)
    s.path("M 0,10 Q 60,-6 78,30 Q 60,66 0,60 Z", "#ffe08a")
    for y in (20, 35, 50):
        s.line(4, y, 60, y, HORSE_DARK, 3)
    put("uw_sea_horse_fin", s, pivot=(0.0, 0.5), note="the sea horse's fin, fanning out right")


def make_rock_seat():
    s = Svg(180, 120, 5)
    s.path("M 10,110 Q 0,40 60,24 Q 110,4 150,30 Q 184,50 172,110 Z", ROCK)
    s.path("M 40,40 Q 80,24 120,34", None, "#b4bcc8", 8)
    s.ellipse(140, 90, 14, 8, ROCK_DARK, None)
    put("uw_rock_seat", s, note="a flat rock a character sits on")


def make_surf_bay():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 360, SKY, stroke=None)
    s.circle(1500, 150, 80, "#ffe066", "#f5b700", 6)
    for cx, cy in ((560, 120), (1100, 200)):
        for dx, r in ((-44, 36), (0, 50), (46, 34)):
            s.circle(cx + dx, cy, r, WHITE, None)
    s.rect(0, 330, 1920, 440, SEA, stroke=None)
    s.path("M 0,360 Q 160,300 320,360 Q 480,420 640,360 Q 800,300 960,360 Q 1120,420 1280,360"
           " Q 1440,300 1600,360 Q 1760,420 1920,360 L 1920,500 L 0,500 Z", "#2f86cc", None)
    for x in range(0, 1920, 320):
        s.path("M %d,360 Q %d,300 %d,360" % (x, x + 160, x + 320), None, WHITE, 10)
    for x in range(80, 1920, 220):
        s.path("M %d,600 Q %d,584 %d,600" % (x, x + 30, x + 60), None, "#cfeeff", 5)
    s.path("M 0,730 Q 480,700 960,722 Q 1440,744 1920,712 L 1920,1080 L 0,1080 Z", SAND, None)
    s.path("M 0,730 Q 480,700 960,722 Q 1440,744 1920,712", None, WHITE, 12)
    for x, y in ((200, 820), (640, 790), (1120, 840), (1560, 800)):
        s.ellipse(x, y, 14, 7, SAND_DARK, None)
    put("bg_surfing", s, note="sky, a rolling sea from y 330 and sand from about y 720")


def make_submarine():
    s = Svg(300, 180, 5)
    s.rect(150, 10, 14, 50, "#9aa4ae")
    s.rect(150, 10, 40, 14, "#9aa4ae", rx=4)
    s.rect(110, 40, 90, 44, SUB, rx=14)
    s.ellipse(150, 110, 130, 58, SUB)
    for x in (90, 150, 210):
        s.circle(x, 108, 18, "#bfe6ff")
        s.circle(x - 5, 102, 5, WHITE, None)
    s.polygon([(22, 110), (0, 80), (0, 140)], "#f5a000")
    put("surf_submarine", s, note="a yellow submarine facing right")


def make_surfer():
    s = Svg(260, 280, 5)
    s.path("M 10,250 Q 130,224 250,244 Q 240,266 130,270 Q 30,272 10,250 Z", "#ff7a59")
    s.path("M 30,254 Q 130,240 232,250", None, WHITE, 8)
    s.limb([(108, 244), (118, 196)], 16, "#2f6fd6")
    s.limb([(150, 244), (140, 196)], 16, "#2f6fd6")
    s.rect(102, 120, 56, 84, "#ffd23f", rx=18)
    s.limb([(106, 140), (60, 112)], 14, SKIN)
    s.limb([(154, 140), (204, 118)], 14, SKIN)
    s.circle(130, 86, 34, SKIN)
    s.path("M 96,80 Q 100,44 132,46 Q 166,46 166,80 Q 150,64 130,66 Q 108,64 96,80 Z",
           "#8d5a2b")
    eyes(s, (118, 144), 88, 7)
    s.path("M 116,104 Q 130,114 144,104", None, INK, 4)
    put("surf_surfer", s, note="a surfer standing on his board, arms out")
