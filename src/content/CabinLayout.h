#pragma once
// The one layout of the level scene, in metres (x right, y up, z forward; heading 0 faces +z).
//
//   terminal hall          jet bridge        aircraft (nose at z = 0, tail at z = 36)
//   x -30..-10             x -10..-2         x -2..2
//   z  -5..15              z   4..6          cockpit     z  0..3   (door at z = 3, x -0.6..0.6)
//                          door at x = -2    vestibule   z  3..7   (side door on the left wall, z 4..6)
//                                            seat rows   z  8..30 every 2 m, seats at x = ±1.1 (aisle x -0.5..0.5)
//                                            galley      z 31..34
//                                            washroom    z 34..36  (door at z = 34, x 1..2)
//
// Walls (layer WallLayer, content/LevelSceneParts.h; authored in content/Layout.cpp) enclose the
// terminal, the jet bridge and the fuselage, leaving the openings above; seats are walls too. The
// floor is y = 0 everywhere. Every task volume stands in the open floor of one of
// these rooms, so it is reachable by steering from where the previous task ends.

#include "platform/Math.h"

namespace velquora::layout {

// Fuselage interior.
inline constexpr float CabinHalfWidth = 2.0f;
inline constexpr float NoseZ = 0.0f, CockpitDoorZ = 3.0f, FirstRowZ = 8.0f, LastRowZ = 30.0f, GalleyZ = 31.0f,
                       WashroomDoorZ = 34.0f, TailZ = 36.0f;
inline constexpr float RowPitch = 2.0f;
inline constexpr float AisleHalfWidth = 0.5f;
inline constexpr float SeatX = 1.1f;  // seats at ±SeatX
// The pilots' seats, either side of the cockpit's centre console, facing the nose.
inline constexpr float PilotSeatX = 0.6f, PilotSeatZ = NoseZ + 1.2f;

// The cabin phone hangs on the vestibule's right-hand wall, a metre behind the cockpit door.
inline constexpr float WallPhoneZ = CockpitDoorZ + 1;

// The side door of the vestibule and the jet bridge behind it.
inline constexpr float DoorZMin = 4.0f, DoorZMax = 6.0f;
inline constexpr float BridgeXMin = -10.0f, BridgeXMax = -CabinHalfWidth;

// Terminal hall.
inline constexpr float TerminalXMin = -30.0f, TerminalXMax = -10.0f, TerminalZMin = -5.0f, TerminalZMax = 15.0f;

// The ground outside (apron, taxiway, runway, grass) lies a storey below the floors: the
// terminal hall, the jet bridge and the cabin stand this high above it.
inline constexpr float ApronLevel = -2.6f;

// Walls and doorways.
inline constexpr float WallHeight = 3.0f, WallThickness = 0.2f;
inline constexpr float CockpitDoorHalfWidth = 0.6f;
inline constexpr float WashroomDoorXMin = 1.0f;  // the washroom door spans x 1..2
inline constexpr float DoorwayZ = (DoorZMin + DoorZMax) / 2;  // the line through the side door and the bridge
inline constexpr int RowCount = static_cast<int>((LastRowZ - FirstRowZ) / RowPitch) + 1;
// A seat's footprint around seat(): its inner edge keeps clear of the aisle.
inline constexpr float SeatWidth = 1.0f, SeatDepth = 0.5f, SeatHeight = 1.0f;

constexpr Vec3 seat(int row, bool right) { return {right ? SeatX : -SeatX, 0, FirstRowZ + RowPitch * row}; }
constexpr Vec3 aisle(int row) { return {0, 0, FirstRowZ + RowPitch * row}; }

// Where the avatar rig stands when a level starts, and which way it faces (heading in degrees).
struct StartPose {
    Vec3 position;
    float heading;
};
inline constexpr Vec3 TerminalStart{TerminalXMin + 4, 0, DoorwayZ};  // in the hall, on the line to the jet bridge
inline constexpr Vec3 CockpitStart{0, 0, NoseZ + 2};
inline constexpr Vec3 VestibuleFront{0, 0, DoorZMin}, VestibuleBack{0, 0, DoorZMax};  // abreast of the side door
// One a level, in level order.
inline constexpr StartPose LevelStartPoses[] = {
    {TerminalStart, 90},   // level 1, facing the jet bridge (+x)
    {CockpitStart, 0},     // level 2, facing out through the cockpit door down the aisle (+z)
    {VestibuleFront, 72},  // level 3
    {VestibuleBack, 108},  // level 4
    {aisle(0), 144},       // level 5; levels 5 to 9 stand a row further back each
    {aisle(1), 180},       // level 6
    {aisle(2), 216},       // level 7
    {aisle(3), 252},       // level 8
    {aisle(4), 288},       // level 9
    {aisle(2), 180},       // level 10, facing the nose (-z)
};

}  // namespace velquora::layout
