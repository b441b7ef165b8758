/*
 * Creates the hidden walkers first and links them in a second pass, since each one's give-way list
 * names walkers made after it.
 */
#include "content/levels/WalkingPassengers.h"

#include "movement/GiveWay.h"

#include <functional>

namespace velquora {

namespace {
constexpr float WalkingSpeed = 1.2f;  // metres per second
}  // namespace

void addWalkingPassengers(const LevelContent& level, Field<std::vector<ObjectRef>> list,
                          const std::vector<std::vector<Vec3>>& paths) {
    const Author group = level.build.under(level.author().shown("Passengers"));
    std::vector<std::reference_wrapper<SceneObject>> walkers;
    for (const std::vector<Vec3>& path : paths) {
        SceneObject& passenger = makePassenger(group.hiddenEntry(list));
        if (!path.empty()) passenger.setPosition(path.front());
        // The passenger already stands on the first point, so only the rest become waypoints:
        // three points leave two, and an empty path gives an empty range instead of stepping past
        // its end.
        passenger.add(PathMover{.waypoints = std::vector<Vec3>(path.begin() + (path.empty() ? 0 : 1), path.end()),
                                .speed = WalkingSpeed,
                                .enabled = true,
                                .nextWaypoint = 0});
        walkers.push_back(passenger);
    }
    // Each waits rather than walk into the attendant or a fellow passenger: walking on, they
    // would pass through her.
    for (SceneObject& walker : walkers) {
        GiveWay& giveWay = walker.addScript<GiveWay>();
        giveWay.others.push_back(level.gm.avatarRig());
        // Compared by address, so no walker lists itself: with three walkers, each list holds the
        // avatar's rig and two passengers.
        for (SceneObject& other : walkers)
            if (&other != &walker) giveWay.others.push_back(ObjectRef(other));
    }
}

}  // namespace velquora
