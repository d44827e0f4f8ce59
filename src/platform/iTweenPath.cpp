/*
 * Finds named point paths for tweens and hands out copies of their nodes, so a caller can change
 * its list without moving the path in the scene. Both getters share one search, so a missing name
 * is logged once and gives an empty list in either direction.
 */
#include "platform/iTweenPath.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"

namespace town {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, and a non-ASCII byte in a
        // signed char is negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void iTweenPath::Describe(ClassBuilder<iTweenPath>& c) {
    c.Field("pathName", &iTweenPath::pathName).Field("nodes", &iTweenPath::nodes);
    c.Validate([](const iTweenPath& p) -> Status {
        if (p.pathName.empty()) return Error{"pathName: a path needs a name"};
        if (p.nodes.size() < 2)
            return Error{"nodes: the path \"" + p.pathName + "\" needs at least two points, has " +
                         std::to_string(p.nodes.size())};
        return {};
    });
}

iTweenPath* iTweenPath::Find(std::string_view name) {
    // With two enabled paths of one name, the first in the order of FindObjectsOfType wins.
    for (iTweenPath* p : FindObjectsOfType<iTweenPath>())
        if (p->enabled() && SameName(p->pathName, name)) return p;
    return nullptr;
}

std::vector<Vec3> iTweenPath::GetPath(std::string_view name) {
    if (iTweenPath* p = Find(name)) return p->nodes;
    Log::Error("No tween path named \"" + std::string(name) + "\"");
    return {};
}

std::vector<Vec3> iTweenPath::GetPathReversed(std::string_view name) {
    std::vector<Vec3> nodes = GetPath(name);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

TOWN_REGISTER(iTweenPath)

}  // namespace town
