// A named path of points for tweens to follow, placed in a place's design data:
//
//   {"type": "iTweenPath", "pathName": "star_path1", "nodes": [[-8, 2], [0, 4], [8, 1]]}
//
// Nodes are world positions (local ones when the tween that follows them says "islocal").
// A path is found by its name, without regard to case, among the active, enabled paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class iTweenPath : public Component {
    TOWN_COMPONENT(iTweenPath, Component)
  public:
    static void Describe(ClassBuilder<iTweenPath>& c);

    std::string pathName;
    std::vector<Vec3> nodes;

    // The active path of that name, or null.
    static iTweenPath* Find(std::string_view name);
    // Its nodes, first to last; empty, with an error logged, when there is no such path.
    static std::vector<Vec3> GetPath(std::string_view name);
    static std::vector<Vec3> GetPathReversed(std::string_view name);
};

}  // namespace town
