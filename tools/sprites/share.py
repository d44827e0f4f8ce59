"""The screenshot share button and the cross-promotion window on the menu."""

from .common import *  # noqa: F401,F403
from .ui import round_button


def make_share():
    # A camera: the picture of the place is what gets shared.
    s = round_button("#ff6f91")
    s.rect(26, 40, 68, 46, WHITE, rx=8)
    s.rect(44, 30, 30, 14, WHITE, rx=4)
    s.circle(60, 63, 15, "#ff6f91")
    s.circle(60, 63, 8, WHITE, None)
    s.circle(84, 48, 3, "#ff6f91", None)
    put("btn_share", s, note="the share button of the play places: a camera")
    # A picture frame with a little star for "new"; the app's picture shows through it.
    s = Svg(290, 290, 0)
    s.rect(8, 8, 274, 274, None, rx=30, stroke="#ff9f43", sw=16)
    s.polygon(star_points(258, 32, 28, 13), "#ffd23f")
    put("promo_frame", s, note="lies over the promoted app's picture; clear inside")
    s = Svg(200, 200, 0)
    s.rect(0, 0, 200, 200, "#d9e8f5", rx=24, stroke=None)
    s.polygon([(40, 150), (90, 80), (130, 130), (150, 105), (170, 150)], "#9bb7d1", stroke=None)
    s.circle(140, 60, 18, "#ffd23f", None)
    put("promo_placeholder", s, note="the promotion window's picture until an app's arrives")
