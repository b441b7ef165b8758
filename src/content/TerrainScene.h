#pragma once
// The scene "Terrain": a four-layer terrain, all green, and the texture changer beside it.
// Kept apart from the level scene, since the changer writes a log line every frame.

#include "levelplay/ProgressKeys.h"
#include "platform/Engine.h"

namespace velquora {

// Cells along each side of the terrain's splat map.
inline constexpr int TerrainSplatCells = 64;

void buildTerrainScene(Scene& scene);

}  // namespace velquora
