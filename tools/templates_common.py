"""Pieces shared by the template generators (tools/make_game_templates.py and
tools/make_wearables.py): where things are, sprite sizes, the draggable item, and writing.

Templates are laid out in pixels; sizes come from data/sprites/catalogue.json, so they
follow the placeholder art when it is regenerated.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = json.load(open(os.path.join(ROOT, "data", "sprites", "catalogue.json")))["sprites"]
OUT = os.path.join(ROOT, "data", "templates")
ANIM = os.path.join(ROOT, "data", "animations")


def layer_note(tool):
    """The note every template carries about its pixel layout and the tool that wrote it."""
    return ("Laid out in pixels: instance it under a place layer scaled 0.01 (100 pixels a "
            "world unit). Written by %s." % tool)


def size(sprite):
    s = SPRITES[sprite]
    return [s["width"], s["height"]]


# The smallest touch area of anything a child picks up or taps: 0.6 x 0.6 world units.
MIN_TOUCH = 60


def pickable(name, tag, sprite, note, extra_components=()):
    """A draggable item: its picture, a body that does not turn and a box the size of it,
    grown to the smallest touch area where the picture is smaller; a grown box keeps its
    lower edge at the picture's, so the item still rests where it is drawn."""
    w, h = size(sprite)
    box = {"type": "BoxCollider2D", "size": [max(w, MIN_TOUCH), max(h, MIN_TOUCH)]}
    if h < MIN_TOUCH:
        box["offset"] = [0, (MIN_TOUCH - h) / 2]
    return {"//": note, "name": name, "tag": tag, "size": [w, h],
            "components": [{"type": "Image", "sprite": sprite},
                           {"type": "Rigidbody2D", "freezeRotation": True},
                           box] + list(extra_components)}


def write_json(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def write(name, obj):
    """Writes data/templates/NAME.json."""
    write_json(os.path.join(OUT, name + ".json"), obj)
