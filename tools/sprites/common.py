"""Shared pieces of the placeholder art: the SVG builder, shape helpers and the sprite registry."""

import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT_DIR = os.path.join(ROOT, "data", "sprites")

INK = "#2d2d3a"  # the outline colour of every shape
WHITE = "#ffffff"

# Palette shared by the rooms and the interface
WOOD = "#c68642"
WOOD_DARK = "#8d5a2b"
WALL = "#fbe3b6"
TILE = "#e9f6ff"
METAL = "#b8c4d0"
WATER = "#5bc0ff"


def num(v):
    """Compact number text: one decimal at most, no trailing zeros."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


class Svg:
    """A tiny SVG writer limited to what nanosvg renders."""

    def __init__(self, w, h, sw=3):
        self.w = int(w)
        self.h = int(h)
        self.sw = sw  # default outline width
        self.parts = []

    def _emit(self, tag, attrs):
        items = []
        for k, v in attrs.items():
            if v is None:
                continue
            key = k.rstrip("_").replace("_", "-")
            if isinstance(v, float) or isinstance(v, int):
                v = num(v)
            items.append('%s="%s"' % (key, v))
        self.parts.append("<%s %s/>" % (tag, " ".join(items)))

    def _paint(self, fill, stroke, sw, opacity, extra):
        a = {"fill": fill if fill else "none"}
        if stroke:
            a["stroke"] = stroke
            a["stroke_width"] = self.sw if sw is None else sw
            a["stroke_linejoin"] = "round"
            a["stroke_linecap"] = "round"
        if opacity is not None and opacity < 1:
            a["opacity"] = opacity
        a.update(extra)
        return a

    def rect(self, x, y, w, h, fill, rx=None, stroke=INK, sw=None, opacity=None, **kw):
        a = {"x": x, "y": y, "width": w, "height": h}
        if rx:
            a["rx"] = rx
        a.update(self._paint(fill, stroke, sw, opacity, kw))
        self._emit("rect", a)

    def circle(self, cx, cy, r, fill, stroke=INK, sw=None, opacity=None, **kw):
        a = {"cx": cx, "cy": cy, "r": r}
        a.update(self._paint(fill, stroke, sw, opacity, kw))
        self._emit("circle", a)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=None, opacity=None, **kw):
        a = {"cx": cx, "cy": cy, "rx": rx, "ry": ry}
        a.update(self._paint(fill, stroke, sw, opacity, kw))
        self._emit("ellipse", a)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=None, opacity=None):
        a = {"x1": x1, "y1": y1, "x2": x2, "y2": y2}
        a.update(self._paint(None, stroke, sw, opacity, {}))
        self._emit("line", a)

    def polyline(self, pts, stroke=INK, sw=None, opacity=None):
        a = {"points": pts_text(pts)}
        a.update(self._paint(None, stroke, sw, opacity, {}))
        self._emit("polyline", a)

    def polygon(self, pts, fill, stroke=INK, sw=None, opacity=None):
        a = {"points": pts_text(pts)}
        a.update(self._paint(fill, stroke, sw, opacity, {}))
        self._emit("polygon", a)

    def path(self, d, fill=None, stroke=INK, sw=None, opacity=None):
        a = {"d": d}
        a.update(self._paint(fill, stroke, sw, opacity, {}))
        self._emit("path", a)

    def limb(self, pts, width, fill, sw=None):
        """A round-ended thick stroke with an outline: the outline colour is
        drawn wider underneath, the fill colour on top."""
        sw = self.sw if sw is None else sw
        self.polyline(pts, INK, width + 2 * sw)
        self.polyline(pts, fill, width)

    def begin(self, transform=None, opacity=None):
        attrs = []
        if transform:
            attrs.append('transform="%s"' % transform)
        if opacity is not None:
            attrs.append('opacity="%s"' % num(opacity))
        self.parts.append("<g %s>" % " ".join(attrs) if attrs else "<g>")

    def end(self):
        self.parts.append("</g>")

    def text(self):
        head = (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)
        )
        return head + "\n" + "\n".join(self.parts) + "\n</svg>\n"


def pts_text(pts):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in pts)


def star_points(cx, cy, outer, inner, n=5, turn=-90.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle_points(cx, cy, rx, ry, n=48, start=0.0, end=360.0):
    pts = []
    for i in range(n + 1):
        a = math.radians(start + (end - start) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    return (
        "M {x},{b} C {l2},{m} {l},{t} {x0l},{t0} C {x0},{t1} {x},{t2} {x},{c} "
        "C {x},{t2} {x0r},{t1} {x0rr},{t0} C {r},{t} {r2},{m} {x},{b} Z"
    ).format(
        x=num(cx), b=num(cy + s * 0.95), l2=num(cx - s * 0.9), m=num(cy + s * 0.2),
        l=num(cx - s * 1.05), t=num(cy - s * 0.45), x0l=num(cx - s * 0.55),
        t0=num(cy - s * 0.75), x0=num(cx - s * 0.2), t1=num(cy - s * 0.95),
        t2=num(cy - s * 0.6), c=num(cy - s * 0.35), x0r=num(cx + s * 0.2),
        x0rr=num(cx + s * 0.55), r=num(cx + s * 1.05), r2=num(cx + s * 0.9),
    )


# ---------------------------------------------------------------------------
# Registry

SPRITES = {}


def put(name, svg, pivot=(0.5, 0.5), **extra):
    assert name not in SPRITES, "sprite drawn twice: " + name
    SPRITES[name] = (svg, pivot, extra)


def to_anchor(svg, x, y):
    """Image pixel (x right, y down from the top-left) -> offset from the
    sprite's centre with x right and y up, the way the scene places children."""
    return [round(x - svg.w / 2.0, 1), round(svg.h / 2.0 - y, 1)]
