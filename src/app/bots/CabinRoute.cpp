#include "app/bots/CabinRoute.h"

#include "content/CabinLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velquora::route {

namespace {

using namespace layout;

// The seats of the first and the last row reach this far along the cabin.
constexpr float RowsStartZ = FirstRowZ - SeatDepth / 2, RowsEndZ = LastRowZ + SeatDepth / 2;
// Between the rows the aisle is as wide as the gap between the seats' inner edges.
constexpr float AisleEdgeX = SeatX - SeatWidth / 2;
// A doorway's waypoints stand this far from it on either side.
constexpr float DoorwayStep = 0.6f;

struct Room {
    const char* name;
    float x0, x1, z0, z1;
    int parent;  // -1 for the root of the tree
    // The doorway to the parent: the waypoint on this room's side, then the one on the parent's.
    Vec3 inside, outside;
};

enum RoomIndex { Vestibule, Cockpit, Aisle, Galley, Washroom, Bridge, Hall };

const std::array<Room, 7>& rooms() {
    constexpr float w = CabinHalfWidth;
    constexpr float washroomDoorX = (WashroomDoorXMin + w) / 2;
    static const std::array<Room, 7> all{{
        {"vestibule", -w, w, CockpitDoorZ, RowsStartZ, -1, {}, {}},
        {"cockpit",
         -w,
         w,
         NoseZ,
         CockpitDoorZ,
         Vestibule,
         {0, 0, CockpitDoorZ - DoorwayStep},
         {0, 0, CockpitDoorZ + DoorwayStep}},
        {"aisle",
         -AisleEdgeX,
         AisleEdgeX,
         RowsStartZ,
         RowsEndZ,
         Vestibule,
         {0, 0, RowsStartZ + DoorwayStep},
         {0, 0, RowsStartZ - DoorwayStep}},
        {"galley",
         -w,
         w,
         RowsEndZ,
         WashroomDoorZ,
         Aisle,
         {0, 0, RowsEndZ + DoorwayStep},
         {0, 0, RowsEndZ - DoorwayStep}},
        {"washroom",
         WashroomDoorXMin,
         w,
         WashroomDoorZ,
         TailZ,
         Galley,
         {washroomDoorX, 0, WashroomDoorZ + DoorwayStep},
         {washroomDoorX, 0, WashroomDoorZ - DoorwayStep}},
        {"jet bridge",
         BridgeXMin,
         BridgeXMax,
         DoorZMin,
         DoorZMax,
         Vestibule,
         {BridgeXMax - DoorwayStep, 0, DoorwayZ},
         {BridgeXMax + DoorwayStep, 0, DoorwayZ}},
        {"terminal hall",
         TerminalXMin,
         TerminalXMax,
         TerminalZMin,
         TerminalZMax,
         Bridge,
         {TerminalXMax - DoorwayStep, 0, DoorwayZ},
         {TerminalXMax + DoorwayStep, 0, DoorwayZ}},
    }};
    return all;
}

// How far `point` lies outside the room's floor (0 inside it).
float distanceOutside(const Room& room, Vec3 point) {
    const float dx = std::max({room.x0 - point.x, 0.0f, point.x - room.x1});
    const float dz = std::max({room.z0 - point.z, 0.0f, point.z - room.z1});
    return std::hypot(dx, dz);
}

int roomIndexOf(Vec3 point) {
    int best = 0;
    float bestDistance = distanceOutside(rooms()[0], point);
    for (int i = 1; i < static_cast<int>(rooms().size()); ++i) {
        const float distance = distanceOutside(rooms()[static_cast<std::size_t>(i)], point);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// A coordinate kept `WallClearance` inside lo..hi (the middle when the span is narrower).
float keepClear(float value, float lo, float hi) {
    if (hi - lo <= 2 * WallClearance) return (lo + hi) / 2;
    return std::clamp(value, lo + WallClearance, hi - WallClearance);
}

int depth(int room) {
    int steps = 0;
    for (; rooms()[static_cast<std::size_t>(room)].parent >= 0; room = rooms()[static_cast<std::size_t>(room)].parent)
        ++steps;
    return steps;
}

}  // namespace

std::string roomOf(Vec3 point) { return rooms()[static_cast<std::size_t>(roomIndexOf(point))].name; }

Vec3 reachable(Vec3 goal) {
    const Room& room = rooms()[static_cast<std::size_t>(roomIndexOf(goal))];
    return {keepClear(goal.x, room.x0, room.x1), 0, keepClear(goal.z, room.z0, room.z1)};
}

std::vector<Vec3> plan(Vec3 from, Vec3 goal) {
    int up = roomIndexOf(from), down = roomIndexOf(goal);
    std::vector<Vec3> climb, descent;
    // Walk both ends up the tree to the room they share.
    while (up != down) {
        if (depth(up) >= depth(down)) {
            const Room& room = rooms()[static_cast<std::size_t>(up)];
            climb.insert(climb.end(), {room.inside, room.outside});
            up = room.parent;
        } else {
            const Room& room = rooms()[static_cast<std::size_t>(down)];
            descent.insert(descent.begin(), {room.outside, room.inside});
            down = room.parent;
        }
    }
    climb.insert(climb.end(), descent.begin(), descent.end());
    climb.push_back(reachable(goal));
    return climb;
}

}  // namespace velquora::route
