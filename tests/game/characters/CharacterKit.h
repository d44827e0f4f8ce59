// Characters built by code the way their templates build them: a rect with a body and a box
// collider, the standing figure as child 0 and the sitting figure as child 1, each with its
// own collider and images, and every held-item sprite distinct so a wrong index shows.
#pragma once

#include <string>
#include <vector>

#include "characters/PlayerController.h"
#include "characters/PlayerSittingController.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"

namespace town::gametest {

// Distinct sprites from the catalogue, for lists indexed by the item tables.
inline std::vector<Sprite> DistinctSprites(int count) {
    // Order matters here: an entry's position is the index a test will see. There are 35 names and
    // the loop does not check count against them, so count may not go past 35. Zero or less gives
    // an empty list.
    static const char* names[] = {"apple",
                                  "banana",
                                  "bread",
                                  "cake",
                                  "cookie",
                                  "ice_cream",
                                  "pizza_slice",
                                  "sandwich",
                                  "coffee_cup_full",
                                  "coffee_cup_empty",
                                  "milk_glass_full",
                                  "milk_glass_half",
                                  "milk_glass_empty",
                                  "water_glass_full",
                                  "water_glass_half",
                                  "water_glass_empty",
                                  "toy_bear",
                                  "toy_duck",
                                  "toy_horse",
                                  "toy_robot",
                                  "tissue",
                                  "tissue_box",
                                  "jug",
                                  "Glasses1",
                                  "Glasses2",
                                  "Glasses3",
                                  "Glasses4",
                                  "Glasses5",
                                  "Glasses6",
                                  "Hat1",
                                  "Hat2",
                                  "Hat3",
                                  "Hat4",
                                  "lock",
                                  "star_filled"};
    std::vector<Sprite> out;
    // Lists of different lengths share their start: entry 2 is "bread" in both the 28 held items
    // and the 8 glasses of a stander, so sprites are distinct within a list but not between two
    // lists.
    for (int i = 0; i < count; ++i) out.push_back(Assets::FindSprite(names[i]));
    return out;
}

// Adds the image on a child object of its own. The enabled argument sets the image's flag only;
// the child object itself stays active, which matters for pickers, where the two are switched
// separately.
inline Image* AddImage(GameObject* parent, const char* name, const char* sprite = nullptr,
                       bool enabled = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.isRect = true;
    auto* image = o->AddComponent<Image>();
    if (sprite) image->sprite = Assets::FindSprite(sprite);
    image->SetEnabled(enabled);
    return image;
}

// Plain pointers into the tree below one figure, gathered so the Make functions can wire a
// controller without looking children up by name.
struct Figure {
    GameObject* object;
    Image* eyes;
    Image* picker;
    Image* lips;
    Image* glasses;
};

// The braced list runs left to right, so the children come out as Eyes, Lips, Glasses and then
// Picker. The picker slot starts as nullptr and is filled just after.
inline Figure AddFigure(GameObject* character, const char* name, Vec2 size, bool pickerActive) {
    GameObject* f = GameObject::Create(name, character);
    f->transform.isRect = true;
    f->transform.sizeDelta = size;
    f->AddComponent<BoxCollider2D>()->size = size;
    Figure out{f, AddImage(f, "Eyes", "char_boy_eyes_closed", false), nullptr,
               AddImage(f, "Lips", "char_boy_lips"), AddImage(f, "Glasses", nullptr, false)};
    // A picker starts hidden in one of two ways. With pickerActive true the object is active and
    // its image disabled; with false the image is enabled but the object is inactive. The
    // controller under test must flip the matching switch to show an item.
    out.picker = AddImage(f, "Picker", nullptr, pickerActive ? false : true);
    out.picker->gameObject()->SetActive(pickerActive);
    return out;
}

// Leaves the root without children, so the caller must add the standing figure first and the
// sitting figure second to get child 0 and child 1.
inline GameObject* CharacterRoot(const char* name, Vec2 at, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->tag = "Player";
    o->transform.isRect = true;
    o->transform.sizeDelta = {1, 2};
    o->transform.SetPosition(at);
    // Without gravity the character stays where a test put it, so touches at a fixed point keep
    // working however many frames pass.
    o->AddComponent<Rigidbody2D>()->gravityScale = 0;
    o->AddComponent<BoxCollider2D>()->size = {1, 2};
    o->AddComponent<Animator>();
    return o;
}

// A sitting-type character out in the room (inPanel false).
inline PlayerSittingController* MakeSitter(const char* name, Vec2 at, GameObject* parent) {
    GameObject* o = CharacterRoot(name, at, parent);
    Figure stand = AddFigure(o, "Stand", {1, 2}, false);
    Figure sit = AddFigure(o, "Sit", {1, 1.6f}, false);
    // Only the standing figure shows at first. Its sibling keeps its place as child 1 while
    // inactive.
    sit.object->SetActive(false);
    auto* p = o->AddComponent<PlayerSittingController>();
    p->Eyes = stand.eyes;
    p->SittingEyes = sit.eyes;
    p->StandPicker = stand.picker;
    p->SitPicker = sit.picker;
    // The arms are added under the standing figure, not the root, so the root's child order is
    // untouched. The lowered arm starts enabled and the holding arm disabled.
    p->NormalPos = AddImage(stand.object, "ArmDown", "char_boy_arm_down");
    p->PickingPos = AddImage(stand.object, "ArmHold", "char_boy_arm_hold", false);
    p->PickAbleItems = DistinctSprites(33);
    return p;
}

// A standing-type character out in the room (inPanel false), with one glasses spot.
inline PlayerController* MakeStander(const char* name, Vec2 at, GameObject* parent,
                                     GameObject* glassesSpot) {
    GameObject* o = CharacterRoot(name, at, parent);
    // Both pickers are active objects with disabled images here, the reverse of the sitter, so a
    // held item shows once the image is enabled.
    Figure stand = AddFigure(o, "Stand", {1, 2}, true);
    Figure sit = AddFigure(o, "Sit", {1, 1.6f}, true);
    sit.object->SetActive(false);
    auto* p = o->AddComponent<PlayerController>();
    p->inPanel = false;
    p->Eyes = stand.eyes;
    p->SittingEyes = sit.eyes;
    p->StandPicker = stand.picker;
    p->SitPicker = sit.picker;
    p->StandLips = stand.lips;
    p->SitLips = sit.lips;
    p->GlassesStand = stand.glasses;
    p->GlassesSit = sit.glasses;
    p->NormalPos = AddImage(stand.object, "ArmDown", "char_boy_arm_down");
    p->PickingPos = AddImage(stand.object, "ArmHold", "char_boy_arm_hold", false);
    // The highest index the item tests expect is 27, so 28 entries just cover it. The 8 glasses
    // likewise cover indexes 0 to 7.
    p->PickAbleItems = DistinctSprites(28);
    p->Glasses = DistinctSprites(8);
    // With a single spot, any valid index into the list is 0, which makes the place the glasses go
    // to predictable.
    p->GlassesPositions = {glassesSpot};
    p->Normal = Assets::FindSprite("char_boy_lips_closed");
    p->Eating = Assets::FindSprite("char_boy_lips");
    return p;
}

// A trigger zone with a tag, such as a seat, a panel group's area or a bed.
inline GameObject* Zone(const char* name, const char* tag, Vec2 at, GameObject* parent,
                        Vec2 size = {1, 1}) {
    GameObject* o = GameObject::Create(name, parent);
    o->tag = tag;
    o->transform.SetPosition(at);
    // A zone gets no body of its own; a test that needs one adds it.
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

}  // namespace town::gametest
