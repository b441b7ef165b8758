// The fixed structure of the level scene, the same in every level: the terminal hall, the jet
// bridge and the fuselage with its partitions and seats as walls, the aircraft's side door, and
// the scenery moving on the apron.

#include "cabin/DoorScript.h"
#include "content/CabinLayout.h"
#include "content/LevelSceneParts.h"
#include "movement/Forward.h"
#include "movement/translateForward.h"

#include <string>

namespace velquora {

namespace {

using namespace layout;

// A floor-standing wall filling x0..x1 by z0..z1 (a thin one has one pair equal: it then
// takes the wall thickness, outside the room on the given side).
SceneObject& addWall(const Author& walls, const std::string& name, float x0, float x1, float z0, float z1,
                     float height = WallHeight) {
    SceneObject& wall = walls.shown(name);
    wall.setLayer(WallLayer);
    wall.setPosition({(x0 + x1) / 2, height / 2, (z0 + z1) / 2});
    wall.add(Collider{.shape = Shape::box({x1 - x0, height, z1 - z0}), .enabled = true});
    return wall;
}

void buildTerminal(const Author& walls) {
    constexpr float t = WallThickness;
    addWall(walls, "TerminalWest", TerminalXMin - t, TerminalXMin, TerminalZMin - t, TerminalZMax + t);
    addWall(walls, "TerminalSouth", TerminalXMin, TerminalXMax, TerminalZMin - t, TerminalZMin);
    addWall(walls, "TerminalNorth", TerminalXMin, TerminalXMax, TerminalZMax, TerminalZMax + t);
    // The east wall leaves the opening to the jet bridge.
    addWall(walls, "TerminalEastSouth", TerminalXMax, TerminalXMax + t, TerminalZMin - t, DoorZMin);
    addWall(walls, "TerminalEastNorth", TerminalXMax, TerminalXMax + t, DoorZMax, TerminalZMax + t);
}

void buildJetBridge(const Author& walls) {
    constexpr float t = WallThickness;
    addWall(walls, "BridgeSouth", BridgeXMin, BridgeXMax, DoorZMin - t, DoorZMin);
    addWall(walls, "BridgeNorth", BridgeXMin, BridgeXMax, DoorZMax, DoorZMax + t);
}

void buildFuselage(const Author& walls) {
    constexpr float t = WallThickness;
    constexpr float w = CabinHalfWidth;
    addWall(walls, "Nose", -w - t, w + t, NoseZ - t, NoseZ);
    addWall(walls, "Tail", -w - t, w + t, TailZ, TailZ + t);
    // The left wall leaves the side door to the jet bridge.
    addWall(walls, "CabinLeftFront", -w - t, -w, NoseZ, DoorZMin);
    addWall(walls, "CabinLeftRear", -w - t, -w, DoorZMax, TailZ);
    addWall(walls, "CabinRight", w, w + t, NoseZ, TailZ);
    // Partitions with their doorways: the cockpit door in the middle, the washroom door at the right.
    addWall(walls, "CockpitLeft", -w, -CockpitDoorHalfWidth, CockpitDoorZ - t / 2, CockpitDoorZ + t / 2);
    addWall(walls, "CockpitRight", CockpitDoorHalfWidth, w, CockpitDoorZ - t / 2, CockpitDoorZ + t / 2);
    addWall(walls, "WashroomWall", -w, WashroomDoorXMin, WashroomDoorZ - t / 2, WashroomDoorZ + t / 2);
    for (int row = 0; row < RowCount; ++row)
        for (const bool right : {false, true}) {
            const Vec3 at = seat(row, right);
            SceneObject& seatWall = walls.shown("Seat" + std::to_string(row) + (right ? "Right" : "Left"));
            seatWall.setLayer(WallLayer);
            model(seatWall, "seat");
            seatWall.setPosition({at.x, SeatHeight / 2, at.z});
            seatWall.add(Collider{.shape = Shape::box({SeatWidth, SeatHeight, SeatDepth}), .enabled = true});
        }
    // The rows on either side are solid from the aisle to the window, so the avatar keeps to the
    // aisle and never steps into the gap between two rows.
    constexpr float rowsZ0 = FirstRowZ - SeatDepth / 2, rowsZ1 = LastRowZ + SeatDepth / 2;
    constexpr float aisleEdge = SeatX - SeatWidth / 2;
    model(addWall(walls, "SeatRowsLeft", -w, -aisleEdge, rowsZ0, rowsZ1, SeatHeight), "unseen");
    model(addWall(walls, "SeatRowsRight", aisleEdge, w, rowsZ0, rowsZ1, SeatHeight), "unseen");
}

// The side door opens while the avatar stands in the doorway.
void buildSideDoor(const Author& airport) {
    SceneObject& door = model(airport.shown("DoorScript0"), "sideDoor");
    door.setPosition({-CabinHalfWidth, 0, DoorwayZ});
    door.add(Animator{});
    door.add(TriggerVolume{.shape = Shape::box({2.4f, WallHeight, DoorZMax - DoorZMin}, {0, WallHeight / 2, 0}),
                           .enabled = true});
    door.addScript<DoorScript>();
}

// A jet on its take-off run far out on the runway, a baggage cart on the apron that nudges up to
// the aircraft's cargo hatch and backs away again, and an airliner on the next stand.
void buildApron(const Author& airport) {
    SceneObject& jet = model(airport.shown("RunwayJet"), "runwayJet");
    jet.setPosition({-120, ApronLevel + 1.8f, -60});  // its wheels just off the runway
    jet.setRotation(Quat::fromEuler(-90, 90, 0));  // its own down axis runs along the runway (+x)
    jet.addScript<Forward>();

    // The cart's target stands on the apron below the hatch: the cart keeps level as it turns
    // to face it, and backs away along the apron.
    SceneObject& hatch = airport.shown("CargoHatch");
    hatch.setPosition({CabinHalfWidth + WallThickness, ApronLevel, 12});
    SceneObject& cart = model(airport.shown("BaggageCart"), "baggageCart");
    cart.setPosition({CabinHalfWidth + 3, ApronLevel, 12});
    cart.addScript<translateForward>().target = hatch;

    // Another airliner on the next stand.
    model(airport.shown("NextStandAircraft"), "parkedAircraft").setPosition({45, 0, TailZ / 2});
}

// The ground, the buildings and the hills around the level's rooms, the gate lounge's glass
// roof, and the sky.
void buildSurroundings(const Author& airport) {
    model(airport.shown("Airfield"), "airfield");
    model(airport.shown("LoungeRoof"), "glassRoof");
    model(airport.shown("Sky"), "sky");
}

}  // namespace

void buildLayout(const LevelSceneBuild& build) {
    const Author airport = build.under(model(build.roots().shown("Airport"), "airport"));
    const Author walls = airport.under(airport.shown("Walls"));
    buildTerminal(walls);
    buildJetBridge(walls);
    buildFuselage(walls);
    buildSideDoor(airport);
    buildApron(airport);
    buildSurroundings(airport);
}

}  // namespace velquora
