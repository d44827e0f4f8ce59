/*
 * Turns each press into a bite mark and passes press, drag and release on as events. Listeners are
 * called last in each handler, so they find the marks and the food's position already up to date.
 */
#include "places/Eating_scene.h"

#include <cstdio>

#include "places/PropPatterns.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlaceObjects.h"

namespace town {

TOWN_REGISTER(Eating_scene)

void Eating_scene::Describe(ClassBuilder<Eating_scene>& c) {
    c.Requires<Collider2D>();
    c.Field("myanim", &Eating_scene::myanim)
        .Field("get", &Eating_scene::get)
        .Field("bites", &Eating_scene::bites)
        .State();
    // The press handler looks both objects up by name, so their presence is checked here.
    c.Validate([](const Eating_scene&) -> Status {
        if (Status s = placeobjects::Check(kMarkName); !s) return s;
        return placeobjects::Check(kEatAgainName);
    });
}

void Eating_scene::OnMouseDown() {
    patterns::Guarded(*this, "OnMouseDown", [&] {
        Vec3 w = PointerWorld();
        Vec3 at = transform()->GetPosition();
        offset = at - w;
        // Kept for the release, which puts the food back at this x and y.
        setPosOnUP = at.xy();
        char text[96];
        std::snprintf(text, sizeof text, "Eating_scene: pressed at (%.2f, %.2f, %.2f)", w.x, w.y,
                      w.z);
        Log::Info(text);
        ++count;
        GameObject* mark = Instantiate(&placeobjects::Get(kMarkName), Vec3{w.x, w.y, 0});
        mark->transform.SetEulerAngles({0, 0, 0});
        bites.emplace_back(mark);
        // The name is taken after the mark is added, so the first is "Bite1"; once the list is
        // cleared, numbering starts again at 1.
        mark->name = BiteName(bites.size());
        placeobjects::Get(kEatAgainName).transform.SetLocalScale({0, 0, 0});
        RaiseDown();
    });
}

void Eating_scene::OnMouseDrag() {
    patterns::Guarded(*this, "OnMouseDrag", [&] { RaiseMove(); });
}

void Eating_scene::OnMouseUp() {
    patterns::Guarded(*this, "OnMouseUp", [&] {
        Cursor::SetVisible(true);
        // Measured before the food is put back, so it reflects where the release found it.
        offset = transform()->GetPosition() - PointerWorld();
        transform()->SetPosition({setPosOnUP.x, setPosOnUP.y, 0});
        RaiseUp();
    });
}

}  // namespace town
