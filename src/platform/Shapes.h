#pragma once
// The shapes of trigger volumes and colliders in world space, and the exact tests on them that
// the physics world runs on what its broadphase finds: overlap, ray entry, and the footprints
// of walls on the floor with the sliding move through them.

#include "platform/Components.h"
#include "platform/Math.h"

#include <optional>
#include <span>

namespace velquora {

// A volume's or collider's shape placed at its object's world position.
struct WorldShape {
    Shape::Kind kind;
    Vec3 center;
    Vec3 halfExtents;
    float radius;
};

inline WorldShape placed(const Shape& shape, Vec3 position) {
    return {shape.kind, position + shape.center, shape.halfExtents, shape.radius};
}
// Half its size along each axis (a sphere's radius on all three).
inline Vec3 reach(const WorldShape& shape) {
    return shape.kind == Shape::Kind::Box ? shape.halfExtents : Vec3{shape.radius, shape.radius, shape.radius};
}

bool overlaps(const WorldShape& a, const WorldShape& b);
// Distance along the unit ray to where it enters the shape; nothing when it misses or starts
// inside.
std::optional<float> rayEntry(Vec3 origin, Vec3 direction, const WorldShape& shape);

// A wall's box on the floor grown by a body's radius (its centre may not enter it), with the
// wall's own height.
struct WallFootprint {
    float low[3], high[3];
};
WallFootprint footprint(const WorldShape& wall, float radius);
// The wall holds a body at `from`: its height spans `from`, which does not already stand in it.
bool holds(const WallFootprint& wall, Vec3 from);
// Moves from `from` toward `to` along x, then along z, each stopped at the first face of the
// walls ahead, whichever order they come in; the height is `to`'s.
Vec3 slideThrough(Vec3 from, Vec3 to, std::span<const WallFootprint> walls);

}  // namespace velquora
