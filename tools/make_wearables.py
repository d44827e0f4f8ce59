#!/usr/bin/env python3
"""Writes the templates of things a sitting-type character eats, drinks and wears.

Dress items "Dress1" to "Dress11" (tagged "BoyDress" for 1-4, "GirlDress" for 5-11) double
as the folded dresses a character drops when it changes: the dress controller copies them
and names each copy after the dress it stood for. Food tagged "CanEat" has a bite animation
whose last event hides the eaten food; it plays while its animator is enabled, which the
face does while the food is held against it. Laid out in pixels like the character
templates (see tools/make_game_templates.py).

    tools/make_wearables.py            (run from the repository root)
"""
import os

from templates_common import ANIM, layer_note, pickable, write, write_json

LAYER_NOTE = layer_note("tools/make_wearables.py")


def item(name, tag, sprite, note, extra=()):
    return pickable(name, tag, sprite, note + " " + LAYER_NOTE, extra)


def dresses():
    out = {}
    for k in range(1, 12):
        tag = "BoyDress" if k <= 4 else "GirlDress"
        out["Dress%d" % k] = item("Dress%d" % k, tag, "Dress%d_folded" % k,
                                  "A folded dress; let go on a %s, it is put on."
                                  % ("boy" if k <= 4 else "girl"),
                                  [{"type": "PlayerDress"}])
    return out


# Food of the face: name, sprite stem, bite stages after the whole food.
FOODS = [("Banana", "banana", []), ("Bread", "bread", []), ("Cake", "cake", []),
         ("Cookie2", "cookie", ["cookie_bite1", "cookie_bite2"]),
         ("Apple2", "apple", ["apple_bite1", "apple_bite2"]),
         ("IceCream", "ice_cream", []),
         ("Pizza", "pizza_slice", ["pizza_slice_bite1", "pizza_slice_bite2"]),
         ("Sandwich2", "sandwich", ["sandwich_bite1", "sandwich_bite2"])]
BITE = 0.6  # seconds a bite stage shows while the food is held to the face


def bite_clip(stem, stages):
    frames = [stem] + stages
    keys = [[round(i * BITE, 3), f] for i, f in enumerate(frames)]
    end = round(len(frames) * BITE, 3)
    # The food is gone after its last bite: the track hides the object and the event
    # takes the finger off it (the drop of an object no longer there does nothing).
    return {"length": end, "tracks": [
        {"property": "sprite", "component": "Image", "keys": keys},
        {"property": "active", "keys": [[0, True], [end, False]]}]}


def foods():
    out = {}
    for name, stem, stages in FOODS:
        clip_name = "bite_" + stem
        write_json(os.path.join(ANIM, clip_name + ".json"), bite_clip(stem, stages))
        controller = {"states": [{"name": "Bite", "clip": clip_name}]}
        out[name] = item(name, "CanEat", stem,
                         "Food eaten while held to a sitting character's face.",
                         [{"type": "Animator", "enabled": False, "controller": controller}])
    return out


def drinks():
    out = {}
    for name, sprite in [("MilkGlass", "milk_glass_full"), ("WaterGlass", "water_glass_full"),
                         ("CoffeeMug", "coffee_cup_full")]:
        out[name] = item(name, "Drink", sprite, "A drink held to a sitting character's face.")
    return out


def wearables():
    # Files "WearGlassesK" / "WearHatK": "GLassesK" (the standing character's glasses) would
    # differ from "GlassesK" only by case.
    out = {}
    for k in range(1, 7):
        out["WearGlasses%d" % k] = item("Glasses%d" % k, "Glasses", "Glasses%d" % k,
                                    "Glasses a sitting character puts on at its face.")
    for k in range(1, 5):
        out["WearHat%d" % k] = item("Hat%d" % k, "Hats", "Hat%d" % k,
                                "A hat a sitting character puts on at its face.")
    return out


def main():
    for group in (dresses(), foods(), drinks(), wearables()):
        for name, obj in group.items():
            write(name, obj)


if __name__ == "__main__":
    main()
