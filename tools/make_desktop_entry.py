#!/usr/bin/env python3
"""Writes the installed game's desktop entry and icon into desktop/ (freedesktop conventions),
drawn with the placeholder art of tools/sprites/."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sprites.common import INK, ROOT, WALL, WOOD_DARK, Svg  # noqa: E402
from sprites.characters import CHARS, Body, draw_head  # noqa: E402

OUT_DIR = os.path.join(ROOT, "desktop")
SKY = "#8fd3ff"
GRASS = "#7ccf6a"
ROOF = "#e5533d"

ENTRY = """[Desktop Entry]
Type=Application
Name=Town
GenericName=Pretend-play town
Comment=Take little people through a town: sit them down, feed and dress them
Exec=town
Icon=town
Terminal=false
Categories=Game;KidsGame;
Keywords=town;children;pretend;play;
"""


def icon():
    s = Svg(256, 256, 6)
    s.rect(8, 8, 240, 240, SKY, rx=44)
    s.path("M 8,190 L 248,190 L 248,204 Q 248,248 204,248 L 52,248 Q 8,248 8,204 Z", GRASS)
    # the house
    s.rect(40, 110, 120, 96, WALL)
    s.polygon([(28, 116), (100, 52), (172, 116)], ROOF)
    s.rect(86, 150, 30, 56, WOOD_DARK, rx=4)
    s.rect(52, 130, 26, 24, "#ffffff", rx=3)
    # a child waving beside it, the girl's own face
    b = Body(CHARS["girl"])
    s.begin(transform="translate(190 150) scale(1.35)")
    draw_head(s, b, 0, 0)
    s.end()
    s.rect(172, 186, 36, 40, CHARS["girl"]["top"], rx=10, stroke=INK)
    return s.text()


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, "town.svg"), "w", newline="\n") as f:
        f.write(icon())
    with open(os.path.join(OUT_DIR, "town.desktop"), "w", newline="\n") as f:
        f.write(ENTRY)
    return 0


if __name__ == "__main__":
    sys.exit(main())
