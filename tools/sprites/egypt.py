"""Egypt props: the desert palace, the lamp lit and dark, the guard animals seated and
standing, the guards with their moving hands, the camels, the cactus, the king's chair's
decorations and the dancer."""

from .common import *  # noqa: F401,F403

SAND = "#f3d28b"
SAND_DARK = "#d9b05c"
STONE = "#e8c98f"
STONE_DARK = "#b88f4f"
GOLD = "#ffc928"
BLUE = "#2f6fd6"
SKIN = "#c98b5a"


def make_egypt():
    make_palace()
    make_lamp()
    make_guard_animals()
    make_guards()
    make_camel()
    make_cactus()
    make_decorations()
    make_dancer()


def make_palace():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 700, "#ffe7b0", None)
    s.circle(300, 140, 70, "#fff3c4", None)
    for cx, w, h in ((1350, 520, 380), (1700, 360, 260)):
        s.polygon([(cx - w / 2, 700), (cx, 700 - h), (cx + w / 2, 700)], SAND_DARK, None)
        s.polygon([(cx, 700 - h), (cx + w / 2, 700), (cx + w / 5, 700)], "#c49a4a", None)
    s.ellipse(1450, 625, 560, 95, "#f0c878", None)
    s.rect(0, 420, 1000, 300, STONE, None)
    for x in range(60, 1000, 180):
        s.rect(x, 360, 70, 360, "#f0d7a4", None)
        s.rect(x - 10, 350, 90, 24, STONE_DARK, None)
        s.rect(x + 20, 420, 30, 280, "#e2c084", None)
    s.rect(0, 690, 1920, 390, SAND, None)
    for x in range(30, 1920, 150):
        s.path("M %d,820 Q %d,805 %d,820" % (x, x + 30, x + 60), None, SAND_DARK, 4)
    put("bg_egypt", s, note="a palace wall and pyramids over sand: the sand starts at y 690")


def make_lamp():
    for lit in (True, False):
        s = Svg(110, 230, 5)
        if lit:
            s.circle(55, 44, 44, "#fff3a0", None, opacity=0.6)
            s.path("M 55,8 Q 34,40 55,62 Q 76,40 55,8 Z", "#ff9800")
            s.path("M 55,28 Q 44,46 55,60 Q 66,46 55,28 Z", "#ffeb3b", None)
        s.path("M 20,62 L 90,62 L 76,92 L 34,92 Z", GOLD)
        s.rect(48, 92, 14, 120, STONE_DARK)
        s.path("M 24,226 L 86,226 L 72,206 L 38,206 Z", GOLD)
        put("egypt_lamp_" + ("on" if lit else "off"), s)


def guard_animal(seated):
    s = Svg(150, 200, 5)
    s.rect(10, 150, 130, 46, STONE, rx=4)
    if seated:
        s.ellipse(80, 128, 50, 26, "#3a3450")
        s.limb([(40, 140), (20, 148)], 14, "#3a3450")
        s.ellipse(46, 72, 24, 28, "#3a3450")
        head_y = 60
    else:
        for x in (40, 60, 100, 120):
            s.limb([(x, 112), (x, 150)], 12, "#3a3450")
        s.ellipse(80, 100, 56, 22, "#3a3450")
        s.ellipse(34, 70, 22, 24, "#3a3450")
        head_y = 50
    hx = 46 if seated else 34
    s.polygon([(hx - 16, head_y - 10), (hx - 10, head_y - 46), (hx - 2, head_y - 14)], "#3a3450")
    s.polygon([(hx + 2, head_y - 14), (hx + 10, head_y - 46), (hx + 16, head_y - 10)], "#3a3450")
    s.ellipse(hx - 8, head_y, 22, 16, "#3a3450")
    s.circle(hx - 2, head_y - 4, 4, GOLD, None)
    s.rect(hx - 16, head_y + 12, 32, 8, GOLD, None)
    put("guard_animal_" + ("sit" if seated else "stand"), s)


def make_guard_animals():
    guard_animal(True)
    guard_animal(False)


def make_guards():
    s = Svg(130, 300, 5)
    s.line(106, 10, 106, 296, WOOD_DARK, 6)
    s.polygon([(96, 26), (106, 0), (116, 26)], METAL)
    s.rect(40, 100, 50, 120, WHITE, rx=8)
    s.rect(40, 150, 50, 16, GOLD)
    for x in (52, 78):
        s.limb([(x, 220), (x, 290)], 14, SKIN)
    s.circle(65, 70, 28, SKIN)
    s.path("M 36,66 Q 36,30 65,30 Q 94,30 94,66 L 100,110 L 84,96 L 84,60 L 46,60 L 46,96 "
           "L 30,110 Z", BLUE)
    for y in (70, 84, 98):
        s.line(32, y, 46, y, GOLD, 3)
        s.line(84, y, 98, y, GOLD, 3)
    s.circle(56, 72, 3, INK, None)
    s.circle(74, 72, 3, INK, None)
    s.path("M 58,84 Q 65,90 72,84", None, INK, 3)
    put("egypt_guard", s, note="a guard with a spear, his moving arm drawn apart")
    s = Svg(120, 40, 4)
    s.limb([(14, 20), (80, 20)], 16, SKIN)
    s.circle(86, 20, 10, SKIN)
    s.path("M 92,20 L 116,4 L 116,36 Z", "#4caf50")
    put("egypt_guard_arm", s, note="an arm holding a palm leaf, from the shoulder on the left")


def make_camel():
    s = Svg(240, 190, 5)
    for x in (70, 96, 160, 186):
        s.limb([(x, 110), (x, 184)], 12, "#c49a6c")
    s.ellipse(128, 100, 76, 30, "#d7a86e")
    s.ellipse(104, 74, 26, 24, "#d7a86e")
    s.ellipse(152, 74, 26, 24, "#d7a86e")
    s.limb([(196, 96), (214, 46)], 18, "#d7a86e")
    s.ellipse(222, 38, 18, 11, "#d7a86e")
    s.circle(222, 32, 3, INK, None)
    s.rect(100, 46, 56, 14, "#e53935", rx=4)
    s.limb([(52, 96), (40, 130)], 6, "#c49a6c")
    put("camel", s, note="a camel with two humps facing right")


def make_cactus():
    s = Svg(120, 190, 5)
    s.rect(44, 20, 32, 150, "#5fae3e", rx=16)
    s.limb([(44, 100), (18, 100), (18, 60)], 18, "#5fae3e")
    s.limb([(76, 80), (102, 80), (102, 44)], 18, "#5fae3e")
    s.circle(60, 20, 8, "#ff5fa2")
    s.path("M 24,170 L 96,170 L 88,188 L 32,188 Z", "#e07a4f")
    put("egypt_cactus", s)


def make_decorations():
    s = Svg(90, 90, 4)
    s.circle(45, 45, 36, GOLD)
    for a in range(0, 360, 45):
        s.begin("rotate(%d 45 45)" % a)
        s.line(45, 4, 45, 12, "#ff9800", 4)
        s.end()
    put("egypt_deco_1", s, note="a golden sun disc")
    s = Svg(90, 90, 4)
    s.ellipse(45, 50, 26, 32, "#2e7d6b")
    s.circle(45, 20, 12, "#2e7d6b")
    s.line(45, 22, 45, 82, GOLD, 3)
    for y in (40, 60):
        s.line(20, y, 8, y - 10, INK, 3)
        s.line(70, y, 82, y - 10, INK, 3)
    put("egypt_deco_2", s, note="a green scarab")
    s = Svg(90, 90, 4)
    s.path("M 6,45 Q 45,10 84,45 Q 45,80 6,45 Z", WHITE)
    s.circle(45, 45, 14, BLUE)
    s.path("M 40,58 Q 36,80 24,84", None, INK, 4)
    put("egypt_deco_3", s, note="an eye")
    s = Svg(90, 90, 4)
    s.ellipse(45, 24, 16, 20, None, GOLD, 10)
    s.rect(40, 40, 10, 46, GOLD, stroke=None)
    s.rect(16, 44, 58, 10, GOLD, stroke=None)
    put("egypt_deco_4", s, note="a golden ankh")


def make_dancer():
    s = Svg(150, 260, 5)
    for x, e in ((60, 30), (90, 120)):
        s.limb([(x, 180), (e, 250)], 14, SKIN)
    s.limb([(54, 110), (20, 70), (12, 30)], 12, SKIN)
    s.limb([(96, 110), (130, 70), (138, 30)], 12, SKIN)
    s.path("M 48,104 L 102,104 L 116,190 L 34,190 Z", WHITE)
    s.rect(44, 140, 62, 14, GOLD)
    s.circle(75, 70, 30, SKIN)
    s.path("M 44,64 Q 44,32 75,32 Q 106,32 106,64 L 100,60 L 50,60 Z", INK)
    s.circle(64, 72, 3, INK, None)
    s.circle(86, 72, 3, INK, None)
    s.path("M 64,84 Q 75,94 86,84", None, INK, 3)
    s.rect(50, 100, 50, 12, GOLD, rx=6)
    put("egypt_dancer", s, note="a dancing man with his arms up")
