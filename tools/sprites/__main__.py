"""Draws every sprite and writes data/sprites/ with its catalogue."""

import json
import os
import sys

from .common import OUT_DIR, SPRITES
# one module a line, so that places added side by side merge cleanly
from . import characters
from . import dresses
from . import wearables
from . import food
from . import hotel
from . import ui
from . import rewards
from . import generic
from . import washroom
from . import kitchen
from . import beach
from . import beds
from . import props
from . import cafeteria
from . import eating_table
from . import dino_park
from . import egypt
from . import play
from . import underwater
from . import forest
from . import rooftop

# Each entry draws one group of sprites; a new place adds its module here.
MAKERS = [
    characters.make_characters,
    dresses.make_dresses,
    wearables.make_glasses,
    wearables.make_hats,
    food.make_food,
    hotel.make_hotel,
    ui.make_ui,
    rewards.make_rewards,
    generic.make_particles,
    generic.make_generic,
    washroom.make_washroom,
    kitchen.make_kitchen,
    beach.make_beach,
    beds.make_beds,
    props.make_props,
    cafeteria.make_cafeteria,
    eating_table.make_eating_table,
    dino_park.make_dino_park,
    egypt.make_egypt,
    play.make_play,
    underwater.make_underwater,
    forest.make_forest,
    rooftop.make_rooftop,
]

LAYERING = (
    "Character overlays are placed at the figure's anchors (offsets in pixels from the "
    "figure's centre, x right, y up). Suggested order, back to front: figure, arm, dress, "
    "eyes_closed, lips, glasses, hat, held item (at 'hand' with arm_hold)."
)


def main():
    for make in MAKERS:
        make()

    os.makedirs(OUT_DIR, exist_ok=True)
    wanted = set()
    catalogue = {}
    for name in sorted(SPRITES):
        svg, pivot, extra = SPRITES[name]
        fname = name + ".svg"
        wanted.add(fname)
        with open(os.path.join(OUT_DIR, fname), "w", newline="\n") as f:
            f.write(svg.text())
        entry = {"file": fname, "width": svg.w, "height": svg.h, "pivot": list(pivot)}
        for k, v in extra.items():
            if v is not None:
                entry[k] = v
        catalogue[name] = entry
    # drop sprites that an earlier run wrote and this one no longer draws
    for fname in os.listdir(OUT_DIR):
        if fname.endswith(".svg") and fname not in wanted:
            os.remove(os.path.join(OUT_DIR, fname))
    doc = {
        "format": 1,
        "about": "Placeholder sprites written by tools/make_sprites.py. width and height are "
                 "the native size in pixels; pivot is a fraction of the size from the "
                 "bottom-left (0.5, 0.5 is the centre).",
        "layering": LAYERING,
        "sprites": catalogue,
    }
    with open(os.path.join(OUT_DIR, "catalogue.json"), "w", newline="\n") as f:
        json.dump(doc, f, indent=1, sort_keys=False)
        f.write("\n")
    print("wrote %d sprites to %s" % (len(catalogue), os.path.relpath(OUT_DIR, os.getcwd())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
