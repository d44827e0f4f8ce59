"""Hotel room props and the shared furniture (chairs, sofa, tub, swing)."""

import math

from .common import *  # noqa: F401,F403
from .food import *  # noqa: F401,F403




def door(w, h, colour, open_=False):
    s = Svg(w, h, 4)
    s.rect(4, 4, w - 8, h - 6, "#f3efe6", rx=6)
    if open_:
        s.rect(16, 16, w - 32, h - 20, "#3a3450", None)
        s.polygon([(16, 16), (48, 36), (48, h - 24), (16, h - 4)], colour)
        s.circle(40, h * 0.55, 5, "#ffd23f")
    else:
        s.rect(16, 16, w - 32, h - 20, colour, rx=4)
        s.rect(30, 34, w - 60, h * 0.32, None, rx=4, stroke=WOOD_DARK)
        s.rect(30, h * 0.5, w - 60, h * 0.4, None, rx=4, stroke=WOOD_DARK)
        s.circle(w - 40, h * 0.52, 8, "#ffd23f")
    return s


def leaf(w, h, colour, side, open_):
    if open_:
        s = Svg(40, h, 3)
        if side == "l":
            s.polygon([(4, 4), (36, 22), (36, h - 22), (4, h - 4)], colour)
        else:
            s.polygon([(36, 4), (4, 22), (4, h - 22), (36, h - 4)], colour)
        return s
    s = Svg(w, h, 3)
    s.rect(3, 3, w - 6, h - 6, colour, rx=4)
    s.rect(14, 20, w - 28, h * 0.35, None, rx=4, stroke=WOOD_DARK)
    kx = w - 14 if side == "l" else 14
    s.circle(kx, h * 0.52, 6, "#ffd23f")
    return s


def make_hotel():
    put("door_main_closed", door(220, 420, WOOD))
    put("door_main_open", door(220, 420, WOOD, True))
    for side in ("l", "r"):
        put("toilet_door_%s_closed" % side, leaf(110, 380, "#7fb8e6", side, False))
        put("toilet_door_%s_open" % side, leaf(110, 380, "#7fb8e6", side, True))
    s = Svg(220, 380, 3)
    s.rect(3, 3, 214, 374, "#7fb8e6", rx=4)
    s.line(110, 3, 110, 377, INK, 3)
    s.circle(98, 200, 6, "#ffd23f")
    s.circle(122, 200, 6, "#ffd23f")
    put("toilet_door_closed", s, note="both leaves in one picture")
    s = Svg(220, 380, 3)
    s.rect(3, 3, 214, 374, "#3a3450", rx=4)
    s.polygon([(3, 3), (36, 22), (36, 358), (3, 377)], "#7fb8e6")
    s.polygon([(217, 3), (184, 22), (184, 358), (217, 377)], "#7fb8e6")
    put("toilet_door_open", s, note="both leaves in one picture")
    # toilet
    s = Svg(170, 210, 4)
    s.rect(30, 6, 110, 70, WHITE, rx=12)
    s.path("M 20,96 Q 20,180 70,186 L 64,204 L 106,204 L 100,186 Q 150,180 150,96 Z", WHITE)
    s.ellipse(85, 96, 66, 18, "#eaf2f8")
    s.ellipse(85, 96, 48, 10, "#9fd8ff", None)
    put("toilet", s)
    s = Svg(150, 44, 4)
    s.ellipse(75, 22, 70, 18, "#f4f4f4")
    s.ellipse(75, 22, 44, 9, "#dfe9f1")
    put("toilet_seat_down", s)
    s = Svg(130, 120, 4)
    s.rect(8, 6, 114, 104, "#f4f4f4", rx=50)
    s.rect(30, 24, 70, 70, "#dfe9f1", rx=34)
    s.rect(20, 104, 90, 12, "#f4f4f4", rx=4)
    put("toilet_seat_up", s)
    s = Svg(64, 40, 3)
    s.rect(4, 4, 56, 32, "#dfe9f1", rx=8)
    s.circle(32, 20, 10, "#7fc8ff")
    put("flush_button", s)
    s = Svg(70, 40, 3)
    s.circle(60, 20, 7, METAL)
    s.rect(8, 14, 52, 12, METAL, rx=6)
    put("flush_lever_off", s)
    s = Svg(70, 60, 3)
    s.circle(60, 30, 7, METAL)
    s.polygon([(58, 24), (14, 50), (10, 42), (56, 36)], METAL)
    put("flush_lever_on", s)
    s = Svg(120, 46, 3)
    s.ellipse(60, 23, 56, 19, WATER, opacity=0.8)
    s.path("M 24,23 Q 60,0 96,23 Q 60,40 40,24", None, WHITE, 4)
    put("flush_water", s)
    # basin and taps
    s = Svg(230, 160, 4)
    s.rect(90, 60, 50, 96, WHITE, rx=10)
    s.path("M 8,30 L 222,30 Q 220,96 115,100 Q 10,96 8,30 Z", WHITE)
    s.ellipse(115, 34, 96, 14, "#eaf2f8")
    put("basin", s)
    s = Svg(180, 32, 2)
    s.ellipse(90, 16, 86, 13, WATER, None, opacity=0.85)
    s.path("M 40,14 Q 90,4 140,14", None, WHITE, 3, opacity=0.8)
    put("basin_water", s)
    for on in (False, True):
        s = Svg(84, 76, 3)
        s.rect(10, 54, 24, 20, METAL, rx=4)
        s.path("M 16,56 L 16,26 Q 16,14 30,14 L 72,14 L 72,30 L 34,30 L 34,56 Z", METAL)
        if on:
            s.rect(6, 0, 34, 12, "#3fb25a", rx=5)
        else:
            s.rect(14, 0, 16, 14, "#e53935", rx=5)
        put("tap_" + ("on" if on else "off"), s)
    s = Svg(24, 100, 2)
    s.rect(4, 0, 16, 100, WATER, rx=8, opacity=0.85)
    s.line(10, 6, 10, 90, WHITE, 3, opacity=0.8)
    put("water_stream", s)
    s = Svg(20, 28, 2)
    s.path("M 10,2 Q 18,16 18,19 Q 18,26 10,26 Q 2,26 2,19 Q 2,16 10,2 Z", WATER)
    put("water_stream_drop", s)
    # toys: rest and pressed pictures
    toy_duck(False)
    toy_duck(True)
    toy_bear(False)
    toy_bear(True)
    toy_robot(False)
    toy_robot(True)
    # tissue box and tissue
    s = Svg(130, 90, 4)
    s.rect(6, 30, 118, 56, "#7fc8ff", rx=8)
    s.ellipse(65, 36, 34, 6, "#2d6ea8")
    s.circle(30, 62, 8, "#ffd23f", None)
    s.circle(96, 62, 8, "#ff5fa2", None)
    s.path("M 50,36 Q 46,6 66,4 Q 86,6 80,36 Z", WHITE)
    put("tissue_box", s)
    s = Svg(64, 64, 3)
    s.path("M 8,14 Q 32,2 56,14 L 52,56 Q 32,46 12,56 Z", WHITE)
    s.path("M 20,22 Q 32,16 44,22", None, "#d0d8e0", 2)
    put("tissue", s)
    # shower
    s = Svg(130, 110, 4)
    s.path("M 10,10 L 70,10 L 70,40", None, INK, 12)
    s.path("M 10,10 L 70,10 L 70,40", None, METAL, 7)
    s.path("M 32,92 Q 32,40 70,40 Q 108,40 108,92 Z", METAL)
    for x in (46, 60, 74, 88, 98):
        s.circle(x, 84, 3, "#5a6470", None)
    put("shower_head", s)
    s = Svg(14, 20, 2)
    s.path("M 7,1 Q 13,11 13,13 Q 13,19 7,19 Q 1,19 1,13 Q 1,11 7,1 Z", WATER)
    put("shower_drop", s)
    s = Svg(120, 220, 3)
    for x in (20, 40, 60, 80, 100):
        s.line(60 + (x - 60) * 0.3, 4, x, 214, WATER, 5, opacity=0.6)
    put("shower_water", s)
    # cabinet
    s = Svg(270, 320, 4)
    s.rect(5, 5, 260, 310, WOOD)
    s.rect(18, 18, 234, 284, "#6b4423", None)
    s.line(18, 110, 252, 110, WOOD_DARK, 8)
    s.line(18, 206, 252, 206, WOOD_DARK, 8)
    put("cabinet", s, note="body with shelves; doors and mask lie on top")
    s = Svg(236, 286, 3)
    s.rect(0, 0, 236, 286, "#a9723a", None)
    put("cabinet_mask", s, note="covers the contents while the cabinet is closed")
    for side in ("l", "r"):
        s = Svg(122, 290, 4)
        s.rect(4, 4, 114, 282, WOOD, rx=4)
        s.rect(18, 20, 86, 250, None, rx=4, stroke=WOOD_DARK)
        kx = 108 if side == "l" else 14
        s.circle(kx, 145, 7, "#ffd23f")
        put("cabinet_door_%s_closed" % side, s)
        s = Svg(40, 300, 4)
        if side == "l":
            s.polygon([(36, 4), (4, 24), (4, 276), (36, 296)], WOOD)
        else:
            s.polygon([(4, 4), (36, 24), (36, 276), (4, 296)], WOOD)
        put("cabinet_door_%s_open" % side, s)
    make_lamps()
    make_lift()
    # toy horse (rocking)
    s = Svg(230, 210, 4)
    s.path("M 10,176 Q 115,226 220,176", None, INK, 14)
    s.path("M 10,176 Q 115,226 220,176", None, "#e53935", 8)
    for x1, x2 in ((60, 48), (90, 86), (150, 152), (176, 188)):
        s.line(x1, 120, x2, 186, INK, 12)
        s.line(x1, 120, x2, 186, "#f3e0c0", 7)
    s.ellipse(120, 110, 72, 30, "#f3e0c0")
    s.path("M 170,100 L 184,40 Q 196,24 214,36 L 222,56 Q 216,64 204,60 L 196,108 Z", "#f3e0c0")
    s.path("M 178,44 Q 170,70 168,100 L 160,96 Q 162,60 172,38 Z", "#8d5a2b")
    s.circle(200, 44, 4, INK, None)
    s.polygon([(186, 30), (192, 14), (198, 30)], "#f3e0c0")
    s.path("M 50,100 Q 26,110 30,150", None, "#8d5a2b", 9)
    s.rect(96, 80, 40, 14, "#3d8ff0", rx=4)
    put("toy_horse", s)
    # coffee jugs
    put("coffee_jug_idle", coffee_jug(False))
    put("coffee_jug_pouring", coffee_jug(True))
    make_furniture()
    make_room()


def toy_duck(pressed):
    sy = 0.8 if pressed else 1.0
    w, h = (100, 72) if pressed else (92, 86)
    s = Svg(w, h, 3)
    cx = w / 2.0
    by = h - 4
    s.ellipse(cx, by - 24 * sy, 40, 22 * sy, "#ffd23f")
    s.circle(cx + 14, by - 50 * sy, 17 * (0.95 if pressed else 1), "#ffd23f")
    s.polygon([(cx + 28, by - 52 * sy), (cx + 44, by - 48 * sy), (cx + 28, by - 42 * sy)], "#ff8c1a")
    s.circle(cx + 18, by - 56 * sy, 3, INK, None)
    s.path("M %s,%s Q %s,%s %s,%s" % (num(cx - 24), num(by - 26 * sy), num(cx - 8), num(by - 8 * sy),
                                       num(cx + 6), num(by - 26 * sy)), None, "#e0a800", 3)
    put("toy_duck" + ("_pressed" if pressed else ""), s)


def toy_bear(pressed):
    w, h = (96, 88) if pressed else (86, 106)
    s = Svg(w, h, 3)
    cx = w / 2.0
    k = 0.8 if pressed else 1.0
    by = h - 4
    body = "#b5793d"
    s.ellipse(cx, by - 26 * k, 30 * (1.15 if pressed else 1), 26 * k, body)
    for d in (-1, 1):
        s.circle(cx + d * 24, by - 10 * k, 10, body)
        s.circle(cx + d * 16, by - 80 * k, 9, body)
    s.circle(cx, by - 66 * k, 22, body)
    s.ellipse(cx, by - 58 * k, 10, 7, "#f3e0c0", None)
    s.circle(cx, by - 61 * k, 3, INK, None)
    for d in (-1, 1):
        s.circle(cx + d * 8, by - 72 * k, 3, INK, None)
    s.ellipse(cx, by - 24 * k, 14, 12 * k, "#f3e0c0", None)
    put("toy_bear" + ("_pressed" if pressed else ""), s)


def toy_robot(pressed):
    w, h = (84, 90) if pressed else (76, 110)
    s = Svg(w, h, 3)
    cx = w / 2.0
    k = 0.78 if pressed else 1.0
    by = h - 4
    s.rect(cx - 24, by - 54 * k, 48, 50 * k, "#7fc8ff", rx=6)
    s.rect(cx - 20, by - 96 * k, 40, 36 * k, "#b8c4d0", rx=6)
    s.line(cx, by - 96 * k, cx, by - 104 * k)
    s.circle(cx, by - 104 * k, 4, "#e53935")
    s.circle(cx - 9, by - 80 * k, 5, "#ffd23f")
    s.circle(cx + 9, by - 80 * k, 5, "#ffd23f")
    s.rect(cx - 10, by - 68 * k, 20, 4, INK, stroke=None)
    s.circle(cx, by - 30 * k, 7, "#e53935" if pressed else "#3fb25a")
    put("toy_robot" + ("_pressed" if pressed else ""), s)


def coffee_jug(pouring):
    if pouring:
        s = Svg(170, 170, 4)
        s.begin("rotate(-35 70 80)")
    else:
        s = Svg(116, 136, 4)
        s.begin()
    s.path("M 78,40 Q 106,44 100,74 Q 96,96 78,94", None, INK, 11)
    s.path("M 78,40 Q 106,44 100,74 Q 96,96 78,94", None, "#3a3a46", 5)
    s.path("M 16,30 L 80,30 L 88,124 Q 50,132 10,124 Z", "#dff4ff", opacity=0.5)
    s.path("M 18,60 L 82,60 L 88,124 Q 50,132 10,124 Z", "#6d3f22", None)
    s.path("M 16,30 L 80,30 L 88,124 Q 50,132 10,124 Z", None)
    s.rect(12, 14, 72, 18, "#3a3a46", rx=6)
    s.polygon([(12, 20), (0, 26), (12, 30)], "#3a3a46")
    s.end()
    if pouring:
        s.path("M 18,62 Q 10,110 16,166", None, "#6d3f22", 7)
    return s


def make_lamps():
    kinds = {
        "table": (120, 190),
        "floor": (130, 380),
        "wall": (110, 130),
    }
    for kind, (w, h) in kinds.items():
        for on in (False, True):
            s = Svg(w, h, 4)
            cx = w / 2.0
            shade = "#ffe066" if on else "#f3d9a4"
            if on:
                s.circle(cx, 50, 52, "#fff3a0", None, opacity=0.5)
            if kind == "wall":
                s.rect(cx - 30, h - 30, 60, 24, WOOD, rx=6)
                s.line(cx, h - 30, cx, 70, INK, 8)
                s.line(cx, h - 30, cx, 70, METAL, 4)
                s.polygon([(cx - 22, 14), (cx + 22, 14), (cx + 42, 74), (cx - 42, 74)], shade)
            else:
                s.line(cx, 74, cx, h - 20, INK, 10)
                s.line(cx, 74, cx, h - 20, WOOD_DARK if kind == "floor" else METAL, 5)
                s.ellipse(cx, h - 14, w * 0.36, 9, WOOD_DARK)
                s.polygon([(cx - 26, 14), (cx + 26, 14), (cx + 48, 78), (cx - 48, 78)], shade)
            if on:
                s.circle(cx, 86 if kind != "wall" else 82, 9, "#fff7c2")
            put("lamp_%s_%s" % (kind, "on" if on else "off"), s)
    s = Svg(240, 240, 0)
    s.circle(120, 120, 118, "#fff3a0", None, opacity=0.35)
    s.circle(120, 120, 80, "#fff3a0", None, opacity=0.45)
    put("lamp_light", s, note="glow switched on and off over a lamp")


def make_lift():
    w, h = 280, 400
    s = Svg(300, 440, 4)
    s.rect(4, 4, 292, 432, "#b8c4d0", rx=8)
    s.rect(20, 36, 260, 400, "#4a4f5c", None)
    s.circle(150, 20, 9, "#ffd23f")
    put("lift_frame", s)
    for state, gap in (("closed", 0), ("half", 60), ("open", 122)):
        s = Svg(w, h, 3)
        s.rect(0, 0, w, h, "#fff3c4" if gap else "#4a4f5c", None)
        if gap:
            s.rect(0, 0, w, h, "#f5e2a8", None)
        lw = w / 2.0 - gap
        if lw > 0:
            s.rect(2, 2, lw - 2, h - 4, METAL, rx=2)
            s.rect(w - lw, 2, lw - 2, h - 4, METAL, rx=2)
            s.line(lw - 10, 30, lw - 10, h - 30, "#8a96a4", 3)
            s.line(w - lw + 10, 30, w - lw + 10, h - 30, "#8a96a4", 3)
        put("lift_door_" + state, s)
    for side in ("l", "r"):
        s = Svg(140, 400, 3)
        s.rect(2, 2, 136, 396, METAL, rx=2)
        x = 128 if side == "l" else 12
        s.line(x, 30, x, 370, "#8a96a4", 3)
        put("lift_door_leaf_" + side, s)


def chair(kind):
    if kind == "wood":
        s = Svg(150, 230, 4)
        s.rect(22, 6, 16, 130, WOOD)
        s.rect(112, 6, 16, 130, WOOD)
        s.rect(22, 14, 106, 26, WOOD, rx=6)
        s.rect(22, 56, 106, 16, WOOD, rx=6)
        for x in (24, 110):
            s.rect(x, 140, 14, 86, WOOD_DARK)
        s.rect(10, 126, 130, 22, WOOD, rx=6)
    elif kind == "stool":
        s = Svg(130, 150, 4)
        s.line(30, 40, 18, 146, INK, 14)
        s.line(30, 40, 18, 146, "#e53935", 8)
        s.line(100, 40, 112, 146, INK, 14)
        s.line(100, 40, 112, 146, "#e53935", 8)
        s.line(30, 104, 100, 104, "#e53935", 6)
        s.ellipse(65, 30, 60, 20, "#ffd23f")
    elif kind == "arm":
        s = Svg(210, 210, 4)
        s.rect(30, 6, 150, 130, "#3fb25a", rx=30)
        s.rect(20, 110, 170, 60, "#2e9a4a", rx=16)
        s.rect(4, 70, 44, 110, "#3fb25a", rx=18)
        s.rect(162, 70, 44, 110, "#3fb25a", rx=18)
        s.rect(30, 172, 16, 34, WOOD_DARK)
        s.rect(164, 172, 16, 34, WOOD_DARK)
    elif kind == "king":
        s = Svg(220, 320, 4)
        s.polygon([(30, 60), (60, 10), (85, 50), (110, 4), (135, 50), (160, 10), (190, 60)], "#ffd23f")
        for x in (60, 110, 160):
            s.circle(x, 14 if x != 110 else 8, 7, "#e53935")
        s.rect(30, 56, 160, 170, "#c0392b", rx=16)
        s.rect(48, 74, 124, 130, "#e74c3c", rx=12, stroke=None)
        s.rect(10, 200, 200, 50, "#c0392b", rx=14)
        s.rect(4, 150, 36, 100, "#ffd23f", rx=14)
        s.rect(180, 150, 36, 100, "#ffd23f", rx=14)
        s.rect(26, 250, 22, 66, "#ffd23f", rx=6)
        s.rect(172, 250, 22, 66, "#ffd23f", rx=6)
        s.circle(110, 130, 18, "#ffd23f")
    return s


def make_furniture():
    put("chair_wood", chair("wood"))
    put("chair_stool", chair("stool"))
    put("chair_arm", chair("arm"))
    put("king_chair", chair("king"), note="the regal chair named KingChair")
    # bed
    s = Svg(520, 270, 5)
    s.rect(10, 10, 70, 250, WOOD, rx=12)
    s.rect(440, 80, 70, 180, WOOD, rx=12)
    s.rect(40, 130, 440, 80, WHITE, rx=12)
    s.ellipse(130, 120, 60, 26, WHITE)
    s.rect(190, 104, 290, 100, "#7fc8ff", rx=20)
    for x in (240, 320, 400):
        s.circle(x, 150, 10, "#ffd23f", None)
    s.rect(40, 206, 440, 22, WOOD_DARK, rx=6)
    put("bed", s)
    s = Svg(300, 110, 4)
    s.rect(4, 4, 292, 102, "#7fc8ff", rx=20)
    for x in (60, 150, 240):
        s.circle(x, 54, 10, "#ffd23f", None)
    put("bed_blanket", s, note="covers a sleeping character")
    # sofa
    s = Svg(430, 210, 5)
    s.rect(40, 10, 350, 120, "#ff8c69", rx=30)
    s.rect(30, 110, 370, 60, "#ff7043", rx=16)
    s.line(215, 116, 215, 164, INK, 4)
    s.rect(6, 70, 60, 110, "#ff8c69", rx=22)
    s.rect(364, 70, 60, 110, "#ff8c69", rx=22)
    s.rect(50, 172, 18, 34, WOOD_DARK)
    s.rect(362, 172, 18, 34, WOOD_DARK)
    put("sofa", s)
    # swing
    s = Svg(210, 430, 4)
    s.line(40, 0, 40, 380, INK, 6)
    s.line(170, 0, 170, 380, INK, 6)
    s.rect(14, 374, 182, 30, "#ff5fa2", rx=10)
    s.rect(24, 404, 162, 10, "#c2185b", rx=4)
    put("swing", s)
    # bath tub
    s = Svg(380, 200, 5)
    s.rect(40, 150, 26, 44, METAL, rx=8)
    s.rect(314, 150, 26, 44, METAL, rx=8)
    s.path("M 10,40 L 370,40 L 360,110 Q 350,170 280,170 L 100,170 Q 30,170 20,110 Z", WHITE)
    s.rect(4, 30, 372, 24, "#eaf2f8", rx=12)
    s.ellipse(190, 40, 170, 8, WATER, None, opacity=0.8)
    for x, y, r in ((90, 26, 14), (120, 20, 10), (260, 24, 16), (290, 18, 10), (200, 22, 12)):
        s.circle(x, y, r, WHITE, "#bde6ff", 2)
    put("tub", s)
    # water ring
    s = Svg(150, 150, 5)
    s.circle(75, 75, 68, "#ff5a5a")
    s.circle(75, 75, 30, None)
    for a in (45, 135, 225, 315):
        x1, y1 = 75 + 32 * math.cos(math.radians(a)), 75 + 32 * math.sin(math.radians(a))
        x2, y2 = 75 + 66 * math.cos(math.radians(a)), 75 + 66 * math.sin(math.radians(a))
        s.line(x1, y1, x2, y2, WHITE, 18)
    s.circle(75, 75, 68, None)
    s.circle(75, 75, 30, None)
    put("water_ring", s)
    # window
    s = Svg(320, 320, 6)
    s.rect(10, 10, 300, 300, "#bfe8ff", rx=6, stroke=WHITE, sw=14)
    s.circle(240, 80, 30, "#ffd23f", None)
    s.ellipse(100, 110, 46, 20, WHITE, None)
    s.ellipse(130, 98, 30, 20, WHITE, None)
    s.rect(10, 250, 300, 60, "#8fd16a", None)
    s.line(160, 10, 160, 310, WHITE, 12)
    s.line(10, 160, 310, 160, WHITE, 12)
    s.rect(4, 4, 312, 312, None, rx=8)
    put("window", s)


def make_room():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 780, WALL, None)
    for y in range(60, 760, 120):
        for x in range(60 + (y // 120 % 2) * 80, 1920, 160):
            s.circle(x, y, 10, "#f6cf8c", None)
    s.rect(0, 760, 1920, 320, "#d39b62", None)
    for x in range(0, 1920, 160):
        s.line(x, 760, x - 80, 1080, "#b57b45", 4)
    s.rect(0, 740, 1920, 30, WHITE)
    put("bg_room", s, note="wall with a floor: the floor starts at y 770")
    s = Svg(1920, 780, 6)
    s.rect(0, 0, 1920, 780, WALL, None)
    for y in range(60, 760, 120):
        for x in range(60 + (y // 120 % 2) * 80, 1920, 160):
            s.circle(x, y, 10, "#f6cf8c", None)
    put("bg_wall", s)
    s = Svg(1920, 320, 6)
    s.rect(0, 0, 1920, 320, "#d39b62", None)
    for x in range(0, 2000, 160):
        s.line(x, 0, x - 80, 320, "#b57b45", 4)
    s.rect(0, 0, 1920, 12, "#b57b45", None)
    put("bg_floor", s)
    s = Svg(1920, 260, 6)
    s.rect(6, 6, 1908, 248, "#fff7e0", rx=40, stroke="#ff9f43", sw=10)
    s.rect(30, 200, 1860, 26, "#ffd9a0", rx=13, stroke=None)
    put("character_panel_bg", s)
