"""Interface: buttons, panels, the menu, selection and loading screens, place icons."""

import math

from .common import *  # noqa: F401,F403


def round_button(colour):
    s = Svg(120, 120, 5)
    s.circle(60, 64, 54, "#000000", None, opacity=0.2)
    s.circle(60, 58, 54, colour)
    s.ellipse(44, 36, 20, 11, WHITE, None, opacity=0.45)
    return s


def make_ui():
    put("btn_round", round_button("#ff9f43"))
    s = Svg(260, 100, 5)
    s.rect(6, 12, 248, 84, "#000000", rx=36, stroke=None, opacity=0.2)
    s.rect(6, 6, 248, 84, "#3fb25a", rx=36)
    s.rect(30, 16, 120, 16, WHITE, rx=8, stroke=None, opacity=0.4)
    put("btn_rounded", s)
    s = round_button("#3fb25a")
    s.polygon([(46, 30), (90, 58), (46, 86)], WHITE)
    put("btn_play", s)
    s = round_button("#3d8ff0")
    s.polygon([(30, 60), (60, 30), (90, 60)], WHITE)
    s.rect(40, 58, 40, 30, WHITE)
    s.rect(54, 68, 12, 20, "#3d8ff0")
    put("btn_home", s)
    s = round_button("#9b59d0")
    s.polygon([(32, 58), (62, 32), (62, 48), (88, 48), (88, 68), (62, 68), (62, 84)], WHITE)
    put("btn_back", s)
    s = round_button("#e74c3c")
    s.line(40, 38, 80, 78, INK, 20)
    s.line(80, 38, 40, 78, INK, 20)
    s.line(40, 38, 80, 78, WHITE, 12)
    s.line(80, 38, 40, 78, WHITE, 12)
    put("btn_close", s)
    s = round_button("#7f8c8d")
    s.polygon(star_points(60, 58, 32, 24, 8, -90 + 22.5), WHITE)
    s.circle(60, 58, 10, "#7f8c8d")
    put("btn_settings", s)
    s = round_button("#ffb300")
    trophy(s, 60, 58, 1.0)
    put("btn_achievements", s)
    s = Svg(44, 44, 3)
    s.circle(22, 22, 19, "#e53935", WHITE, 3)
    put("badge_circle", s, note="the achievements badge; the number is a text label on top")
    s = Svg(620, 60, 5)
    s.rect(5, 5, 610, 50, "#5b3d8a", rx=25)
    put("progress_frame", s)
    s = Svg(596, 40, 0)
    s.rect(0, 0, 596, 40, "#3fb25a", rx=20, stroke=None)
    s.rect(16, 6, 564, 10, WHITE, rx=5, stroke=None, opacity=0.35)
    put("progress_fill", s, note="lies inside progress_frame; drawn filled left to right")
    s = Svg(900, 640, 8)
    s.rect(8, 16, 884, 616, "#000000", rx=48, stroke=None, opacity=0.2)
    s.rect(8, 8, 884, 616, "#fff7e0", rx=48, stroke="#ff9f43", sw=10)
    s.rect(40, 40, 820, 70, "#ffd9a0", rx=35, stroke=None)
    put("panel_bg", s)
    s = Svg(560, 380, 8)
    s.rect(8, 8, 544, 364, "#fff7e0", rx=40, stroke="#3d8ff0", sw=10)
    put("panel_small", s)
    s = Svg(100, 90, 5)
    s.polyline([(14, 48), (38, 74), (86, 16)], INK, 24)
    s.polyline([(14, 48), (38, 74), (86, 16)], "#3fb25a", 14)
    put("tick", s)
    s = Svg(780, 110, 5)
    s.rect(5, 5, 770, 100, "#fff7e0", rx=24, stroke="#ffb300", sw=5)
    put("achievement_row_bg", s)
    for done in (False, True):
        s = Svg(96, 96, 4)
        col = "#ffd23f" if done else "#b0a8bc"
        s.polygon([(30, 4), (48, 40), (66, 4)], "#3d8ff0" if done else "#8a8496")
        s.circle(48, 58, 34, col)
        s.polygon(star_points(48, 60, 20, 9), WHITE if done else "#d5d0dc", None)
        put("achievement_icon_" + ("complete" if done else "incomplete"), s)
    s = Svg(200, 84, 5)
    s.rect(5, 5, 190, 74, "#3fb25a", rx=30)
    s.polyline([(70, 42), (90, 60), (130, 24)], WHITE, 12)
    put("btn_claim", s)
    for yes in (True, False):
        s = Svg(140, 70, 5)
        s.rect(5, 5, 130, 60, "#3fb25a" if yes else "#b0a8bc", rx=30)
        s.circle(100 if yes else 40, 35, 24, WHITE)
        put("switch_" + ("yes" if yes else "no"), s)
    s = Svg(130, 130, 5)
    s.circle(65, 65, 60, "#ff9f43")
    for x, y, r, c in ((40, 58, 18, "#ffd9b8"), (90, 58, 18, "#c98e62"), (65, 86, 20, "#e8b48a")):
        s.circle(x, y, r, c)
        s.circle(x - r * 0.35, y - r * 0.1, 2.5, INK, None)
        s.circle(x + r * 0.35, y - r * 0.1, 2.5, INK, None)
    put("char_popup_icon", s)
    s = Svg(130, 130, 5)
    s.circle(65, 65, 60, "#3d8ff0")
    s.line(65, 36, 65, 94, WHITE, 14)
    s.line(36, 65, 94, 65, WHITE, 14)
    put("char_new_icon", s)
    make_screens()
    make_place_icons()


def trophy(s, cx, cy, k):
    g = "#ffd23f"
    s.path("M {a},{t} Q {l},{t} {l2},{m} Q {l3},{m2} {a2},{m3}".format(
        a=num(cx - 18 * k), t=num(cy - 26 * k), l=num(cx - 36 * k), l2=num(cx - 32 * k),
        m=num(cy - 10 * k), l3=num(cx - 28 * k), m2=num(cy + 2 * k), a2=num(cx - 14 * k),
        m3=num(cy + 2 * k)), None, WHITE, 6 * k)
    s.path("M {a},{t} Q {l},{t} {l2},{m} Q {l3},{m2} {a2},{m3}".format(
        a=num(cx + 18 * k), t=num(cy - 26 * k), l=num(cx + 36 * k), l2=num(cx + 32 * k),
        m=num(cy - 10 * k), l3=num(cx + 28 * k), m2=num(cy + 2 * k), a2=num(cx + 14 * k),
        m3=num(cy + 2 * k)), None, WHITE, 6 * k)
    s.path("M {a},{t} L {b},{t} Q {b},{m} {x},{m2} Q {a},{m} {a},{t} Z".format(
        a=num(cx - 22 * k), b=num(cx + 22 * k), t=num(cy - 30 * k), m=num(cy + 4 * k),
        x=num(cx), m2=num(cy + 8 * k)), g)
    s.rect(cx - 5 * k, cy + 6 * k, 10 * k, 12 * k, g)
    s.rect(cx - 18 * k, cy + 18 * k, 36 * k, 10 * k, g, rx=3)


def house(s, x, y, w, roof="#e74c3c", wall="#fff3c4"):
    s.rect(x, y + w * 0.45, w, w * 0.6, wall)
    s.polygon([(x - w * 0.12, y + w * 0.48), (x + w / 2, y), (x + w * 1.12, y + w * 0.48)], roof)
    s.rect(x + w * 0.4, y + w * 0.72, w * 0.22, w * 0.33, "#8d5a2b")
    s.rect(x + w * 0.1, y + w * 0.58, w * 0.2, w * 0.18, "#7fc8ff")
    s.rect(x + w * 0.7, y + w * 0.58, w * 0.2, w * 0.18, "#7fc8ff")


def sun(s, cx, cy, r):
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + r * 1.2 * math.cos(a), cy + r * 1.2 * math.sin(a),
               cx + r * 1.55 * math.cos(a), cy + r * 1.55 * math.sin(a), "#ffb300", r * 0.16)
    s.circle(cx, cy, r, "#ffd23f")


def car(s, x, y, k, colour="#e74c3c", wheels=True):
    s.path("M {a},{b} L {a},{c} Q {a},{d} {e},{d} L {f},{d} L {g},{h} L {i},{h} Q {j},{h} {j},{c} "
           "L {j},{b} Z".format(
               a=num(x), b=num(y + 70 * k), c=num(y + 44 * k), d=num(y + 34 * k), e=num(x + 16 * k),
               f=num(x + 60 * k), g=num(x + 96 * k), h=num(y), i=num(x + 180 * k),
               j=num(x + 250 * k)), colour, INK, 5 * k)
    s.polygon([(x + 104 * k, y + 10 * k), (x + 150 * k, y + 10 * k), (x + 150 * k, y + 34 * k),
               (x + 80 * k, y + 34 * k)], "#bfe8ff", INK, 4 * k)
    s.polygon([(x + 162 * k, y + 10 * k), (x + 186 * k, y + 10 * k), (x + 210 * k, y + 34 * k),
               (x + 162 * k, y + 34 * k)], "#bfe8ff", INK, 4 * k)
    s.circle(x + 244 * k, y + 50 * k, 6 * k, "#ffd23f", INK, 2 * k)
    if wheels:
        for wx in (54, 196):
            s.circle(x + wx * k, y + 72 * k, 24 * k, "#3a3a46", INK, 4 * k)
            s.circle(x + wx * k, y + 72 * k, 9 * k, METAL, None)


def make_screens():
    s = Svg(512, 512, 8)
    s.circle(256, 256, 240, "#bfe8ff")
    sun(s, 372, 150, 56)
    s.path("M 30,340 Q 256,280 482,340 Q 470,420 256,496 Q 42,420 30,340 Z", "#8fd16a", None)
    house(s, 150, 170, 200)
    s.circle(256, 256, 240, None, INK, 10)
    put("splash_logo", s, note="house and sun, the studio's mark")
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 1080, "#bfe8ff", None)
    sun(s, 1650, 200, 90)
    for x, y in ((300, 180), (900, 120), (1300, 260)):
        s.ellipse(x, y, 110, 40, WHITE, None)
        s.ellipse(x + 50, y - 24, 70, 40, WHITE, None)
    s.path("M 0,800 Q 480,640 960,780 Q 1440,640 1920,780 L 1920,1080 L 0,1080 Z", "#8fd16a")
    s.path("M 0,900 Q 600,820 1200,900 Q 1600,960 1920,880 L 1920,1080 L 0,1080 Z", "#6fbf4a")
    put("loading_bg", s, note="sky and hills; the loading bar goes on top")
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 1080, "#bfe8ff", None)
    sun(s, 200, 170, 80)
    for x, y in ((600, 160), (1400, 120)):
        s.ellipse(x, y, 120, 44, WHITE, None)
        s.ellipse(x + 56, y - 26, 76, 44, WHITE, None)
    s.rect(0, 640, 1920, 440, "#8fd16a", None)
    for i, x in enumerate(range(120, 1900, 360)):
        house(s, x, 400, 200, ["#e74c3c", "#3d8ff0", "#9b59d0", "#ff9f43", "#1abc9c"][i % 5])
    s.rect(0, 820, 1920, 180, "#5a5a66", None)
    for x in range(40, 1920, 200):
        s.rect(x, 902, 110, 16, WHITE, stroke=None)
    car(s, 760, 760, 1.3)
    put("menu_bg", s, note="town, road and a small car; the road runs from y 820 to 1000")
    s = Svg(1920, 1080, 6)
    s.rect(0, 0, 1920, 1080, "#ffe9c7", None)
    for x in range(0, 1920, 240):
        s.circle(x + 120, 120, 40, "#ffd9a0", None)
    s.rect(0, 860, 1920, 220, "#5a5a66", None)
    for x in range(40, 1920, 200):
        s.rect(x, 960, 110, 16, WHITE, stroke=None)
    put("selection_bg", s, note="the selection place; the road runs from y 860")
    s = Svg(264, 110, 5)
    car(s, 6, 10, 1.0)
    put("car", s)
    s = Svg(264, 110, 5)
    car(s, 6, 10, 1.0, "#3d8ff0", wheels=False)
    put("car_body", s, note="car without wheels, for turning car_wheel sprites")
    s = Svg(56, 56, 4)
    s.circle(28, 28, 24, "#3a3a46")
    s.circle(28, 28, 10, METAL, None)
    s.line(28, 8, 28, 48, METAL, 4)
    s.line(8, 28, 48, 28, METAL, 4)
    s.circle(28, 28, 24, None)
    put("car_wheel", s)
    s = Svg(1100, 760, 8)
    s.rect(8, 16, 1084, 736, "#000000", rx=52, stroke=None, opacity=0.25)
    s.rect(8, 8, 1084, 736, "#ffffff", rx=52, stroke="#3d8ff0", sw=12)
    s.path("M 550,60 L 620,90 L 620,150 Q 620,200 550,230 Q 480,200 480,150 L 480,90 Z", "#3fb25a")
    s.polyline([(515, 145), (540, 170), (588, 118)], WHITE, 12)
    put("privacy_panel_bg", s, note="consent panel with a shield")


def tile(colour):
    s = Svg(200, 200, 6)
    s.rect(6, 12, 188, 184, "#000000", rx=32, stroke=None, opacity=0.2)
    s.rect(6, 6, 188, 184, colour, rx=32, stroke=None)
    return s


def tile_end(s):
    s.rect(6, 6, 188, 184, None, rx=32, stroke=WHITE, sw=8)


def make_place_icons():
    s = tile("#bfe8ff")
    s.rect(50, 40, 100, 140, "#ff9f43")
    for y in (56, 92, 128):
        for x in (64, 110):
            s.rect(x, y, 26, 22, "#fff3a0")
    s.rect(86, 150, 28, 30, "#8d5a2b")
    tile_end(s)
    put("place_hotel", s)
    s = tile("#dff4ff")
    s.path("M 30,90 L 170,90 L 160,140 Q 150,168 120,168 L 80,168 Q 50,168 40,140 Z", WHITE)
    for x, y, r in ((64, 76, 14), (92, 68, 18), (128, 74, 14), (150, 84, 10)):
        s.circle(x, y, r, WHITE, "#7fc8ff", 3)
    s.rect(36, 168, 14, 16, METAL)
    s.rect(150, 168, 14, 16, METAL)
    tile_end(s)
    put("place_washroom", s)
    s = tile("#ffe9c7")
    s.rect(36, 104, 128, 80, WHITE)
    s.rect(50, 130, 100, 40, "#3a3a46", rx=4)
    for x in (56, 100, 144):
        s.circle(x, 116, 6, "#e74c3c", None)
    s.path("M 52,60 L 148,60 L 142,104 L 58,104 Z", "#e74c3c")
    s.rect(44, 52, 112, 12, "#c0392b", rx=6)
    s.line(150, 60, 176, 52, INK, 10)
    s.path("M 84,44 Q 78,32 86,22", None, "#9aa4ae", 4)
    s.path("M 112,44 Q 106,32 114,22", None, "#9aa4ae", 4)
    tile_end(s)
    put("place_kitchen", s)
    s = tile("#ffd9e6")
    s.path("M 44,80 L 132,80 Q 130,160 88,160 Q 46,160 44,80 Z", WHITE)
    s.path("M 132,96 Q 166,100 156,128 Q 148,144 126,138", None, INK, 8)
    s.ellipse(88, 82, 44, 10, "#6d3f22")
    s.path("M 76,64 Q 70,50 80,40", None, "#9aa4ae", 4)
    s.path("M 100,64 Q 94,50 104,40", None, "#9aa4ae", 4)
    s.ellipse(88, 166, 60, 10, "#f5f5f5")
    tile_end(s)
    put("place_cafeteria", s)
    s = tile("#bfe8ff")
    sun(s, 146, 56, 22)
    s.path("M 6,120 Q 50,104 100,120 Q 150,136 194,120 L 194,150 L 6,150 Z", "#3d8ff0", None)
    s.path("M 6,150 L 194,150 L 194,190 L 6,190 Z", "#f5d37a", None)
    s.path("M 50,150 Q 70,80 110,100 Q 80,90 64,150 Z", "#ff5fa2")
    tile_end(s)
    put("place_beach", s)
    s = tile("#c8f0b0")
    s.path("M 30,160 Q 40,110 90,110 L 120,110 Q 130,60 150,50 Q 176,46 176,66 Q 170,80 150,78 "
           "Q 146,110 140,130 Q 130,160 100,160 L 96,176 L 82,176 L 80,160 L 60,160 L 56,176 "
           "L 42,176 Z", "#3fb25a")
    s.circle(160, 60, 4, INK, None)
    for x in (70, 96, 122):
        s.polygon([(x - 10, 112), (x, 96), (x + 10, 112)], "#ffd23f")
    tile_end(s)
    put("place_dino_park", s)
    s = tile("#ffe9a0")
    sun(s, 150, 50, 18)
    s.polygon([(20, 176), (80, 70), (140, 176)], "#e0b060")
    s.polygon([(100, 176), (146, 100), (190, 176)], "#d09c48")
    s.line(80, 70, 100, 176, "#b07a3a", 3)
    tile_end(s)
    put("place_egypt", s)
    s = tile("#2f80ed")
    s.path("M 40,100 Q 80,60 130,100 Q 80,140 40,100 Z", "#ff9f43")
    s.polygon([(128, 100), (160, 76), (160, 124)], "#ff9f43")
    s.circle(64, 94, 5, INK, None)
    for x, y, r in ((150, 50, 10), (132, 34, 6), (60, 150, 8), (84, 166, 5)):
        s.circle(x, y, r, "#bfe8ff", WHITE, 3, opacity=0.8)
    s.path("M 20,190 Q 30,150 40,190 M 160,190 Q 170,140 180,190", None, "#3fb25a", 8)
    tile_end(s)
    put("place_underwater", s)
    s = tile("#bfe8ff")
    s.path("M 6,130 Q 60,60 120,110 Q 140,128 194,110 L 194,190 L 6,190 Z", "#3d8ff0", None)
    s.path("M 60,110 Q 40,96 62,90", None, WHITE, 6)
    s.ellipse(100, 124, 70, 14, "#ffd23f")
    s.line(40, 124, 160, 124, "#e74c3c", 4)
    tile_end(s)
    put("place_surfing", s)
    s = tile("#c8f0b0")
    for x, h, c in ((50, 110, "#2e8b57"), (100, 140, "#3fb25a"), (150, 100, "#2e8b57")):
        s.rect(x - 8, 170 - h * 0.3, 16, h * 0.3, "#8d5a2b")
        s.polygon([(x - 36, 170 - h * 0.3), (x, 170 - h), (x + 36, 170 - h * 0.3)], c)
    tile_end(s)
    put("place_forest", s)
    s = tile("#ffd9a0")
    sun(s, 54, 50, 18)
    s.rect(30, 110, 140, 80, "#b8c4d0")
    s.rect(24, 100, 152, 14, "#e74c3c")
    s.rect(120, 60, 20, 40, "#8d5a2b")
    for x in (50, 90, 130):
        s.rect(x, 130, 22, 22, "#fff3a0")
    tile_end(s)
    put("place_rooftop", s)
    s = tile("#ffe9c7")
    s.rect(24, 110, 152, 20, WOOD)
    s.rect(40, 130, 14, 50, WOOD_DARK)
    s.rect(146, 130, 14, 50, WOOD_DARK)
    s.ellipse(100, 100, 50, 12, WHITE)
    s.circle(84, 90, 12, "#e53935")
    s.circle(112, 92, 10, "#ffd23f")
    s.line(160, 60, 160, 104, METAL, 5)
    s.line(40, 60, 40, 104, METAL, 5)
    tile_end(s)
    put("place_eating_table", s)
