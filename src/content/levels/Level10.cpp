#include "content/CabinLayout.h"
#include "content/levels/LevelContent.h"
#include "content/levels/Route.h"
#include "content/levels/WalkingPassengers.h"
#include "guidance/CutScene1.h"
#include "movement/TranslateRight.h"
#include "movement/planeTransform.h"

namespace velquora {

namespace {

using namespace layout;

constexpr Vec3 EndPoint{-20, 0, DoorwayZ};       // in the terminal hall: cut scene one
constexpr Vec3 GatePosition{0, 0, TailZ / 2};    // the aircraft seen at the gate

// The seats the three passengers leave, in the rows ahead of the start point.
struct Seat {
    int row;
    bool right;
};
constexpr Seat LeavingSeats[] = {{0, true}, {0, false}, {1, true}};

}  // namespace

// Back to the terminal: from the aisle to the vestibule, out through the side door and the jet
// bridge into the hall, three checkpoints and then cut scene one, whose trigger removes the
// aircraft at the gate (child 1 of the root) and shows the ending set (child 2): the aircraft
// taxiing out, followed by the camera.
void buildLevel10(const LevelContent& level) {
    const Author tasks = level.build.under(level.addTaskQueue());
    addCheckPoints(tasks, {{0, 0, DoorwayZ}, {-6, 0, DoorwayZ}, {TerminalXMax - 2, 0, DoorwayZ}});
    SceneObject& trigger = addRouteVolume(tasks.hidden("CutScene1"), "Untagged", EndPoint, 3, 4);
    trigger.addScript<CutScene1>().CS = level.gm.CS;

    const Author root = level.author();
    model(root.shown("ParkedAircraft"), "gateAircraft");  // around the cabin
    const Author ending = level.build.under(root.hidden("EndingSet"));
    SceneObject& takeoff = ending.shown("TakeoffPoint");
    takeoff.setPosition({300, 40, -40});
    SceneObject& plane = model(ending.shown("EndingPlane"), "parkedAircraft");
    plane.setPosition(GatePosition);
    plane.setRotation(Quat::fromEuler(0, 180, 0));
    plane.addScript<planeTransform>().target = takeoff;
    SceneObject& camera = ending.shown("EndingCamera");
    camera.setPosition({-30, 10, 10});  // high enough that its descent toward the plane clears the jet bridge
    camera.add(Camera{.priority = Camera::CutAwayPriority});
    camera.addScript<TranslateRight>().target = plane;

    addGuideMarkers(level.build.under(root.shown("GuideMarkers")),
                    {{0, 0, FirstRowZ + 1}, {-3.5f, 0, DoorwayZ}, {-9, 0, DoorwayZ}, {-15, 0, DoorwayZ}}, nullptr);

    // The passengers leave their seats in the rows ahead of the attendant, front row first, and
    // walk into the hall; none stands in the attendant's way.
    std::vector<std::vector<Vec3>> paths;
    for (int i = 0; i < 3; ++i)
        paths.push_back({seat(LeavingSeats[i].row, LeavingSeats[i].right),
                         aisle(LeavingSeats[i].row),
                         {0, 0, DoorwayZ},
                         {-CabinHalfWidth - 0.5f, 0, DoorwayZ},
                         {-22, 0, DoorwayZ},
                         {-26, 0, DoorwayZ - 3 + 3.0f * i}});
    addWalkingPassengers(level, FIELD(level.gm, L10Passengers), paths);
}

}  // namespace velquora
