/*
 * Tests a point against the bite area and, on a hit, plays the sound, copies the template and
 * records the copy in `marks`, whose size supplies the number in its name.
 */
#include "dragging/FinalScene.h"

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/PlaceObjects.h"

namespace town {

TOWN_REGISTER(FinalScene)

std::string BiteName(size_t n) {
    return "Bite" + std::to_string(n);
}

void FinalScene::AddMask(float x, float y) {
    Log::Info("Rect Start");
    if (kMinX < x && x < kMaxX && kMinY < y && y < kMaxY) {
        placeobjects::Get<AudioSource>(kSoundName).Play();
        GameObject* mark = Instantiate(&placeobjects::Get(kMarkName), Vec3{x, y, 0});
        mark->transform.SetEulerAngles({0, 0, 0});
        marks.emplace_back(mark);
        // The mark is already in the list, so the first one sees size 1 and becomes "Bite1".
        mark->name = BiteName(marks.size());
        Log::Info("In To The Rect Start");
    }
    Log::Info("Rect End");
}

Status FinalScene::CheckPlace() {
    if (Status s = placeobjects::Check(kMarkName); !s) return s;
    return placeobjects::Check<AudioSource>(kSoundName);
}

}  // namespace town
