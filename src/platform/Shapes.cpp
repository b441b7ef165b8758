/*
 * Tests spheres and axis-aligned boxes for contact and ray entry, and moves a body past walls on
 * the floor. For movement, footprint widens a wall by the body's radius so that the body can be
 * treated as a point, holds tells whether that wall applies at the starting position, and
 * slideThrough moves the point against a set of footprints. Nothing is kept between calls.
 */
#include "platform/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquora {

namespace {

// A point inside the box comes back unchanged, at distance zero. Half extents must not be
// negative: std::clamp needs its low bound no greater than its high one.
Vec3 closestPointInBox(Vec3 point, const WorldShape& box) {
    return {std::clamp(point.x, box.center.x - box.halfExtents.x, box.center.x + box.halfExtents.x),
            std::clamp(point.y, box.center.y - box.halfExtents.y, box.center.y + box.halfExtents.y),
            std::clamp(point.z, box.center.z - box.halfExtents.z, box.center.z + box.halfExtents.z)};
}

}  // namespace

bool overlaps(const WorldShape& a, const WorldShape& b) {
    using Kind = Shape::Kind;
    // Touching counts as overlap: radii 1 and 2 with centres 3 apart give true.
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return distance(a.center, b.center) <= a.radius + b.radius;
    if (a.kind == Kind::Box && b.kind == Kind::Box)
        return std::abs(a.center.x - b.center.x) <= a.halfExtents.x + b.halfExtents.x &&
               std::abs(a.center.y - b.center.y) <= a.halfExtents.y + b.halfExtents.y &&
               std::abs(a.center.z - b.center.z) <= a.halfExtents.z + b.halfExtents.z;
    const WorldShape& box = a.kind == Kind::Box ? a : b;
    const WorldShape& sphere = a.kind == Kind::Box ? b : a;
    return distance(closestPointInBox(sphere.center, box), sphere.center) <= sphere.radius;
}

std::optional<float> rayEntry(Vec3 origin, Vec3 direction, const WorldShape& shape) {
    if (shape.kind == Shape::Kind::Sphere) {
        const Vec3 toOrigin = origin - shape.center;
        const float c = dot(toOrigin, toOrigin) - shape.radius * shape.radius;
        // Zero or less means the origin is on the surface or inside, which is no entry.
        if (c <= 0) return std::nullopt;
        const float b = dot(toOrigin, direction);
        const float discriminant = b * b - c;
        if (discriminant < 0) return std::nullopt;
        // The near root, valid only for a unit direction. Starting 5 before the centre of a radius
        // 2 sphere: b = -5, c = 21, discriminant 4, t = 3.
        const float t = -b - std::sqrt(discriminant);
        return t >= 0 ? std::optional<float>(t) : std::nullopt;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const float origins[3] = {origin.x, origin.y, origin.z};
    const float directions[3] = {direction.x, direction.y, direction.z};
    const float lows[3] = {shape.center.x - shape.halfExtents.x, shape.center.y - shape.halfExtents.y,
                           shape.center.z - shape.halfExtents.z};
    const float highs[3] = {shape.center.x + shape.halfExtents.x, shape.center.y + shape.halfExtents.y,
                            shape.center.z + shape.halfExtents.z};
    // The ray is inside the box only while it is between the faces of all three axes: from the
    // latest entry to the earliest exit.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(directions[axis]) < 1e-8f) {
            if (origins[axis] < lows[axis] || origins[axis] > highs[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lows[axis] - origins[axis]) / directions[axis];
        float t2 = (highs[axis] - origins[axis]) / directions[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    if (enter < 0) return std::nullopt;  // starts inside, or the box lies behind
    return enter;
}

WallFootprint footprint(const WorldShape& wall, float radius) {
    const Vec3 half = reach(wall);
    const Vec3 c = wall.center;
    return {{c.x - half.x - radius, c.y - half.y, c.z - half.z - radius},
            {c.x + half.x + radius, c.y + half.y, c.z + half.z + radius}};
}

bool holds(const WallFootprint& wall, Vec3 from) {
    if (from.y < wall.low[1] || from.y > wall.high[1]) return false;
    // Strict comparisons keep a wall holding a body that rests exactly on its face, where
    // slideThrough stops it.
    const bool standsIn =
        from.x > wall.low[0] && from.x < wall.high[0] && from.z > wall.low[2] && from.z < wall.high[2];
    return !standsIn;
}

Vec3 slideThrough(Vec3 from, Vec3 to, std::span<const WallFootprint> walls) {
    float at[3] = {from.x, from.y, from.z};
    const float goal[3] = {to.x, to.y, to.z};
    // The z move is tested from the x already reached, so a body stopped at an x face can still
    // slide along it. Height is not looked at here.
    for (const int axis : {0, 2}) {
        const int across = 2 - axis;
        float next = goal[axis];
        for (const WallFootprint& wall : walls) {
            // A wall beside the path, or touched only at a face, does not hold it.
            if (at[across] <= wall.low[across] || at[across] >= wall.high[across]) continue;
            // Each wall can only pull next back toward the start, so their order is irrelevant:
            // heading from 0 to 5 with low faces at 3 and 1.5 ends at 1.5.
            if (next > at[axis] && at[axis] <= wall.low[axis] && next > wall.low[axis]) next = wall.low[axis];
            if (next < at[axis] && at[axis] >= wall.high[axis] && next < wall.high[axis]) next = wall.high[axis];
        }
        at[axis] = next;
    }
    return {at[0], to.y, at[2]};
}

}  // namespace velquora
