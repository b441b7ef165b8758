#pragma once
// The pieces of a route the avatar walks: checkpoints in the task queue, the guide markers that
// lead from one to the next, and the pre-finish marker.

#include "content/Authoring.h"

#include <vector>

namespace velquora {

// The route volumes stand on the floor, as tall as the walls.
inline constexpr float RouteVolumeHeight = 3.0f;

// A volume on the floor at `at`, `width` across x by `depth` along z, tagged `tag`.
SceneObject& addRouteVolume(SceneObject& object, const std::string& tag, Vec3 at, float width, float depth);

// Checkpoints "CheckPoint0" … on `tasks`, one per point; the first shown, the others hidden
// until the one before is reached.
void addCheckPoints(const Author& tasks, const std::vector<Vec3>& points);

// Guide markers "NextParticle0" … under `markers`, one per point, each showing the next when
// the avatar reaches it; the first shown, and the last shows `after` (may be null).
void addGuideMarkers(const Author& markers, const std::vector<Vec3>& points, SceneObject* after);

}  // namespace velquora
