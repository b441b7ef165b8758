#pragma once
// Passengers who walk a path of their own as soon as the level shows them: boarding in level 1,
// leaving in level 10.

#include "content/levels/LevelContent.h"

#include <vector>

namespace velquora {

// A group "Passengers" on the level root with one hidden passenger per path, each an entry of
// `list` standing at its path's first point and walking the rest once shown.
void addWalkingPassengers(const LevelContent& level, Field<std::vector<ObjectRef>> list,
                          const std::vector<std::vector<Vec3>>& paths);

}  // namespace velquora
