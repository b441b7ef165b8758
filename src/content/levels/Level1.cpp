#include "content/CabinLayout.h"
#include "content/levels/LevelContent.h"
#include "content/levels/Route.h"
#include "content/levels/WalkingPassengers.h"
#include "movement/navmeshTest.h"

namespace velquora {

namespace {

using namespace layout;

// The route from the terminal hall through the jet bridge and the side door into the cabin,
// along the line z = DoorwayZ and then up the aisle.
// Where the rig walks by itself, short of the first checkpoint. The walk ends a metre below the
// floor, so that the raise closing the walkthrough stands the attendant on it; meanwhile the
// walkthrough's camera (Walkthrough.cpp) looks away from it.
constexpr Vec3 WalkthroughEnd{-23, -1, DoorwayZ};
constexpr Vec3 FinishPoint{0, 0, FirstRowZ + 1};  // in the aisle, past the first row

}  // namespace

// Boarding: the attendant walks from the terminal hall into the aircraft, three checkpoints and
// then the finish line in the cabin, led by guide markers; the passengers board behind.
void buildLevel1(const LevelContent& level) {
    SceneObject& queue = level.addTaskQueue();
    const Author tasks = level.build.under(queue);
    addCheckPoints(tasks, {{-18, 0, DoorwayZ}, {TerminalXMax - 1.5f, 0, DoorwayZ}, {-6, 0, DoorwayZ}});
    addRouteVolume(model(tasks.hidden("finishLine"), "finishLine"), "finishLine", FinishPoint, 2 * AisleHalfWidth, 1);

    const Author root = level.author();
    // The pre-finish marker in the vestibule, shown by the last guide marker.
    SceneObject& beforeFinish =
        addRouteVolume(root.hidden("beforefinsih"), "beforefinsih", {0, 0, DoorZMax + 0.5f}, 2, 1);
    addGuideMarkers(level.build.under(root.shown("GuideMarkers")),
                    {{-21, 0, DoorwayZ}, {-14, 0, DoorwayZ}, {-8, 0, DoorwayZ}, {-3.5f, 0, DoorwayZ}}, &beforeFinish);

    SceneObject& walkTo = root.shown("Destination");
    walkTo.setPosition(WalkthroughEnd);
    scriptOn<navmeshTest>(level.gm.avatarRig())->Destination = walkTo;

    // The passengers come in from the back of the hall and walk to their rows.
    std::vector<std::vector<Vec3>> paths;
    for (int i = 0; i < 3; ++i) {
        const Vec3 row = aisle(2 + i);
        paths.push_back({{TerminalXMin + 1, 0, DoorwayZ - 2 + 2.0f * i},
                         {-20, 0, DoorwayZ},
                         {-CabinHalfWidth - 0.5f, 0, DoorwayZ},
                         {0, 0, DoorwayZ},
                         row});
    }
    addWalkingPassengers(level, FIELD(level.gm, L1Passengers), paths);

    // The aircraft stands at the gate, seen from outside while the attendant is in the terminal.
    model(root.shown("GateAircraft"), "gateAircraft");
}

}  // namespace velquora
