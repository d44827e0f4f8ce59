"""Dino park props: the park, the cave and its bats, the waterfall, the volcano and its lava,
the skeleton dragon, the carousel swing, the fan, the four huts' doors, the eggs with their
cracks and the baby dragons, and the two dinosaurs."""

from .common import *  # noqa: F401,F403

SKY = "#bfe8ff"
GRASS = "#8fd16a"
GRASS_DARK = "#5fae3e"
ROCK = "#9e8e7e"
ROCK_DARK = "#6f6257"
BONE = "#f4efe4"
LAVA = "#ff6d1f"
LAVA_LIGHT = "#ffd23f"


def make_dino_park():
    make_park()
    make_cave()
    make_waterfall()
    make_volcano()
    make_skeleton()
    make_carousel()
    make_fan()
    make_huts()
    make_eggs()
    make_dinos()


def make_park():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 700, SKY, None)
    s.circle(1650, 130, 70, "#ffe066", None)
    for cx, w, c in ((300, 520, "#a6d98a"), (900, 640, "#98cf7a"), (1550, 560, "#a6d98a")):
        s.ellipse(cx, 690, w / 2, 190, c, None)
    for x in (120, 760, 1180, 1800):
        s.rect(x - 12, 560, 24, 140, WOOD_DARK, None)
        s.circle(x, 540, 60, "#4e9a35", None)
        s.circle(x - 40, 575, 42, "#5fae3e", None)
        s.circle(x + 40, 575, 42, "#5fae3e", None)
    s.rect(0, 690, 1920, 390, GRASS, None)
    for x in range(40, 1920, 120):
        s.polyline([(x, 760), (x + 8, 740), (x + 16, 760)], GRASS_DARK, 4)
    s.rect(0, 930, 1920, 150, "#d9b57a", None)
    put("bg_dino_park", s, note="sky, hills and trees over grass: the grass starts at y 690")


def make_cave():
    s = Svg(260, 190, 5)
    s.path("M 6,186 Q 10,40 90,20 Q 150,0 200,30 Q 254,60 254,186 Z", ROCK)
    s.path("M 60,186 Q 64,90 130,84 Q 196,90 200,186 Z", "#2d2d3a")
    for x, y in ((40, 70), (210, 90), (150, 40)):
        s.ellipse(x, y, 18, 10, ROCK_DARK, None)
    put("cave", s, note="a rock with a dark mouth at the bottom middle")
    s = Svg(80, 44, 3)
    s.path("M 40,22 Q 24,2 4,10 Q 14,22 8,34 Q 24,26 40,32 Q 56,26 72,34 Q 66,22 76,10 "
           "Q 56,2 40,22 Z", "#4a3b5c")
    s.circle(40, 22, 9, "#4a3b5c")
    s.circle(36, 20, 2, "#ffd23f", None)
    s.circle(44, 20, 2, "#ffd23f", None)
    put("bat", s)


def waterfall(i):
    s = Svg(170, 260, 5)
    s.path("M 4,256 L 4,30 Q 10,4 40,6 L 130,6 Q 166,8 166,40 L 166,256 Z", ROCK)
    s.rect(46, 10, 78, 230, WATER, None)
    for k in range(5):
        y = 20 + ((k * 48 + i * 16) % 220)
        s.line(58, y, 58, y + 26, WHITE, 5)
        s.line(86, y + 18, 86, y + 44, WHITE, 5)
        s.line(112, y + 8, 112, y + 34, WHITE, 5)
    s.ellipse(85, 236, 76, 18, "#8fd3ff")
    for x in range(24 + i * 10, 160, 34):
        s.circle(x, 228, 9, WHITE, None)
    put("waterfall_%d" % (i + 1), s, note="a rock with falling water, frame %d of 3" % (i + 1))


def make_waterfall():
    for i in range(3):
        waterfall(i)


def volcano(kind):
    s = Svg(300, 240, 5)
    if kind == "smoke":
        for x, y, r in ((150, 40, 28), (120, 26, 20), (182, 24, 22)):
            s.circle(x, y, r, "#d7d7d7")
    if kind == "erupt":
        s.path("M 120,70 Q 150,-6 180,70 Z", LAVA)
        s.path("M 135,70 Q 150,16 165,70 Z", LAVA_LIGHT, None)
    s.path("M 6,236 L 110,66 L 190,66 L 294,236 Z", "#8d6e63")
    s.path("M 110,66 L 190,66 L 178,86 L 122,86 Z", "#5d4037")
    if kind == "erupt":
        s.path("M 122,80 Q 130,150 100,236 L 130,236 Q 150,140 150,84 Z", LAVA)
        s.path("M 176,80 Q 170,150 210,236 L 182,236 Q 160,140 158,84 Z", LAVA)
    for x, y in ((70, 190), (220, 200), (150, 160)):
        s.ellipse(x, y, 16, 8, "#6d4c41", None)
    put("volcano" if kind == "calm" else "volcano_" + kind, s)


def make_volcano():
    for kind in ("calm", "smoke", "erupt"):
        volcano(kind)
    s = Svg(40, 40, 3)
    s.circle(20, 20, 16, LAVA)
    s.circle(15, 15, 6, LAVA_LIGHT, None)
    put("lava_blob", s)


def make_skeleton():
    s = Svg(300, 200, 5)
    s.limb([(60, 150), (110, 120), (170, 118), (230, 130)], 12, BONE)
    for x in range(100, 230, 26):
        s.path("M %d,122 Q %d,170 %d,176" % (x, x + 6, x - 4), None, INK, 8)
        s.path("M %d,122 Q %d,170 %d,176" % (x, x + 6, x - 4), None, BONE, 4)
    for x in (120, 210):
        s.limb([(x, 128), (x - 6, 194)], 10, BONE)
    s.limb([(230, 130), (270, 150), (296, 190)], 8, BONE)
    s.limb([(60, 150), (40, 90), (54, 50)], 10, BONE)
    s.path("M 40,60 L 90,36 L 100,56 L 60,74 Z", BONE)
    s.path("M 40,24 L 104,8 L 108,30 L 44,42 Z", BONE)
    s.circle(58, 32, 6, INK, None)
    for x in (66, 78, 90):
        s.line(x, 40, x + 2, 50, INK, 3)
    s.path("M 150,116 L 130,40 L 190,70 L 180,116", None, INK, 4)
    put("skeleton_dragon", s, note="a dragon of bones, its head up on the left")


def make_carousel():
    s = Svg(240, 300, 5)
    s.rect(108, 60, 24, 220, METAL)
    s.ellipse(120, 284, 100, 16, "#b0855a")
    put("carousel_base", s, note="the carousel's pole on its plate")
    s = Svg(240, 240, 5)
    s.polygon([(120, 4), (232, 60), (8, 60)], "#ff5fa2")
    s.rect(8, 58, 224, 16, "#ffd23f")
    for x, c in ((30, "#5c9ded"), (120, "#66bb6a"), (210, "#ff7043")):
        s.line(x, 74, x, 180, INK, 3)
        s.rect(x - 26, 176, 52, 22, c, rx=6)
        s.rect(x - 22, 156, 8, 22, c)
    put("carousel_top", s, note="the roof with three hanging seats; it swings about its centre")


def make_fan():
    s = Svg(120, 280, 5)
    s.rect(52, 40, 16, 220, METAL)
    s.ellipse(60, 266, 50, 12, "#7a8896")
    put("fan_stand", s)
    s = Svg(200, 200, 4)
    for a in (0, 120, 240):
        s.begin("rotate(%d 100 100)" % a)
        s.path("M 100,100 Q 70,40 100,8 Q 130,40 100,100 Z", "#5c9ded")
        s.end()
    s.circle(100, 100, 18, "#ffd23f")
    put("fan_blades", s)


def make_huts():
    s = Svg(130, 180, 5)
    s.polygon([(65, 4), (126, 60), (4, 60)], "#c68642")
    s.rect(12, 58, 106, 118, "#e9c28c")
    for y in (80, 110, 140):
        s.line(12, y, 118, y, "#c9a06a", 3)
    put("dino_hut", s, note="a hut whose doorway is at its bottom middle")
    s = Svg(64, 96, 4)
    s.path("M 4,94 L 4,30 Q 32,0 60,30 L 60,94 Z", "#8d5a2b")
    s.line(32, 14, 32, 94, WOOD_DARK, 3)
    s.circle(48, 60, 5, "#ffd23f")
    put("dino_door_closed", s)
    s = Svg(64, 96, 4)
    s.path("M 4,94 L 4,30 Q 32,0 60,30 L 60,94 Z", "#3a3450")
    s.path("M 4,94 L 4,30 L 16,24 L 16,90 Z", "#8d5a2b")
    put("dino_door_open", s)


def make_eggs():
    s = Svg(66, 86, 4)
    s.ellipse(33, 46, 29, 38, "#fff3c4")
    for x, y in ((22, 36), (42, 26), (40, 58), (20, 62)):
        s.circle(x, y, 5, "#81c784", None)
    put("egg_new", s, note="a whole spotted egg")
    s = Svg(70, 56, 4)
    s.path("M 6,14 L 18,4 L 28,16 L 38,2 L 50,16 L 64,6 Q 72,50 35,52 Q -2,50 6,14 Z",
           "#fff3c4")
    put("egg_broken", s, note="the bottom half of the shell")
    s = Svg(60, 60, 2)
    s.polyline([(6, 20), (18, 30), (26, 18), (36, 32), (46, 20), (56, 30)], INK, 4)
    s.polyline([(26, 18), (30, 44)], INK, 3)
    put("egg_crack", s, note="a crack drawn over the egg")
    for i, c in enumerate(("#66bb6a", "#b085f5", "#ffa040")):
        s = Svg(90, 90, 4)
        s.path("M 20,40 Q 4,14 22,10 Q 28,30 36,36 Z", c)
        s.path("M 70,40 Q 86,14 68,10 Q 62,30 54,36 Z", c)
        s.ellipse(45, 60, 24, 22, c)
        s.circle(45, 30, 20, c)
        s.circle(38, 26, 4, INK, None)
        s.circle(52, 26, 4, INK, None)
        s.path("M 38,38 Q 45,44 52,38", None, INK, 3)
        s.ellipse(45, 64, 12, 12, "#fff3c4", None)
        put("baby_dragon_%d" % (i + 1), s)
    s = Svg(420, 60, 4)
    s.ellipse(210, 34, 206, 22, "#c9a06a")
    for x in range(20, 410, 24):
        s.line(x, 20, x + 18, 48, WOOD_DARK, 3)
    put("nest", s, note="a long nest the five eggs sit in")


def make_dinos():
    s = Svg(240, 200, 5)
    s.ellipse(110, 130, 70, 42, "#66bb6a")
    s.limb([(160, 110), (190, 60), (200, 20)], 22, "#66bb6a")
    s.ellipse(212, 20, 24, 14, "#66bb6a")
    s.circle(218, 16, 4, INK, None)
    s.limb([(46, 130), (10, 160)], 16, "#66bb6a")
    for x in (80, 140):
        s.limb([(x, 160), (x, 194)], 18, "#4e9a35")
    for x in (90, 110, 130):
        s.circle(x, 96, 8, "#ffd23f", None)
    put("dino_1", s, note="a long-necked dinosaur facing right")
    s = Svg(220, 210, 5)
    s.limb([(60, 120), (20, 150)], 22, "#ff8a50")
    s.ellipse(100, 110, 52, 44, "#ff8a50")
    s.ellipse(150, 56, 44, 32, "#ff8a50")
    s.path("M 160,70 L 194,70", None, INK, 4)
    for x in (168, 180):
        s.polygon([(x, 70), (x + 5, 80), (x + 10, 70)], WHITE, INK, 2)
    s.circle(160, 44, 6, INK, None)
    s.limb([(120, 120), (138, 132)], 8, "#ff8a50")
    for x in (80, 116):
        s.limb([(x, 146), (x, 204)], 20, "#e8703a")
    put("dino_2", s, note="a dinosaur on two legs facing right")
