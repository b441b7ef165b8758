/*
 * Gives each passenger its model, animator, collider and path mover while it is still hidden. An
 * empty path still yields a passenger, with no position set and no waypoints.
 */
#include "content/levels/WalkingPassengers.h"

#include "levelplay/Tags.h"

namespace velquora {

namespace {
constexpr float WalkingSpeed = 1.2f;  // metres per second
}  // namespace

void addWalkingPassengers(const LevelContent& level, Field<std::vector<ObjectRef>> list,
                          const std::vector<std::vector<Vec3>>& paths) {
    const Author group = level.build.under(level.author().shown("Passengers"));
    for (const std::vector<Vec3>& path : paths) {
        SceneObject& passenger = group.hiddenEntry(list);
        passenger.setTag(Tags::Passenger);
        model(passenger, "passenger");
        if (!path.empty()) passenger.setPosition(path.front());
        passenger.add(Animator{});
        passenger.add(Collider{.shape = Shape::sphere(0.4f, {0, 0.9f, 0}), .enabled = true});
        // The first point is already the standing position, so three points give two waypoints. An
        // empty path uses offset 0, because begin() + 1 would lie past its end.
        passenger.add(PathMover{.waypoints = std::vector<Vec3>(path.begin() + (path.empty() ? 0 : 1), path.end()),
                                .speed = WalkingSpeed,
                                .enabled = true,
                                .nextWaypoint = 0});
    }
}

}  // namespace velquora
