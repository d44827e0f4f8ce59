#!/usr/bin/env python3
"""Writes the character, panel, seat, item and food templates of data/templates/.

The templates are laid out in pixels: a place puts them under a layer scaled 0.01 (100
pixels a world unit), because the character panel's rows and the seats' offsets are given
in pixels. Figures, overlays and anchors come from data/sprites/catalogue.json, so the
templates follow the placeholder art when it is regenerated.

    tools/make_game_templates.py            (run from the repository root)
"""
from templates_common import SPRITES, layer_note, pickable as item, size, write

LAYER_NOTE = layer_note("tools/make_game_templates.py")


def image(name, sprite, position=(0, 0), enabled=True, active=True, extra=None, scale=None):
    o = {"name": name, "position": list(position)}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    comp = {"type": "Image", "raycastTarget": False}
    if sprite:
        comp["sprite"] = sprite
        o["size"] = size(sprite)
    else:
        o["size"] = [1, 1]
    if not enabled:
        comp["enabled"] = False
    if extra:
        comp.update(extra)
    o["components"] = [comp]
    return o


def figure(who, pose, sitting_type, active, dress=None):
    """Child 0 (pose "stand") or child 1 (pose "sit") of a character."""
    sprite = "char_%s_%s" % (who, pose)
    a = SPRITES[sprite]["anchors"]
    w, h = size(sprite)
    children = []
    # The arm pair switches on the standing figure only; the sitting figure keeps its arm down.
    children.append(image("Arm", "char_%s_arm_down" % who, a["arm"]))
    if pose == "stand":
        children.append(image("ArmHold", "char_%s_arm_hold" % who, a["arm"], enabled=False))
    children.append(image("Eyes", "char_%s_eyes_closed" % who, a["eyes"], enabled=False))
    # An idle face shows the closed mouth; it opens only while eating.
    children.append(image("Lips", "char_%s_lips_closed" % who, a["lips"]))
    glasses = image("Glasses", None, a["glasses"], enabled=False)
    glasses["size"] = size("Glasses1")
    if sitting_type:
        # The face sizes worn glasses and hats to their sprites (world units): scale 100
        # undoes the place layer's 0.01, as for the held item.
        glasses["scale"] = 100
        glasses["size"] = [v / 100 for v in size("Glasses1")]
    children.append(glasses)
    if sitting_type:
        hat = image("Hat", None, a["hat"], enabled=False, scale=100)
        hat["size"] = [v / 100 for v in size("Hat1")]
        children.append(hat)
    if dress:
        # The dress goes under the arms. The standing dress keeps its size (pixels); the
        # sitting one is sized to its sprite at run time, so it is in world units.
        if pose == "stand":
            children.insert(0, image("Dress", dress, a["dress"]))
        else:
            sit = image("Dress", dress + "_sit", a["dress"], scale=100)
            sit["size"] = [v / 100 for v in size(dress + "_sit")]
            children.insert(0, sit)
    # The held item is sized to its sprite at run time (world units): scale 100 undoes the
    # place layer's 0.01 for it. The sitting type shows it by activating the object, the
    # standing type by enabling the image.
    if sitting_type:
        picker = image("Picker", None, a["hand"], active=False, scale=100)
    else:
        picker = image("Picker", None, a["hand"], enabled=False, scale=100)
    picker["size"] = [0, 0]
    children.append(picker)
    o = {"name": "Stand" if pose == "stand" else "Sit", "size": [w, h],
         "components": [{"type": "Image", "sprite": sprite},
                        {"type": "BoxCollider2D", "isTrigger": sitting_type,
                         "size": [round(w * 0.8), h]}],
         "children": children}
    if not active:
        o["active"] = False
    return o


# Held-item sprites by the characters' item tables (placeholders where no art exists yet).
SIT_ITEMS = ["cake", "milk_glass_full", "milk_glass_half", "water_glass_half",
             "water_glass_full", "jug", "star_filled", "box_red", "cookie", "bread", "box_green",
             "panel_small", "panel_small", "panel_small", "panel_small", "panel_small",
             "panel_small", None, None, None, "tick", "tick", "tick", "tick", "tick", None, None,
             None, None, None, None, "box_blue", "box_red"]
STAND_ITEMS = ["star_filled", "star_empty", "badge_circle", None, "gift_closed", "gift_open",
               "box_red", "jug", "jug", "coffee_cup_full", "coffee_cup_empty", "cookie", "bread",
               "cookie", "bread", "water_glass_half", "water_glass_half", "water_glass_full",
               "jug", "milk_glass_half", "milk_glass_full", "water_glass_empty",
               "water_glass_empty", "water_glass_full", "water_glass_full", "box_green",
               "box_blue", "gift_closed"]
GLASSES = ["Glasses1", "Glasses2", "Glasses3", "Glasses4", "Glasses5", "Glasses6", "Glasses1",
           "Glasses2"]
assert len(SIT_ITEMS) == 33 and len(STAND_ITEMS) == 28


def character(name, who, sitting_type, note):
    w, h = size("char_%s_stand" % who)
    # Panel characters start as triggers (they rest in the panel without pushing); standing
    # figures start in a room, solid, so resting on a floor is not a trigger contact.
    comps = [{"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
             {"type": "BoxCollider2D", "isTrigger": sitting_type, "size": [round(w * 0.8), h]},
             {"type": "Animator", "controller": {"states": [{"name": "Idle"}]}}]
    dress = DRESSES.get(name)
    children = [figure(who, "stand", sitting_type, True, dress),
                figure(who, "sit", sitting_type, False, dress)]
    tag = "Player"
    if sitting_type:
        comps.append({"type": "PlayerSittingController",
                      "Eyes": "Stand/Eyes", "SittingEyes": "Sit/Eyes",
                      "PickAbleItems": SIT_ITEMS,
                      "SitPicker": "Sit/Picker", "StandPicker": "Stand/Picker",
                      "NormalPos": "Stand/Arm", "PickingPos": "Stand/ArmHold"})
        children.append(face(who, w, h))
    else:
        # Put-on glasses go back to this spot beside the character unless the place gives
        # its own spots.
        children.append({"name": "GlassesSpot", "position": [w, h / 2]})
        comps.append({"type": "PlayerController",
                      "Eyes": "Stand/Eyes", "SittingEyes": "Sit/Eyes",
                      "Glasses": GLASSES,
                      "GlassesSit": "Sit/Glasses", "GlassesStand": "Stand/Glasses",
                      "GlassesPositions": ["GlassesSpot"],
                      "PickAbleItems": STAND_ITEMS,
                      "SitPicker": "Sit/Picker", "StandPicker": "Stand/Picker",
                      "NormalPos": "Stand/Arm", "PickingPos": "Stand/ArmHold",
                      "StandLips": "Stand/Lips", "SitLips": "Sit/Lips",
                      "Normal": "char_%s_lips_closed" % who, "Eating": "char_%s_lips" % who})
    if dress:
        tag = "Boy" if name == "Boy" else "Girl"
        comps.append(dresser(tag))
    return {"//": note + " " + LAYER_NOTE, "name": name, "tag": tag, "size": [w, h],
            "components": comps, "children": children}


# The dress a character that changes clothes starts in (the sprite named after its dress).
DRESSES = {"Boy": "Dress1", "Girl": "Dress5"}
# Standing dresses by stand index and sitting dresses by sit index, as the dress tables
# of the boy ("Dress1" to "Dress4") and the girl ("Dress5" to "Dress11") point into them.
BOY_STAND = ["Dress1", "Dress1", "Dress2", "Dress3", "Dress4"]
BOY_SIT = ["Dress1_sit", "Dress2_sit", "Dress3_sit", "Dress4_sit"]
GIRL_STAND = [None] * 6 + ["Dress9", "Dress8", "Dress7", "Dress6", "Dress5", None, "Dress11",
                           "Dress10"]
GIRL_SIT = [None, None, "Dress10_sit", "Dress11_sit", "Dress8_sit", "Dress9_sit", "Dress6_sit",
            "Dress7_sit", "Dress5_sit"]


def dresser(tag):
    boy = tag == "Boy"
    return {"type": "PlayerDressController", "standDress": "Stand/Dress",
            "SitDress": "Sit/Dress", "dressCollection": BOY_STAND if boy else GIRL_STAND,
            "sitDressCollection": BOY_SIT if boy else GIRL_SIT,
            "foldingDressTemplates": [{"template": "Dress%d" % k} for k in range(1, 12)]}


def face(who, w, h):
    """The face of a sitting-type character: a trigger over the heads of both figures."""
    stand = SPRITES["char_%s_stand" % who]["anchors"]
    sit = SPRITES["char_%s_sit" % who]["anchors"]
    top = max(stand["glasses"][1], sit["glasses"][1]) + 30
    bottom = min(stand["lips"][1], sit["lips"][1]) - 20
    return {"name": "Face", "tag": "Face", "position": [0, (top + bottom) / 2],
            "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [90, top - bottom]},
                {"type": "PlayerEatingController",
                 "Normal": "char_%s_lips_closed" % who, "Eating": "char_%s_lips" % who,
                 "StandLips": "Stand/Lips", "SitLips": "Sit/Lips",
                 "GlassesSit": "Sit/Glasses", "GlassesStand": "Stand/Glasses",
                 "Glasses": ["Glasses%d" % k for k in (4, 3, 2, 1, 5, 6)],
                 "GlassesPositions": ["Face/Spot"],
                 "hatSit": "Sit/Hat", "hatStand": "Stand/Hat",
                 "hats": ["Hat%d" % k for k in (4, 3, 2, 1)],
                 "hatPositions": ["Face/Spot"]}],
            # Put-on glasses and hats are sent to this spot beside the character unless
            # the place gives its own spots.
            "children": [{"name": "Spot", "position": [w, 0]}]}


SITTING = [("BabyBoy", "baby_boy"), ("BabyGirl", "baby_girl"), ("Boy", "boy"), ("Girl", "girl"),
           ("Mother", "mother"), ("Father", "father"), ("Grandma", "grandma"),
           ("Grandpa", "grandpa")]
STANDING = [("EntryWomen", "mother", "The entrance figure: never takes items."),
            ("StandingBoy", "boy", "A standing figure of a room."),
            ("StandingGrandpa", "grandpa", "A standing figure of a room.")]

# The character panel: three groups side by side in a horizontally scrolling view. Each
# group's first child is its drop area (tagged "CharacterPanel"); characters come after it,
# so a press on a character finds the character before the area.
GROUP_WIDTH = 960
PANEL_HEIGHT = 480
# The ground under the panel: its top 110 pixels up from the panel's lower edge, at the
# bottom of the screen where a place puts the panel's lower part below it; thick, so that
# whatever is let go low down is pushed up onto it.
GROUND_TOP = -PANEL_HEIGHT / 2 + 110
GROUND_HEIGHT = 200
GROUPS = [("Baby", [("BabyBoy1", "BabyBoy", -200), ("BabyGirl1", "BabyGirl", 150)]),
          ("Adults", [("Boy1", "Boy", -200), ("Girl1", "Girl", 150)]),
          ("Parents", [("Mother", "Mother", -330), ("Father", "Father", -110),
                       ("Grandma", "Grandma", 110), ("Grandpa", "Grandpa", 330)])]


def panel():
    groups = []
    for i, (group, members) in enumerate(GROUPS):
        children = [{"name": "Area", "tag": "CharacterPanel", "size": [GROUP_WIDTH, PANEL_HEIGHT],
                     "components": [{"type": "BoxCollider2D", "isTrigger": True,
                                     "size": [GROUP_WIDTH, PANEL_HEIGHT]}]}]
        for name, tmpl, x in members:
            children.append({"template": tmpl, "name": name, "position": [x, 90],
                             "overrides": {".": {"PlayerSittingController": {"inPanel": True}}}})
        groups.append({"name": group, "position": [(i - 1) * GROUP_WIDTH, 0],
                       "size": [GROUP_WIDTH, PANEL_HEIGHT], "children": children})
    content_w = GROUP_WIDTH * len(GROUPS)
    return {"//": "The character panel: the groups \"Baby\", \"Adults\" and \"Parents\" side by "
                  "side in a horizontally scrolling view; a character carried back into a "
                  "group's area lands in that group's row. " + LAYER_NOTE,
            "name": "CharacterPanel", "size": [1920, PANEL_HEIGHT],
            "components": [{"type": "Image", "sprite": "character_panel_bg"},
                           {"type": "ScrollRect", "horizontal": True, "vertical": False,
                            "content": "Content"}],
            "children": [{"name": "Content", "size": [content_w, PANEL_HEIGHT],
                          "position": [(content_w - 1920) / 2, 0], "children": groups},
                         # Whatever is let go over the panel lands on this ground, which
                         # stays put while the panel scrolls.
                         {"name": "Ground", "tag": "surface",
                          "position": [0, GROUND_TOP - GROUND_HEIGHT / 2],
                          "size": [1920, GROUND_HEIGHT],
                          "components": [{"type": "BoxCollider2D",
                                          "size": [1920, GROUND_HEIGHT]}]}]}


def seat(name, sprite, trigger, note, offset=(0, 0)):
    return {"//": note + " " + LAYER_NOTE, "name": name, "tag": "Chair", "size": size(sprite),
            "components": [{"type": "Image", "sprite": sprite},
                           {"type": "BoxCollider2D", "isTrigger": True, "size": trigger,
                            "offset": list(offset)}]}


def seats():
    out = {
        "Chair": seat("Chair", "chair_wood", [130, 140], "A wooden chair; a character dropped "
                      "on it sits at its position."),
        "Stool": seat("Stool", "chair_stool", [120, 110], "A stool."),
        "ArmChair": seat("ArmChair", "chair_arm", [160, 140], "An armchair."),
        "Sofa": seat("Sofa", "sofa", [260, 140], "A sofa."),
        "KingChair": seat("KingChair", "king_chair", [180, 200], "The regal chair: every "
                          "character that sits on it reports 50 to the achievement \"king\"."),
    }
    # The swing hangs from its object's origin; the seat is 285 pixels below it.
    sw, sh = size("swing")
    out["Swing"] = {
        "//": "A swing, named \"Swing1\" so a character on it rides 285 pixels below the "
              "hanging point (name an instance \"Swing2\" for a second one). " + LAYER_NOTE,
        "name": "Swing1", "tag": "Chair",
        "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [170, 120],
                        "offset": [0, -285]}],
        "children": [image("Picture", "swing", (0, -sh / 2))]}
    tw, th = size("tub")
    out["Tub"] = {
        "//": "The day-care tub: its seat \"TubCollider_DayCare\" puts a character under "
              "\"TubPlayerPosition-Mask\", 108 pixels below the mask. " + LAYER_NOTE,
        "name": "Tub", "size": [tw, th],
        "components": [{"type": "Image", "sprite": "tub"}],
        "children": [{"name": "TubPlayerPosition-Mask", "position": [0, 150], "size": [tw, 300]},
                     {"name": "TubCollider_DayCare", "tag": "Chair", "size": [tw - 60, th],
                      "components": [{"type": "BoxCollider2D", "isTrigger": True,
                                      "size": [tw - 60, th]}]}]}
    rw, rh = size("water_ring")
    out["WaterRing"] = {
        "//": "A swim ring: a character that lands on it rides along with it. " + LAYER_NOTE,
        "name": "WaterRing", "tag": "WaterItems", "size": [rw, rh],
        "components": [{"type": "Image", "sprite": "water_ring"},
                       {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                       {"type": "BoxCollider2D", "size": [rw, 60], "offset": [0, 20]}]}
    return out


def pickable(name, tag, sprite, note, extra_components=()):
    return item(name, tag, sprite, note + " " + LAYER_NOTE, extra_components)


def items():
    out = {}
    for name, sprite in [("Milk", "milk_glass_full"), ("CupCake", "cake"),
                         ("ChipsPacket", "cookie"), ("CokeBottle", "jug"), ("Token", "star_filled"),
                         ("CoffeeCup", "coffee_cup_full"), ("WaterBottel", "water_glass_full"),
                         ("Can2", "water_glass_empty")]:
        out[name] = pickable(name, "PickAbleItems", sprite,
                             "A small item a character takes into its hand, by its name.")
    for k in (1, 2, 3):
        out["GLasses%d" % k] = pickable("GLasses%d" % k, "Glasses", "Glasses%d" % k,
                                        "A pair of glasses a standing character puts on.")
    return out


def food(name, tag, frames):
    """Food whose bite animation is the state named after its tag."""
    bites = len(frames)
    step = 0.9 / bites
    clip = {"length": 0.9, "tracks": [{"property": "sprite", "component": "Image",
                                       "keys": [[round(i * step, 3), f]
                                                for i, f in enumerate(frames)]}]}
    controller = {"states": [{"name": "Idle"}, {"name": tag, "clip": clip}]}
    return pickable(name, tag, frames[0],
                    "Food eaten while held against a standing character's mouth.",
                    [{"type": "Animator", "controller": controller}])


def foods():
    return {
        "Cookie": food("Cookie", "Eatable3Parts", ["cookie", "cookie_bite1", "cookie_bite2"]),
        "Apple": food("Apple", "Eatable3Parts", ["apple", "apple_bite1", "apple_bite2"]),
        "Sandwich": food("Sandwich", "Eatable3Parts",
                         ["sandwich", "sandwich_bite1", "sandwich_bite2"]),
        "PizzaSlice": food("PizzaSlice", "Eatable2Parts", ["pizza_slice", "pizza_slice_bite2"]),
    }


def main():
    for name, who in SITTING:
        write(name, character(name, who, True, "A sitting-type character of the panel."))
    for name, who, note in STANDING:
        write(name, character(name, who, False, note))
    write("CharacterPanel", panel())
    for group in (seats(), items(), foods()):
        for name, obj in group.items():
            write(name, obj)


if __name__ == "__main__":
    main()
