// A place for the drag and character tests: a camera at the origin, the sound service, the
// top layer, a scroll view, the bucket's sound and the drag controller, with builders of
// pickable objects and floors.
#pragma once

#include "dragging/DragAndDropTarvo.h"
#include "game/GameKit.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/ScrollRect.h"

namespace town::gametest {

// A place with a camera at the origin, the sound service, the top layer, a scroll view, the
// bucket's sound and the controller.
struct DragRig {
    World world;
    Finger finger{world};
    DragAndDropTarvo* drag = nullptr;
    GameObject* layer = nullptr;
    ScrollRect* scroll = nullptr;
    AudioSource* bucket = nullptr;

    DragRig() {
        LoadCatalogues();
        MakeCamera();
        MakeSoundService();
        layer = GameObject::Create("ItemParent");
        scroll = GameObject::Create("Panel")->AddComponent<ScrollRect>();
        bucket = GameObject::Create("BucketSound")->AddComponent<AudioSource>();
        bucket->playOnAwake = false;
        bucket->clip = Assets::FindClip("SandInBucket");
        drag = GameObject::Create("Drag")->AddComponent<DragAndDropTarvo>();
        drag->ItemParent = layer;
        drag->CurrentScroll = scroll;
        drag->bucketSound = bucket;
        world.Step(kFrame);
    }

    // A pickable object: a rect with a body that stays put until it is dragged.
    static GameObject* Pickable(const char* name, Vec2 at, Vec2 size = {1, 1},
                                const char* tag = "Untagged") {
        GameObject* room = GameObject::Find("Room");
        if (!room) room = GameObject::Create("Room");
        GameObject* o = GameObject::Create(name, room);
        o->tag = tag;
        o->transform.isRect = true;
        o->transform.sizeDelta = size;
        o->transform.SetPosition(at);
        o->AddComponent<Rigidbody2D>()->gravityScale = 0;
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    // Press on `from`, slide to `to` over `steps` frames, release there.
    void Carry(Vec2 from, Vec2 to, int steps = 10) {
        finger.Press(from);
        finger.Slide(from, to, steps);
        finger.Release(to);
    }
    static GameObject* Floor(float top) {
        GameObject* f = GameObject::Create("Floor");
        f->tag = "surface";
        f->transform.SetPosition({0, top - 0.5f});
        f->AddComponent<BoxCollider2D>()->size = {40, 1};
        return f;
    }
};

}  // namespace town::gametest
