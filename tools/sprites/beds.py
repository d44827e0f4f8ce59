"""The hotel room's sleeping game: a second bed, the three sleeping mats (rolled and
unrolled) with their blankets, and the ten sleeping heads."""

from .common import *  # noqa: F401,F403
from .characters import CHARS, Body, draw_head

MATS = {"green": "#5ecb5e", "red": "#ff6b6b", "purple": "#a46bd8"}
# hair colours of the five babies of each kind, in the order of their numbers
BOY_HAIR = ["#c9873e", "#2b1d16", "#e0782a", "#f2d16b", "#6b3b1f"]
GIRL_HAIR = ["#5a3a22", "#e0782a", "#1e1e1e", "#f2d16b", "#a0522d"]


def make_beds():
    for colour, fill in MATS.items():
        s = Svg(300, 80, 4)
        s.rect(4, 10, 292, 62, fill, rx=14)
        for x in range(40, 280, 40):
            s.line(x, 16, x, 66, WHITE, 4, opacity=0.6)
        put("mat_" + colour, s, note="a sleeping mat rolled out flat")
        s = Svg(130, 80, 4)
        s.rect(10, 12, 110, 58, fill, rx=28)
        s.circle(104, 41, 26, fill)
        s.circle(104, 41, 14, WHITE, opacity=0.5)
        s.circle(104, 41, 6, fill, None)
        put("mat_roll_" + colour, s, note="a sleeping mat rolled up")
    s = Svg(230, 80, 4)
    s.rect(4, 4, 222, 72, "#ffd23f", rx=18)
    for x in (50, 115, 180):
        s.circle(x, 40, 9, "#ff8fa3", None)
    put("mat_blanket", s, note="covers a sleeper on a mat")
    for kind, hairs in (("baby_boy", BOY_HAIR), ("baby_girl", GIRL_HAIR)):
        for i, hair in enumerate(hairs, 1):
            p = dict(CHARS[kind])
            p["hair"] = hair
            b = Body(p)
            size = int(b.hr * 2 + 40)
            s = Svg(size, size, b.sw)
            draw_head(s, b, size / 2.0, size / 2.0 + 6, eyes="closed", mouth=None)
            s.path("M %d,12 L %d,12 L %d,26 L %d,26" % (size - 30, size - 16, size - 30,
                                                        size - 16), None, "#3d8ff0", 3)
            put("sleep_head_%s%d" % (kind.replace("_", ""), i), s,
                note="the sleeping head of %s%d" % (kind, i))
