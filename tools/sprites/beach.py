"""Beach props: sky, sea and sand, palm tree and coconut, star fish, octopus, whale and its
spout, surf board, sand bucket and bucket fort, beach balls, gull, crabs, the fishing rod
with its line, hook, fishes and bucket, and the mud with its spade."""

from .common import *  # noqa: F401,F403

SKY = "#9fdcff"
SEA = "#3aa8e8"
SEA_DARK = "#2a86c8"
SAND = "#f7d98b"
SAND_DARK = "#e2b75c"
PALM = "#49b35a"
TRUNK = "#a8743e"
OCTOPUS = "#b06ad8"
WHALE = "#5f8fd8"
CRAB = "#f0643c"


def make_beach():
    make_scene()
    make_palm()
    make_sea_animals()
    make_sand_toys()
    make_critters()
    make_fishing()
    make_mud()
    make_litter()


def make_scene():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 560, SKY, None)
    s.circle(1700, 130, 70, "#ffe066", "#f5b700", 6)
    for cx, cy in ((420, 120), (980, 90), (1320, 170)):
        for dx, r in ((-40, 34), (0, 46), (42, 32)):
            s.circle(cx + dx, cy, r, WHITE, None)
    s.rect(0, 330, 1920, 260, SEA, None)
    for x in range(40, 1920, 160):
        s.path("M %d,380 Q %d,366 %d,380" % (x, x + 30, x + 60), None, WHITE, 5)
        s.path("M %d,470 Q %d,456 %d,470" % (x + 70, x + 100, x + 130), None, "#bfe6ff", 4)
    s.rect(0, 560, 1920, 520, SAND, None)
    put("bg_beach", s, note="sky, sea from y 330 to 590 and sand below")
    s = Svg(1920, 560, 6)
    s.path("M 0,40 Q 240,0 480,30 Q 720,60 960,28 Q 1200,0 1440,30 Q 1680,60 1920,24 "
           "L 1920,560 L 0,560 Z", SAND, None)
    s.path("M 0,40 Q 240,0 480,30 Q 720,60 960,28 Q 1200,0 1440,30 Q 1680,60 1920,24",
           None, WHITE, 10)
    for x, y in ((160, 200), (520, 260), (880, 180), (1250, 240), (1600, 200), (1800, 300)):
        s.circle(x, y, 6, SAND_DARK, None)
    put("beach_shore", s, note="the sand in front of the sea: the octopus dives behind it")


def make_palm():
    s = Svg(300, 520, 5)
    s.path("M 150,510 Q 130,360 160,200 L 186,200 Q 162,360 186,510 Z", TRUNK)
    for y in range(250, 500, 40):
        s.line(142, y, 184, y - 6, "#7d5228", 4)
    for d in (-1, 1):
        s.path("M 170,200 Q %d,120 %d,190 Q %d,150 170,200 Z" % (170 + d * 90, 170 + d * 150,
                                                                 170 + d * 80), PALM)
        s.path("M 170,196 Q %d,80 %d,70 Q %d,110 170,196 Z" % (170 + d * 60, 170 + d * 120,
                                                               170 + d * 40), PALM)
    s.path("M 170,196 Q 150,90 176,20 Q 196,100 170,196 Z", PALM)
    for dx in (-18, 6, 26):
        s.circle(166 + dx, 214, 16, "#8d5a2b")
    put("palm_tree", s, pivot=(0.5, 0.0), note="the palm tree; it shakes from its foot")
    s = Svg(70, 70, 4)
    s.circle(35, 35, 30, "#8d5a2b")
    for x, y in ((26, 24), (42, 24), (34, 36)):
        s.circle(x, y, 4, "#4b2e14", None)
    put("coconut", s)


def make_sea_animals():
    s = Svg(190, 190, 4)
    for i in range(6):
        x = 20 + i * 30
        s.path("M %d,120 Q %d,170 %d,184 Q %d,176 %d,120 Z" % (x, x - 12, x + 8, x + 20, x + 24),
               OCTOPUS)
    s.ellipse(95, 80, 72, 70, OCTOPUS)
    for ex in (68, 122):
        s.circle(ex, 78, 16, WHITE)
        s.circle(ex + 3, 80, 7, INK, None)
    s.path("M 76,112 Q 95,128 114,112", None, INK, 4)
    for x, y in ((60, 40), (130, 46), (96, 28)):
        s.circle(x, y, 7, "#d9a5f0", None)
    put("octopus", s)
    s = Svg(300, 170, 5)
    s.path("M 20,100 Q 20,20 140,20 Q 240,20 250,90 L 292,50 L 286,120 L 292,150 L 246,120 "
           "Q 220,160 120,160 Q 20,160 20,100 Z", WHALE)
    s.path("M 30,112 Q 120,150 230,116 Q 200,156 120,156 Q 40,156 30,112 Z", "#cfe3ff", None)
    s.circle(70, 76, 10, WHITE)
    s.circle(72, 78, 5, INK, None)
    s.path("M 44,108 Q 70,124 96,110", None, INK, 4)
    s.ellipse(130, 24, 12, 5, "#2d4f8c", None)
    put("whale", s)
    s = Svg(28, 28, 2)
    s.circle(14, 14, 12, "#bfe6ff", WHITE, 3)
    put("whale_spout_drop", s, note="one drop of the whale's spout")
    s = Svg(110, 320, 5)
    s.path("M 55,6 Q 104,60 100,200 Q 96,300 55,314 Q 14,300 10,200 Q 6,60 55,6 Z", "#ff7a59")
    s.path("M 55,16 L 55,304", None, WHITE, 10)
    s.path("M 20,150 L 90,150", None, "#ffd23f", 12)
    put("surf_board", s, note="the surf board standing in the sand")


def star(s, cx, cy, outer, inner, colour):
    s.polygon(star_points(cx, cy, outer, inner), colour)
    for dx in (-10, 10):
        s.circle(cx + dx, cy - 6, 5, WHITE)
        s.circle(cx + dx, cy - 5, 2.5, INK, None)
    s.path("M %s,%s Q %s,%s %s,%s" % (num(cx - 8), num(cy + 8), num(cx), num(cy + 14),
                                      num(cx + 8), num(cy + 8)), None, INK, 3)


def make_sand_toys():
    for name, colour in (("star_fish", "#ff8a3d"), ("star_fish_pink", "#ff6fa5")):
        s = Svg(120, 120, 4)
        star(s, 60, 64, 56, 24, colour)
        put(name, s)
    # the sand bucket: empty, half and full of sand
    for fill in ("empty", "half", "full"):
        s = Svg(150, 160, 5)
        s.path("M 20,40 Q 75,-10 130,40", None, INK, 6)
        s.path("M 14,44 L 136,44 L 120,154 L 30,154 Z", "#3d8ff0")
        s.rect(10, 38, 130, 16, "#2f6fc0", rx=6)
        if fill == "half":
            s.rect(22, 40, 106, 12, SAND, rx=6)
        elif fill == "full":
            s.path("M 18,50 Q 75,-6 132,50 Z", SAND)
            s.circle(60, 30, 5, SAND_DARK, None)
        put("sand_bucket_" + fill, s)
    # the bucket fort: a bucket upside down, then a castle of sand
    s = Svg(170, 170, 5)
    s.path("M 40,20 L 130,20 L 152,160 L 18,160 Z", "#ffd23f")
    s.rect(12, 150, 146, 14, "#e0b000", rx=6)
    put("bucket_fort_bucket", s, note="the bucket turned over on the sand")
    s = Svg(170, 170, 5)
    s.path("M 18,160 L 40,60 L 130,60 L 152,160 Z", SAND)
    s.path("M 30,60 L 30,36 L 52,36 L 52,50 L 74,50 L 74,36 L 96,36 L 96,50 L 118,50 L 118,36 "
           "L 140,36 L 140,60 Z", SAND)
    s.rect(70, 110, 30, 50, SAND_DARK, rx=14)
    s.line(85, 36, 85, 6, INK, 4)
    s.polygon([(85, 6), (112, 14), (85, 22)], "#ff4f4f")
    put("bucket_fort_castle", s, note="the sand castle the bucket leaves")
    s = Svg(170, 170, 5)
    s.path("M 10,160 Q 85,90 160,160 Z", SAND)
    put("bucket_fort_mound", s, note="the castle knocked down to a mound")
    for i, colours in ((1, ("#ff4f4f", WHITE, "#3d8ff0", "#ffd23f")),
                       (2, ("#3fb25a", WHITE, "#b06ad8", "#ff9f1c"))):
        s = Svg(120, 120, 4)
        s.circle(60, 60, 54, colours[1])
        for k, c in enumerate(colours):
            a0 = k * 90
            pts = [(60, 60)] + circle_points(60, 60, 54, 54, 12, a0, a0 + 45)
            s.polygon(pts, c, None)
        s.circle(60, 60, 54, None)
        s.circle(60, 60, 10, WHITE)
        put("beach_ball_%d" % i, s)


def gull(wings_up):
    s = Svg(160, 110, 4)
    s.ellipse(80, 70, 44, 24, WHITE)
    s.circle(118, 56, 18, WHITE)
    s.circle(122, 52, 4, INK, None)
    s.polygon([(134, 56), (156, 62), (134, 66)], "#ffb300")
    if wings_up:
        s.path("M 70,60 Q 40,0 8,20 Q 44,40 60,70 Z", "#e0e6ee")
        s.path("M 92,60 Q 110,0 140,10 Q 110,40 100,70 Z", "#e0e6ee")
    else:
        s.path("M 70,70 Q 40,110 8,96 Q 44,80 60,66 Z", "#e0e6ee")
    return s


def crab(claws_up):
    s = Svg(150, 110, 4)
    for d in (-1, 1):
        for k in range(3):
            x = 75 + d * (26 + k * 12)
            s.line(x, 70, x + d * 18, 100, INK, 5)
    s.ellipse(75, 66, 48, 30, CRAB)
    for d in (-1, 1):
        y = 16 if claws_up else 40
        s.line(75 + d * 38, 56, 75 + d * 56, y + 12, CRAB, 10)
        s.circle(75 + d * 58, y, 16, CRAB)
        s.polygon([(75 + d * 58, y), (75 + d * 76, y - 14), (75 + d * 70, y + 6)], SKY, None)
    for dx in (-14, 14):
        s.line(75 + dx, 40, 75 + dx, 26, INK, 4)
        s.circle(75 + dx, 24, 7, WHITE)
        s.circle(75 + dx, 24, 3, INK, None)
    return s


def make_critters():
    put("gull_wings_up", gull(True), note="the cracker: a gull flapping, wings up")
    put("gull_wings_down", gull(False), note="the gull, wings down")
    put("crab_claws_up", crab(True), note="a creaker: a beach crab, claws up")
    put("crab_claws_down", crab(False), note="the crab, claws down")


def make_fishing():
    # the rod, drawn leaning up to the right from its handle (the pivot)
    s = Svg(260, 300, 5)
    s.line(30, 290, 250, 14, "#6d4c41", 10)
    s.line(30, 290, 70, 240, "#263238", 16)
    s.circle(62, 250, 16, METAL)
    s.line(62, 250, 90, 210, "#90a4ae", 3)
    put("fishing_rod", s, pivot=(0.1, 0.03), note="the rod; it turns about its handle")
    s = Svg(12, 220, 2)
    s.line(6, 0, 6, 220, "#455a64", 3)
    put("fishing_line", s, pivot=(0.5, 1.0), note="the line; it hangs from its top")
    s = Svg(40, 50, 3)
    s.path("M 20,0 L 20,30 Q 20,46 8,40", None, "#455a64", 5)
    put("fishing_hook", s)
    for name, body, fin in (("fish_red", "#ff5a5a", "#c62828"),
                            ("fish_yellow", "#ffd23f", "#f5a000"),
                            ("fish_green", "#5ecb5e", "#2e9d3e")):
        s = Svg(130, 80, 4)
        s.polygon([(18, 40), (0, 12), (0, 68)], fin)
        s.ellipse(70, 40, 54, 30, body)
        s.circle(100, 34, 8, WHITE)
        s.circle(102, 34, 4, INK, None)
        s.path("M 60,16 Q 70,40 60,64", None, fin, 4)
        put(name, s, note="a fish that bites")
    s = Svg(180, 170, 5)
    s.path("M 30,50 Q 90,-20 150,50", None, INK, 6)
    s.path("M 16,54 L 164,54 L 146,164 L 34,164 Z", "#8d6e63")
    s.rect(10, 46, 160, 18, "#6d4c41", rx=8)
    for x in (60, 90, 120):
        s.line(x, 70, x - 4, 156, "#6d4c41", 4)
    put("fish_bucket", s, note="the bucket the catch goes into")
    s = Svg(220, 90, 5)
    s.rect(6, 20, 208, 26, WOOD)
    for x in (30, 110, 190):
        s.rect(x - 8, 40, 16, 46, WOOD_DARK)
    put("pier", s, note="the little pier the child fishes from")


def make_mud():
    s = Svg(200, 90, 4)
    s.path("M 10,50 Q 20,10 70,18 Q 110,0 150,20 Q 196,24 190,56 Q 182,86 120,80 "
           "Q 70,92 36,80 Q 4,74 10,50 Z", "#7b5230")
    for x, y, r in ((60, 44, 10), (120, 40, 8), (150, 58, 6)):
        s.circle(x, y, r, "#5d3b1e", None)
    put("mud", s, note="a puddle of mud")
    s = Svg(80, 150, 4)
    s.line(40, 10, 40, 90, "#8d5a2b", 10)
    s.rect(24, 4, 32, 14, "#8d5a2b", rx=6)
    s.path("M 14,90 L 66,90 L 60,134 Q 40,150 20,134 Z", "#ff9f1c")
    put("spade", s, note="the spade that digs mud")


def make_litter():
    s = Svg(90, 50, 4)
    s.rect(8, 12, 58, 28, "#81d4fa", rx=10)
    s.rect(64, 18, 12, 16, "#81d4fa", rx=3)
    s.rect(74, 16, 10, 20, "#1e88e5", rx=3)
    s.rect(22, 16, 26, 20, WHITE)
    put("beach_bottle", s, note="an empty plastic bottle lying on the sand, for the bin")
