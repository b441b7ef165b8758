#include "app/bots/CabinRoute.h"

#include "content/LevelSceneParts.h"
#include "support/LevelPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;

constexpr float BodyRadius = 0.3f;  // the joystick's body
// Low enough that the seats stand in the way too.
constexpr float BodyHeight = 0.5f;

struct Place {
    const char* room;
    Vec3 at;
};

// One point in every room, some near a wall or beside a seat, and one outside every room.
const std::vector<Place> places{
    {"terminal hall", {-26, 0, 5}}, {"terminal hall", {-29.9f, 0, -4.9f}},
    {"jet bridge", {-6, 0, 5}},     {"vestibule", {1.2f, 0, 4}},
    {"vestibule", {0, 0, 6.5f}},    {"cockpit", {0, 0, 1.5f}},
    {"aisle", {-0.3f, 0, 14}},      {"aisle", {1.1f, 0, 20}},
    {"galley", {0, 0, 32.5f}},      {"washroom", {1.5f, 0, 35}},
    {"terminal hall", {-40, 0, 5}},
};

TEST(CabinRoute, NamesTheRoomOfEveryPlace) {
    for (const Place& place : places) EXPECT_EQ(route::roomOf(place.at), place.room) << place.at.x << " " << place.at.z;
}

// Every leg of every route between two places is walked to its end by a body of the
// joystick's size against the walls and seats of the level scene.
TEST(CabinRoute, EveryLegBetweenAnyTwoRoomsIsClearOfWallsAndSeats) {
    const GameRun run = playLevel(1);
    for (const Place& from : places)
        for (const Place& to : places) {
            SCOPED_TRACE(std::string(from.room) + " to " + to.room);
            const std::vector<Vec3> waypoints = route::plan(from.at, to.at);
            ASSERT_FALSE(waypoints.empty());
            EXPECT_EQ(waypoints.back(), route::reachable(to.at));
            Vec3 at = route::reachable(from.at);
            for (const Vec3 waypoint : waypoints) {
                const Vec3 start{at.x, BodyHeight, at.z}, end{waypoint.x, BodyHeight, waypoint.z};
                const Vec3 reached = run.engine->slideAgainstWalls(start, end, BodyRadius, layerBit(WallLayer));
                EXPECT_NEAR(reached.x, end.x, 1e-3f) << "from (" << at.x << ", " << at.z << ")";
                EXPECT_NEAR(reached.z, end.z, 1e-3f) << "to (" << end.x << ", " << end.z << ")";
                at = waypoint;
            }
        }
}

TEST(CabinRoute, AGoalInAWallOrSeatIsReachedBesideIt) {
    // Beside the seat, in the aisle; inside the hall, clear of its corner.
    EXPECT_NEAR(route::reachable({1.1f, 0, 14}).x, 0.25f, 1e-5f);
    const Vec3 corner = route::reachable({-31, 0, -6});
    EXPECT_NEAR(corner.x, -30 + route::WallClearance, 1e-5f);
    EXPECT_NEAR(corner.z, -5 + route::WallClearance, 1e-5f);
}

}  // namespace
}  // namespace velquora
