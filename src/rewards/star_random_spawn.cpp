/*
 * Draws one spot from each of two lists when the component starts and moves one star to each. The
 * drawn indexes stay in random and random2, and change_pos can be run again to draw afresh.
 */
#include "rewards/star_random_spawn.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tweener.h"

namespace town {

TOWN_REGISTER(star_random_spawn)

namespace {

void PlaceAt(GameObject& star, GameObject& spot) {
    Tweener::DOMove(&star.transform, spot.transform.GetPosition(), 0.01f);
    // The move has only just begun, so the world position is kept on reparenting and the tween
    // carries the star the rest of the way.
    star.transform.SetParent(&spot.transform, true);
}

Status CheckSpots(const std::vector<Ref<GameObject>>& spots, const char* field) {
    // An empty list would leave change_pos no index to draw, and at() would throw.
    if (spots.empty()) return Error{std::string(field) + " needs at least one spot"};
    for (size_t i = 0; i < spots.size(); ++i)
        if (!spots[i]) return Error{std::string(field) + "[" + std::to_string(i) + "] is not set"};
    return {};
}

}  // namespace

void star_random_spawn::Describe(ClassBuilder<star_random_spawn>& c) {
    c.Field("poses1", &star_random_spawn::poses1)
        .Field("poses2", &star_random_spawn::poses2)
        .Field("stars", &star_random_spawn::stars)
        .Field("random", &star_random_spawn::random)
        .Field("random2", &star_random_spawn::random2);
    c.Op("change_pos", &star_random_spawn::change_pos);
    c.Validate([](const star_random_spawn& s) -> Status {
        if (Status st = CheckSpots(s.poses1, "poses1"); !st) return st;
        if (Status st = CheckSpots(s.poses2, "poses2"); !st) return st;
        if (s.stars.size() != 2 || !s.stars[0] || !s.stars[1])
            return Error{"stars needs the two stars to place"};
        return {};
    });
}

void star_random_spawn::Start() {
    change_pos();
}

void star_random_spawn::change_pos() {
    // The upper bound is left out: four spots give 0 to 3.
    random = Random::Range(0, static_cast<int>(poses1.size()));
    random2 = Random::Range(0, static_cast<int>(poses2.size()));
    PlaceAt(*stars.at(0), *poses1.at(random));
    PlaceAt(*stars.at(1), *poses2.at(random2));
}

}  // namespace town
