#pragma once
// Routes over the walkable floor of the level scene: the terminal hall, the jet bridge, the
// vestibule with the cockpit, the aisle between the seats, the galley and the washroom. The
// rooms form a tree joined by doorways; inside a room every straight line is free of walls, so
// a route is the doorways between two rooms, each passed straight through, and then the goal.

#include "platform/Math.h"

#include <string>
#include <vector>

namespace velquora::route {

// A body of this radius keeps this far from the walls of its room (the joystick's body is 0.3).
inline constexpr float WallClearance = 0.35f;

// The name of the room a floor point stands in (the nearest room for a point outside them all).
std::string roomOf(Vec3 point);

// The point of the walkable floor nearest to `goal`: inside its room, clear of the walls.
Vec3 reachable(Vec3 goal);

// The waypoints from `from` to `reachable(goal)`, in order, the last one that point. Each
// doorway is two waypoints, one on either side of it.
std::vector<Vec3> plan(Vec3 from, Vec3 goal);

}  // namespace velquora::route
