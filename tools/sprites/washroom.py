"""Washroom props: tiled room, bath tap and spray, shower curtain, towel rail, vacuum
cleaner, lotion, bath toys, toilet stall with its doors, toilet roll and paper."""

from .common import *  # noqa: F401,F403
from .hotel import leaf

TILE_LINE = "#c6e3f5"
CURTAIN = "#ff8fb8"
CURTAIN_DARK = "#e0608f"
TOWEL = "#ffb74d"


def make_washroom():
    make_room()
    make_bath()
    make_towel()
    make_toys()
    make_toilet()
    make_cleaning()


def make_room():
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 780, TILE, None)
    for x in range(0, 1920, 96):
        s.line(x, 0, x, 770, TILE_LINE, 3)
    for y in range(0, 770, 96):
        s.line(0, y, 1920, y, TILE_LINE, 3)
    s.rect(0, 440, 1920, 30, "#7fc8ff", None)
    s.rect(0, 760, 1920, 320, "#9fb6c8", None)
    for x in range(0, 1920, 120):
        for y in range(770, 1080, 120):
            s.rect(x + 4, y + 4, 112, 112, "#b7cad8", None)
    s.rect(0, 740, 1920, 30, WHITE)
    put("bg_washroom", s, note="tiled wall with a tiled floor: the floor starts at y 770")
    s = Svg(200, 360, 4)
    s.rect(4, 4, 192, 352, "#7a5a3a", rx=6)
    s.rect(14, 14, 172, 342, "#3a3450", None)
    put("door_frame", s, note="a doorway behind a door's two pictures")


def make_bath():
    # the bath tap on the wall above the tub
    s = Svg(110, 90, 4)
    s.rect(6, 6, 40, 30, METAL, rx=8)
    s.path("M 26,30 L 26,54 Q 26,66 40,66 L 100,66 L 100,82 L 36,82 Q 10,82 10,54 L 10,30 Z",
           METAL)
    s.circle(26, 20, 9, "#3d8ff0")
    put("bath_tap", s)
    # the stream in two frames that take turns
    for i, shift in ((1, 0), (2, 8)):
        s = Svg(40, 160, 2)
        s.rect(8, 0, 24, 160, WATER, rx=12, opacity=0.85)
        for y in range(12 + shift, 150, 24):
            s.line(14, y, 14, y + 10, WHITE, 4, opacity=0.9)
            s.line(26, y + 12, 26, y + 20, WHITE, 3, opacity=0.8)
        put("bath_stream_%d" % i, s, note="one of two frames of the running bath tap")
    s = Svg(24, 24, 2)
    s.circle(12, 12, 10, "#bde6ff", WHITE, 3)
    put("bath_bubble", s, note="one spray bubble")
    # curtain rod with rings: the curtain hangs from it
    s = Svg(420, 40, 4)
    s.rect(4, 12, 412, 14, METAL, rx=7)
    for x in range(30, 400, 48):
        s.circle(x, 19, 10, None, "#5a6470", 4)
    put("curtain_rod", s)
    s = Svg(400, 420, 4)
    for i in range(8):
        x = 4 + i * 49
        s.path("M %d,4 L %d,4 Q %d,210 %d,416 L %d,416 Q %d,210 %d,4 Z"
               % (x, x + 49, x + 60, x + 49, x, x - 10, x),
               CURTAIN if i % 2 == 0 else CURTAIN_DARK)
    for x, y in ((80, 120), (200, 240), (320, 140), (140, 340), (280, 330)):
        s.circle(x, y, 14, WHITE, None, opacity=0.7)
    put("curtain_closed", s, note="the curtain drawn across the bath")
    s = Svg(110, 420, 4)
    for i in range(3):
        x = 4 + i * 34
        s.path("M %d,4 L %d,4 Q %d,210 %d,416 L %d,416 Q %d,210 %d,4 Z"
               % (x, x + 34, x + 40, x + 34, x, x - 6, x),
               CURTAIN if i % 2 == 0 else CURTAIN_DARK)
    s.rect(20, 250, 70, 16, "#ffd23f", rx=8)
    put("curtain_open", s, note="the curtain gathered at the side")
    # basin tap (one control toggles the stream)
    s = Svg(84, 76, 3)
    s.rect(10, 54, 24, 20, METAL, rx=4)
    s.path("M 16,56 L 16,26 Q 16,14 30,14 L 72,14 L 72,30 L 34,30 L 34,56 Z", METAL)
    s.circle(22, 10, 9, "#3d8ff0")
    put("basin_tap", s)
    # lotion bottle
    s = Svg(70, 120, 4)
    s.rect(12, 36, 46, 80, "#b388ff", rx=12)
    s.rect(26, 16, 18, 22, WHITE)
    s.path("M 30,16 L 30,6 L 54,6 L 54,12", None, INK, 6)
    s.path("M 30,16 L 30,6 L 54,6 L 54,12", None, WHITE, 3)
    s.circle(35, 76, 12, WHITE, None)
    s.path("M 35,66 Q 42,76 42,79 Q 42,86 35,86 Q 28,86 28,79 Q 28,76 35,66 Z", WATER, None)
    put("lotion", s)


def make_towel():
    # the wall plate behind the rail: always shown, it takes the rail's taps
    s = Svg(240, 60, 4)
    s.rect(6, 6, 228, 48, "#e3f1fb", rx=10, stroke=TILE_LINE)
    put("towel_rail_plate", s)
    for full in (True, False):
        s = Svg(240, 220, 4)
        s.rect(8, 20, 20, 28, METAL, rx=6)
        s.rect(212, 20, 20, 28, METAL, rx=6)
        s.rect(18, 28, 204, 12, METAL, rx=6)
        if full:
            s.path("M 40,30 L 200,30 L 194,206 L 46,206 Z", TOWEL)
            for y in (150, 172):
                s.line(48, y, 194, y, WHITE, 8)
            s.rect(40, 26, 160, 18, "#ffa726", rx=6)
        put("towel_stand_" + ("full" if full else "empty"), s)
    s = Svg(140, 150, 4)
    s.path("M 12,10 L 128,10 L 122,140 L 18,140 Z", TOWEL)
    for y in (96, 116):
        s.line(20, y, 122, y, WHITE, 7)
    put("towel", s, note="the loose towel the child carries")


def toy_frog(pressed):
    w, h = (100, 70) if pressed else (92, 86)
    s = Svg(w, h, 4)
    cy = h - 30
    s.ellipse(w / 2, cy, w / 2 - 6, 26 if not pressed else 22, "#5ecb5e")
    for ex in (w / 2 - 20, w / 2 + 20):
        s.circle(ex, cy - 26 if not pressed else cy - 20, 14, "#5ecb5e")
        s.circle(ex, cy - 26 if not pressed else cy - 20, 7, WHITE, None)
        s.circle(ex, cy - 26 if not pressed else cy - 20, 3, INK, None)
    if pressed:
        s.ellipse(w / 2, cy + 2, 18, 8, "#ff6f91")
    else:
        s.path("M %s,%s Q %s,%s %s,%s" % (num(w / 2 - 16), num(cy), num(w / 2), num(cy + 12),
                                          num(w / 2 + 16), num(cy)), None, INK, 3)
    put("toy_frog" + ("_pressed" if pressed else ""), s)


def toy_boat(pressed):
    w, h = (100, 70) if pressed else (92, 86)
    s = Svg(w, h, 4)
    hull = h - 26
    s.path("M 6,%s L %s,%s L %s,%s L 18,%s Z" % (num(hull), num(w - 6), num(hull), num(w - 18),
                                                 num(h - 6), num(h - 6)), "#e53935")
    mast = 10 if not pressed else 18
    s.line(w / 2, hull, w / 2, mast, INK, 4)
    s.polygon([(w / 2 + 2, mast), (w / 2 + 2, hull - 6), (w - 16, hull - 6)], "#ffd23f")
    if pressed:
        for x in (18, w - 18):
            s.circle(x, h - 10, 6, WATER, WHITE, 2)
    put("toy_boat" + ("_pressed" if pressed else ""), s)


def make_toys():
    toy_frog(False)
    toy_frog(True)
    toy_boat(False)
    toy_boat(True)
    s = Svg(110, 40, 3)
    s.ellipse(55, 20, 50, 15, "#bde6ff", TILE_LINE)
    put("toy_spot", s, note="the wet spot under a bath toy: it takes the toy's taps")


def make_toilet():
    s = Svg(300, 420, 5)
    s.rect(5, 5, 290, 410, "#d7ecfa", rx=8)
    s.rect(20, 20, 260, 395, "#eef7fd", None)
    put("toilet_stall", s, note="the stall's back wall: it takes the door's taps")
    for side in ("l", "r"):
        put("stall_door_%s_closed" % side, leaf(130, 240, "#7fb8e6", side, False))
        put("stall_door_%s_open" % side, leaf(130, 240, "#7fb8e6", side, True))
    s = Svg(110, 90, 4)
    s.rect(50, 6, 54, 20, METAL, rx=6)
    s.circle(52, 52, 44, WHITE)
    s.circle(52, 52, 16, "#eaf2f8")
    put("toilet_roll", s)
    s = Svg(60, 90, 3)
    s.path("M 6,6 L 54,6 L 50,84 Q 30,76 10,84 Z", WHITE)
    for y in (30, 56):
        s.line(10, y, 50, y, "#d0d8e0", 2)
    put("toilet_paper", s)


def make_cleaning():
    for on in (False, True):
        s = Svg(200, 200, 4)
        s.path("M 70,30 L 120,30 L 126,20", None, INK, 10)
        s.path("M 60,24 Q 40,90 60,150", None, INK, 10)
        s.path("M 60,24 Q 40,90 60,150", None, "#8d99a6", 5)
        s.rect(60, 110, 120, 70, "#ff5a5a", rx=30)
        s.rect(80, 124, 60, 26, "#ffd0d0", rx=10)
        s.circle(80, 182, 14, "#3a3a46")
        s.circle(160, 182, 14, "#3a3a46")
        s.rect(10, 150, 60, 20, "#5a6470", rx=8)
        if on:
            for x, y, r in ((20, 130, 8), (36, 116, 6), (12, 108, 5)):
                s.circle(x, y, r, "#d0d8e0", None, opacity=0.9)
        put("vacuum" + ("_on" if on else ""), s)
    for turned in (False, True):
        s = Svg(40, 140, 3)
        if turned:
            s.begin("rotate(180 20 70)")
        s.rect(14, 40, 12, 96, "#3d8ff0", rx=6)
        s.rect(10, 4, 20, 40, WHITE, rx=6)
        for y in range(10, 40, 8):
            s.line(14, y, 26, y, "#7fc8ff", 3)
        if turned:
            s.end()
        put("toothbrush" + ("_turned" if turned else ""), s)
