// The scenery around the play, built from the mesh builder's solids. Sizes in metres; the
// airport's in the level's own layout (content/CabinLayout.h): the floors of the terminal hall,
// the jet bridge and the cabin are y = 0, and the ground outside lies a storey below them at
// ApronLevel.

#include "content/models/SceneryModels.h"

#include "content/models/BuiltModel.h"
#include "content/models/Placement.h"
#include "content/CabinLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velquora {

namespace {

using glm::mat4;
using glm::vec2;
using glm::vec3;
using layout::ApronLevel;

constexpr Rgba GrassLight = rgb(0x6f9e48), GrassDark = rgb(0x5f8e3e), Concrete = rgb(0xa9aba7),
               SlabJoint = rgb(0x8b8d8a), Asphalt = rgb(0x3a3d42), MarkYellow = rgb(0xf2c230),
               MarkWhite = rgb(0xf2f2ee), MarkRed = rgb(0xd0353f), Glass = rgb(0x2d4d72), Mullion = rgb(0xe4e7ea),
               Facade = rgb(0xd6d0c2), RoofGrey = rgb(0x747b83), Steel = rgb(0x9aa3ad), Tyre = rgb(0x1c1c1c),
               Teal = rgb(0x167d7f);

// Ground seen from above only, and marks painted on it: an upward face of `size` (x, z) at
// height `y`. Flat faces, not boxes, keep the large scenery cheap to draw.
void ground(MeshBuilder& b, float y, vec2 centre, vec2 size, Rgba color) {
    b.panel({centre.x - size.x / 2, y, centre.y - size.y / 2}, {0, 0, size.y}, {size.x, 0, 0}, color);
}
void paint(MeshBuilder& b, float surface, vec2 centre, vec2 size, Rgba color, float above = 0.012f) {
    ground(b, surface + above, centre, size, color);
}

// The surfaces' tops: grass lowest, then the paved areas, then the marks on them.
constexpr float GrassTop = ApronLevel - 0.12f, PavedTop = ApronLevel - 0.06f;

// A deterministic spread in 0..1 for the scenery's n-th item.
float spread(int n, float salt) {
    const float x = std::sin(static_cast<float>(n) * 12.9898f + salt) * 43758.5453f;
    return x - std::floor(x);
}

void addGrass(MeshBuilder& b) {
    // Mown in stripes, out to the hills.
    constexpr int Stripes = 24;
    constexpr float Width = 20, Reach = Stripes * Width / 2;
    for (int i = 0; i < Stripes; ++i)
        ground(b, GrassTop, {-Reach + Width * (static_cast<float>(i) + 0.5f), 0}, {Width, 2 * Reach},
               i % 2 ? GrassLight : GrassDark);
}

// The apron between the terminal and the taxiway: concrete slabs, the two stands' lead-in lines,
// stop bars and safety lines, and the taxiway down to the runway with its holding point.
constexpr float ApronX0 = -50, ApronX1 = 80, ApronZ0 = -32, ApronZ1 = 62;
constexpr float RunwayZ = -60, RunwayHalfWidth = 15, RunwayHalfLength = 225;
constexpr float StandXs[] = {0, 45};

void addApron(MeshBuilder& b) {
    ground(b, PavedTop, {(ApronX0 + ApronX1) / 2, (ApronZ0 + ApronZ1) / 2}, {ApronX1 - ApronX0, ApronZ1 - ApronZ0},
           Concrete);
    constexpr float Slab = 7.5f;
    for (float x = ApronX0 + Slab; x < ApronX1; x += Slab)
        paint(b, PavedTop, {x, (ApronZ0 + ApronZ1) / 2}, {0.08f, ApronZ1 - ApronZ0}, SlabJoint, 0.006f);
    for (float z = ApronZ0 + Slab; z < ApronZ1; z += Slab)
        paint(b, PavedTop, {(ApronX0 + ApronX1) / 2, z}, {ApronX1 - ApronX0, 0.08f}, SlabJoint, 0.006f);
    const float taxiwayZ0 = RunwayZ + RunwayHalfWidth;
    ground(b, PavedTop, {0, (taxiwayZ0 + ApronZ0) / 2}, {22, ApronZ0 - taxiwayZ0}, Asphalt);
    for (const float x : StandXs) {
        // The lead-in line from the taxiway to the stop bar under the nose wheel.
        const float from = x == 0 ? taxiwayZ0 : ApronZ0;
        paint(b, PavedTop, {x, (from - 1.5f) / 2}, {0.3f, -1.5f - from}, MarkYellow);
        paint(b, PavedTop, {x, -1.5f}, {4, 0.4f}, MarkYellow);
        // The stand's safety line, clear of the wings and the tail; at the gate it stops short of
        // the terminal, whose lounge stands where its side would run.
        constexpr float Reach = 19, Front = -8, Back = 46;
        const bool atGate = x == 0;
        const float left = atGate ? layout::TerminalXMax + 1 : x - Reach, right = x + Reach;
        paint(b, PavedTop, {right, (Front + Back) / 2}, {0.3f, Back - Front}, MarkRed);
        paint(b, PavedTop, {(left + right) / 2, Front}, {right - left + 0.3f, 0.3f}, MarkRed);
        paint(b, PavedTop, {x, Back}, {2 * Reach + 0.3f, 0.3f}, MarkRed);
        const float leftFrom = atGate ? layout::TerminalZMax + 1 : Front;
        paint(b, PavedTop, {x - Reach, (leftFrom + Back) / 2}, {0.3f, Back - leftFrom}, MarkRed);
    }
    // The holding point before the runway: two solid lines and two dashed ones across the taxiway.
    for (int line = 0; line < 4; ++line) {
        const float z = taxiwayZ0 + 3 + 0.5f * static_cast<float>(line);
        if (line < 2) {
            paint(b, PavedTop, {0, z}, {22, 0.2f}, MarkYellow);
        } else {
            for (float x = -10; x < 10; x += 2) paint(b, PavedTop, {x + 0.5f, z}, {1, 0.2f}, MarkYellow);
        }
    }
    // A service road along the terminal's face, its edge dashed in white.
    for (float z = ApronZ0 + 1; z < ApronZ1; z += 4) paint(b, PavedTop, {-8.5f, z}, {0.2f, 2}, MarkWhite);
}

void addRunway(MeshBuilder& b) {
    constexpr float L = RunwayHalfLength, W = RunwayHalfWidth;
    ground(b, PavedTop, {0, RunwayZ}, {2 * L, 2 * W}, Asphalt);
    for (const float side : {-1.0f, 1.0f}) {
        paint(b, PavedTop, {0, RunwayZ + side * (W - 0.8f)}, {2 * L - 4, 0.5f}, MarkWhite);  // edges
        // The threshold's piano keys, the aiming point and the touchdown zone at each end.
        for (int key = -6; key <= 6; ++key)
            if (key != 0)
                paint(b, PavedTop, {side * (L - 14), RunwayZ + 1.9f * static_cast<float>(key)}, {20, 1.2f}, MarkWhite);
        for (const float aside : {-1.0f, 1.0f}) {
            paint(b, PavedTop, {side * (L - 60), RunwayZ + aside * 6}, {40, 3}, MarkWhite);
            for (int bar = 0; bar < 3; ++bar)
                paint(b, PavedTop, {side * (L - 95), RunwayZ + aside * (4 + 1.6f * static_cast<float>(bar))},
                      {18, 0.9f}, MarkWhite);
        }
        // Edge lights.
        for (float x = -L + 10; x < L; x += 30)
            b.box({x, PavedTop + 0.15f, RunwayZ + side * (W + 0.6f)}, {0.3f, 0.3f, 0.3f}, rgb(0xfff1b0));
    }
    for (float x = -L + 40; x < L - 40; x += 24) paint(b, PavedTop, {x, RunwayZ}, {12, 0.7f}, MarkWhite);
}

// A glazed band on a wall's outer face: dark glass behind light mullions every `pitch` metres.
// The face is the plane x = `at` (alongX false) or z = `at` (alongX true), facing `outward`.
// Seen from outside only, so drawn as faces standing just off the wall.
void glazing(MeshBuilder& b, bool alongX, float at, float outward, float from, float to, float bottom, float top,
             float pitch) {
    const auto place = [&](float along, float across, float length, float height, float offset, Rgba color) {
        const float face = at + outward * offset;
        // Two edges of the face whose cross product points outward.
        vec3 corner, u{0, height, 0}, v;
        if (alongX) {
            corner = {along - length / 2, across - height / 2, face};
            v = {length, 0, 0};
        } else {
            corner = {face, across - height / 2, along - length / 2};
            v = {0, 0, length};
        }
        const bool outwardFirst = glm::dot(glm::cross(u, v), alongX ? vec3(0, 0, outward) : vec3(outward, 0, 0)) > 0;
        if (outwardFirst)
            b.panel(corner, u, v, color);
        else
            b.panel(corner, v, u, color);
    };
    place((from + to) / 2, (bottom + top) / 2, to - from, top - bottom, 0.02f, Glass);
    for (float along = from; along <= to + 0.01f; along += pitch)
        place(along, (bottom + top) / 2, 0.1f, top - bottom, 0.04f, Mullion);
    for (const float y : {bottom, top}) place((from + to) / 2, y, to - from, 0.12f, 0.04f, Mullion);
}

// The gate lounge the level plays in stands a storey up on a glazed ground floor; its upper
// walls (drawn from their colliders) get windows outside, and it has a roof of glass panes in a
// steel grid (the panes are the see-through "glassRoof" model).
void addGateLounge(MeshBuilder& b) {
    using namespace layout;
    constexpr float t = WallThickness, x0 = TerminalXMin - t, x1 = TerminalXMax + t, z0 = TerminalZMin - t,
                    z1 = TerminalZMax + t;
    b.box({(x0 + x1) / 2, (ApronLevel - 0.05f) / 2, (z0 + z1) / 2}, {x1 - x0, -0.05f - ApronLevel, z1 - z0}, Facade);
    glazing(b, false, x1, 1, z0 + 0.5f, z1 - 0.5f, ApronLevel + 0.3f, -0.5f, 2.5f);
    glazing(b, true, z0, -1, x0 + 0.5f, x1 - 0.5f, ApronLevel + 0.3f, -0.5f, 2.5f);
    glazing(b, false, x1, 1, z0 + 0.6f, DoorZMin - t - 0.4f, 0.6f, 2.6f, 1.6f);
    glazing(b, false, x1, 1, DoorZMax + t + 0.4f, z1 - 0.6f, 0.6f, 2.6f, 1.6f);
    glazing(b, true, z0, -1, x0 + 0.6f, x1 - 0.6f, 0.6f, 2.6f, 1.6f);
    glazing(b, true, z1, 1, x0 + 0.6f, x1 - 0.6f, 0.6f, 2.6f, 1.6f);
    // The roof's frame: an edge beam round the top of the walls and a grid of steel.
    constexpr float roof = WallHeight + 0.3f;
    for (const float z : {z0, z1}) b.box({(x0 + x1) / 2, roof, z}, {x1 - x0, 0.6f, 0.4f}, RoofGrey);
    for (const float x : {x0, x1}) b.box({x, roof, (z0 + z1) / 2}, {0.4f, 0.6f, z1 - z0}, RoofGrey);
    for (float x = x0 + 4; x < x1 - 1; x += 4) b.box({x, roof + 0.2f, (z0 + z1) / 2}, {0.15f, 0.15f, z1 - z0}, Steel);
    for (float z = z0 + 4; z < z1 - 1; z += 4) b.box({(x0 + x1) / 2, roof + 0.2f, z}, {x1 - x0, 0.15f, 0.15f}, Steel);
    // The gate's sign beside the jet bridge.
    b.box({x1 + 0.06f, 2.0f, DoorZMin - 1.2f}, {0.08f, 0.9f, 1.4f}, rgb(0x1f4e9e), 0.03f);
    b.box({x1 + 0.11f, 2.0f, DoorZMin - 1.2f}, {0.02f, 0.35f, 0.8f}, rgb(0xffd23f));
}

// The jet bridge from outside: its underside, glazed sides, the legs and wheels that hold it up
// and the canopy that meets the aircraft's door.
void addJetBridgeOutside(MeshBuilder& b) {
    using namespace layout;
    constexpr float t = WallThickness, z0 = DoorZMin - t, z1 = DoorZMax + t;
    b.box({(BridgeXMin + BridgeXMax) / 2, -0.3f, DoorwayZ}, {BridgeXMax - BridgeXMin, 0.5f, z1 - z0}, rgb(0x5d6570));
    glazing(b, true, z0, -1, BridgeXMin + 0.5f, BridgeXMax - 0.8f, 1.0f, 2.2f, 1.2f);
    glazing(b, true, z1, 1, BridgeXMin + 0.5f, BridgeXMax - 0.8f, 1.0f, 2.2f, 1.2f);
    constexpr float legX = (BridgeXMin + BridgeXMax) / 2 + 1.5f;
    for (const float z : {z0 + 0.3f, z1 - 0.3f}) {
        b.at(translation({legX, ApronLevel, z})).cylinder(0.16f, 0, -0.5f - ApronLevel, Steel, 10);
        b.at(translation({legX, ApronLevel + 0.4f, z}) * turn(90, {1, 0, 0})).cylinder(0.4f, -0.15f, 0.3f, Tyre, 14);
    }
    b.at(mat4(1)).box({legX, ApronLevel + 0.9f, DoorwayZ}, {0.3f, 0.3f, z1 - z0}, Steel);
    // The canopy: a frame round the door, open in the middle, so that the walk aboard is clear.
    constexpr float canopyX = BridgeXMax - 0.35f;
    b.box({canopyX, 2.95f, DoorwayZ}, {0.7f, 0.3f, z1 - z0 + 0.4f}, rgb(0x3b4048));
    for (const float z : {z0 - 0.1f, z1 + 0.1f}) b.box({canopyX, 1.4f, z}, {0.7f, 3.1f, 0.2f}, rgb(0x3b4048));
}

// The main terminal behind the gate lounge: a long glazed building with gates of its own.
void addTerminalBuilding(MeshBuilder& b) {
    constexpr float x0 = -82, x1 = -32, z0 = -30, z1 = 42, top = 10;
    b.box({(x0 + x1) / 2, (ApronLevel + top) / 2, (z0 + z1) / 2}, {x1 - x0, top - ApronLevel, z1 - z0}, Facade);
    b.box({(x0 + x1) / 2 + 1, top + 0.25f, (z0 + z1) / 2}, {x1 - x0 + 3, 0.5f, z1 - z0 + 3}, RoofGrey);
    for (int unit = 0; unit < 4; ++unit)
        b.box({-70.0f + 9 * static_cast<float>(unit), top + 1.2f, 5 + 14 * std::sin(static_cast<float>(unit))},
              {4, 1.6f, 3}, rgb(0xb9bec6), 0.1f);
    for (const float floorTop : {ApronLevel, 0.0f, 5.0f})
        glazing(b, false, x1, 1, z0 + 1, z1 - 1, floorTop + 0.5f, floorTop + 4.2f, 3);
    glazing(b, true, z0, -1, x0 + 1, x1 - 1, 0.5f, 8.5f, 3);
    b.box({x1 + 0.15f, top - 0.6f, (z0 + z1) / 2}, {0.2f, 0.8f, z1 - z0}, Teal);  // the fascia's band
    // Two more gates: a bridge stub from the upper floor and its rotunda on a leg.
    for (const float z : {z0 + 8, z1 - 8}) {
        b.box({x1 + 5, 1.4f, z}, {10, 2.8f, 2.6f}, rgb(0xc9c2b3), 0.05f);
        glazing(b, true, z - 1.3f, -1, x1 + 0.5f, x1 + 9.5f, 0.8f, 2.0f, 1.2f);
        b.at(translation({x1 + 10.5f, 0, z})).cylinder(1.6f, -0.3f, 3.2f, rgb(0x8d96a0), 16);
        b.at(translation({x1 + 10.5f, ApronLevel, z})).cylinder(0.35f, 0, -0.3f - ApronLevel, Steel, 12);
        b.at(mat4(1));
    }
}

void addControlTower(MeshBuilder& b) {
    const vec3 base{-64, ApronLevel, -46};
    b.box(base + vec3(0, 2, 0), {10, 4, 10}, Facade, 0.1f);
    b.at(translation(base)).cylinder(2.2f, 0, 28, rgb(0xe2ddd2), 16);
    b.at(translation(base)).cylinder(4.4f, 28, 0.7f, RoofGrey, 16);
    b.at(translation(base)).cylinder(4.3f, 28.7f, 3.0f, Glass, 12);
    for (int post = 0; post < 12; ++post) {
        const float angle = 30.0f * static_cast<float>(post) * Degrees;
        b.at(mat4(1)).box(base + vec3(4.32f * std::cos(angle), 30.2f, 4.32f * std::sin(angle)), {0.18f, 3, 0.18f},
                          Mullion);
    }
    b.at(translation(base)).cylinder(4.8f, 31.7f, 0.6f, RoofGrey, 16);
    b.at(translation(base)).cylinder(0.12f, 32.3f, 5, Steel, 6);
    b.at(mat4(1)).sphere(base + vec3(0, 37.4f, 0), 0.3f, rgb(0xff3b30), 8);
}

void addHangar(MeshBuilder& b) {
    constexpr float x = 42, z0 = 86, depth = 34, half = 26, wall = 11, rise = 9;
    ground(b, PavedTop, {x, z0 - 12}, {2 * half + 12, 24}, Concrete);
    b.box({x, (ApronLevel + ApronLevel + wall) / 2, z0 + depth / 2}, {2 * half, wall, depth}, rgb(0xa7b1bc));
    std::vector<vec2> arch;
    for (int i = 0; i <= 12; ++i) {
        const float angle = 180.0f * static_cast<float>(i) / 12 * Degrees;
        arch.push_back({half * std::cos(angle), ApronLevel + wall + rise * std::sin(angle)});
    }
    b.at(translation({x, 0, z0})).extrusion(arch, 0, depth, rgb(0x8e9aa7)).at(mat4(1));
    // Its doors, in panels.
    b.box({x, ApronLevel + (wall - 1) / 2, z0 - 0.05f}, {2 * half - 4, wall - 1, 0.1f}, rgb(0x5d6874));
    for (float along = x - half + 2; along <= x + half - 2; along += 4)
        b.box({along, ApronLevel + (wall - 1) / 2, z0 - 0.12f}, {0.12f, wall - 1, 0.06f}, rgb(0xc3cad2));
}

void addMastsAndVehicles(MeshBuilder& b) {
    for (const vec2 at : {vec2(-6, -26), vec2(24, -26), vec2(70, -26), vec2(24, 58), vec2(70, 58)}) {
        b.at(translation({at.x, ApronLevel, at.y})).cylinder(0.22f, 0, 20, Steel, 8).at(mat4(1));
        b.box({at.x, ApronLevel + 20.2f, at.y}, {2.4f, 0.7f, 0.5f}, rgb(0x4a4f56));
        b.box({at.x, ApronLevel + 20.0f, at.y - 0.27f}, {2.1f, 0.45f, 0.04f}, rgb(0xfff4c8));
    }
    const auto wheels = [&](vec3 centre, float halfTrack, float halfBase, float radius) {
        for (const float x : {-halfTrack, halfTrack})
            for (const float z : {-halfBase, halfBase})
                b.at(translation(centre + vec3(x, radius, z)) * turn(90, {0, 0, 1}))
                    .cylinder(radius, -0.15f, 0.3f, Tyre, 12);
        b.at(mat4(1));
    };
    // A tug before the nose, a fuel truck behind the wing and a catering truck at the rear door.
    const vec3 tug{0, ApronLevel, -8};
    b.box(tug + vec3(0, 0.75f, 0), {2.2f, 0.8f, 3.6f}, rgb(0xe8b100), 0.1f);
    b.box(tug + vec3(0, 1.5f, 1.0f), {1.6f, 0.8f, 1.0f}, rgb(0x2b2f36), 0.05f);
    wheels(tug, 1.0f, 1.2f, 0.4f);
    const vec3 fuel{14, ApronLevel, 31};
    b.box(fuel + vec3(0, 1.5f, -2.6f), {2.4f, 1.8f, 1.8f}, rgb(0xf4f4f4), 0.1f);
    b.at(translation(fuel + vec3(0, 1.6f, 0.8f)) * turn(90, {1, 0, 0})).cylinder(1.1f, -2.4f, 4.8f, rgb(0xe1e4e8), 16);
    b.at(mat4(1)).box(fuel + vec3(0, 1.0f, 3.3f), {2.0f, 0.5f, 0.5f}, rgb(0xd7263d));
    wheels(fuel, 1.1f, 2.4f, 0.5f);
    const vec3 catering{6.2f, ApronLevel, 33};
    b.box(catering + vec3(0, 1.4f, -2.4f), {2.2f, 1.6f, 1.6f}, rgb(0x2a6fdb), 0.08f);
    b.box(catering + vec3(0, 0.55f, 0.6f), {2.2f, 0.3f, 4.4f}, rgb(0x3b4048));
    b.box(catering + vec3(0, 2.1f, 0.6f), {2.4f, 2.2f, 4.2f}, rgb(0xf4f4f4), 0.08f);
    for (const float side : {-1.0f, 1.0f}) b.box(catering + vec3(side * 1.0f, 1.2f, 0.6f), {0.1f, 1.2f, 3}, Steel);
    wheels(catering, 1.0f, 1.9f, 0.45f);
    // Cones at the nose and the wing tips.
    for (const vec3 cone : {vec3(2.5f, 0, -6), vec3(-2.5f, 0, -6), vec3(17, 0, 19), vec3(-17, 0, 19)}) {
        b.at(translation(cone + vec3(0, ApronLevel, 0)))
            .lathe({{0, 0}, {0.22f, 0}, {0.22f, 0.04f}, {0.06f, 0.6f}, {0, 0.6f}}, 10, rgb(0xff6b1a));
    }
    b.at(mat4(1));
}

// Trees in a belt round the airfield, clear of the runway, and hills on the horizon.
void addSurroundings(MeshBuilder& b) {
    constexpr int Trees = 48;
    for (int i = 0; i < Trees; ++i) {
        const float angle = (360.0f * static_cast<float>(i) / Trees + 4 * spread(i, 1)) * Degrees;
        const float reach = 135 + 30 * spread(i, 2);
        const vec3 at{reach * std::cos(angle), GrassTop, reach * std::sin(angle)};
        if (std::abs(at.z - RunwayZ) < RunwayHalfWidth + 12) continue;
        const float height = 6 + 5 * spread(i, 3);
        b.at(translation(at)).cylinder(0.4f, 0, height * 0.45f, rgb(0x6b4a2b), 4);
        const Rgba leaves = i % 3 == 0 ? rgb(0x3f6f35) : i % 3 == 1 ? rgb(0x4d7d3a) : rgb(0x355f30);
        if (i % 4 == 0)
            b.lathe({{0, height * 0.3f}, {height * 0.3f, height * 0.3f}, {0, height * 1.1f}}, 6, leaves);
        else
            b.at(mat4(1)).sphere(at + vec3(0, height * 0.7f, 0), height * 0.33f, leaves, 6);
    }
    b.at(mat4(1));
    constexpr int Hills = 20;
    for (int i = 0; i < Hills; ++i) {
        const float angle = (360.0f * static_cast<float>(i) / Hills + 6 * spread(i, 4)) * Degrees;
        const float reach = 200 + 8 * spread(i, 5), width = 36 + 20 * spread(i, 6), height = 12 + 18 * spread(i, 7);
        std::vector<vec2> mound = {{0, -1}};
        for (int step = 0; step <= 4; ++step) {
            const float a = 90.0f * static_cast<float>(step) / 4 * Degrees;
            mound.push_back({width * std::cos(a), height * std::sin(a) - 1});
        }
        mound.push_back({0, height - 1});
        const Rgba green = i % 3 == 0 ? rgb(0x587d4f) : i % 3 == 1 ? rgb(0x4c6e47) : rgb(0x6a8857);
        b.at(translation({reach * std::cos(angle), GrassTop, reach * std::sin(angle)})).lathe(mound, 10, green);
    }
    b.at(mat4(1));
}

Model airfield() {
    MeshBuilder b;
    addGrass(b);
    addApron(b);
    addRunway(b);
    addGateLounge(b);
    addJetBridgeOutside(b);
    addTerminalBuilding(b);
    addControlTower(b);
    addHangar(b);
    addMastsAndVehicles(b);
    addSurroundings(b);
    return sceneryModel(b);
}

// The gate lounge's roof panes, seen through from above and below.
Model glassRoof() {
    using namespace layout;
    MeshBuilder b;
    b.panel({TerminalXMin, WallHeight + 0.35f, TerminalZMin}, {0, 0, TerminalZMax - TerminalZMin},
            {TerminalXMax - TerminalXMin, 0, 0}, rgb(0xbfe3ff, 0.28f));
    Model model = staticModel(b);
    model.glow = true;
    return model;
}

// The sky: a dome from a pale horizon to a deeper blue overhead, the sun where the light comes
// from, and clouds. The dome and the sun face inward and are lit evenly (their normals all
// point up), so that only their colours grade them.
constexpr float SkyRadius = 228;

Model sky() {
    struct Ring {
        float elevation;  // degrees
        Rgba color;
    };
    // Colours picked against the distance haze that the renderer lays over far surfaces.
    const Ring rings[] = {{-12, rgb(0xf2f4f2)}, {0, rgb(0xffffff)},  {3, rgb(0xf4fbff)},  {9, rgb(0xc8e2fb)},
                          {20, rgb(0x8cc0f0)},  {38, rgb(0x5b9ee6)}, {60, rgb(0x3d86db)}, {90, rgb(0x2f78d2)}};
    constexpr int Around = 36;
    MeshData dome;
    const auto corner = [](float elevation, float azimuth) {
        return SkyRadius * vec3(std::cos(elevation * Degrees) * std::cos(azimuth * Degrees),
                                std::sin(elevation * Degrees),
                                std::cos(elevation * Degrees) * std::sin(azimuth * Degrees));
    };
    for (const Ring& ring : rings)
        for (int i = 0; i < Around; ++i) {
            const auto channel = [](float c) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
            };
            dome.vertices.push_back({corner(ring.elevation, 360.0f * static_cast<float>(i) / Around),
                                     {0, 1, 0},
                                     {channel(ring.color.r), channel(ring.color.g), channel(ring.color.b), 255}});
        }
    const auto index = [&](std::size_t ring, int i) {
        return static_cast<std::uint32_t>(ring * Around + (i % Around));
    };
    for (std::size_t ring = 0; ring + 1 < std::size(rings); ++ring)
        for (int i = 0; i < Around; ++i) {
            // Wound to face the dome's centre; the last band closes on the zenith in one
            // triangle a step.
            for (const std::uint32_t v : {index(ring, i), index(ring, i + 1), index(ring + 1, i)})
                dome.indices.push_back(v);
            if (rings[ring + 1].elevation < 90)
                for (const std::uint32_t v : {index(ring, i + 1), index(ring + 1, i + 1), index(ring + 1, i)})
                    dome.indices.push_back(v);
        }
    MeshBuilder sun;
    const vec3 towardSun = glm::normalize(vec3(0.35f, 0.85f, -0.4f));
    sun.sphere(towardSun * (SkyRadius - 6), 7, rgb(0xfff6d0), 12);
    MeshData sunMesh = sun.take();
    for (MeshVertex& vertex : sunMesh.vertices) vertex.normal = {0, 1, 0};
    MeshBuilder clouds;
    for (int i = 0; i < 11; ++i) {
        const float angle = (33.0f * static_cast<float>(i) + 20 * spread(i, 8)) * Degrees;
        const float reach = 165 + 30 * spread(i, 9);
        const vec3 at{reach * std::cos(angle), 45 + 30 * spread(i, 10), reach * std::sin(angle)};
        for (int puff = 0; puff < 4; ++puff) {
            const float size = 7 + 5 * spread(i * 5 + puff, 11);
            const vec3 offset{(static_cast<float>(puff) - 1.5f) * 7, 2 * spread(i * 5 + puff, 12),
                              6 * (spread(i * 5 + puff, 13) - 0.5f)};
            clouds.at(translation(at + offset) * glm::scale(mat4(1), {1, 0.45f, 1}))
                .sphere({0, 0, 0}, size, rgb(0xffffff), 7);
        }
    }
    Model model;
    model.parts.push_back({Joint::Root, std::move(dome)});
    model.parts.push_back({Joint::Root, std::move(sunMesh)});
    model.parts.push_back({Joint::Root, clouds.take()});
    model.scenery = true;
    return model;
}

// The surface of a mesh inside the box lo..hi taken away: triangles reaching into it are split
// until small and the pieces inside dropped (the door cut into the hull).
struct CutBox {
    vec3 lo, hi;
    bool contains(vec3 p) const { return glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi)); }
    bool reaches(const vec3& a, const vec3& b, const vec3& c) const {
        return glm::all(glm::greaterThan(glm::max(a, glm::max(b, c)), lo)) &&
               glm::all(glm::lessThan(glm::min(a, glm::min(b, c)), hi));
    }
};

void addTriangle(MeshData& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    for (const MeshVertex* v : {&a, &b, &c}) {
        out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
        out.vertices.push_back(*v);
    }
}

void keepOutside(const CutBox& cut, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, MeshData& out,
                 int depth) {
    if (!cut.reaches(a.position, b.position, c.position)) {
        addTriangle(out, a, b, c);
        return;
    }
    if (cut.contains(a.position) && cut.contains(b.position) && cut.contains(c.position)) return;
    const float ab = glm::distance(a.position, b.position), bc = glm::distance(b.position, c.position),
                ca = glm::distance(c.position, a.position);
    if (std::max({ab, bc, ca}) < 0.35f || depth > 28) {
        if (!cut.contains((a.position + b.position + c.position) / 3.0f)) addTriangle(out, a, b, c);
        return;
    }
    const auto middle = [](const MeshVertex& p, const MeshVertex& q) {
        MeshVertex m = p;
        m.position = (p.position + q.position) / 2.0f;
        const vec3 normal = p.normal + q.normal;
        m.normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : p.normal;
        return m;
    };
    // Split the longest edge, keeping the winding.
    if (ab >= bc && ab >= ca) {
        const MeshVertex m = middle(a, b);
        keepOutside(cut, a, m, c, out, depth + 1);
        keepOutside(cut, m, b, c, out, depth + 1);
    } else if (bc >= ca) {
        const MeshVertex m = middle(b, c);
        keepOutside(cut, a, b, m, out, depth + 1);
        keepOutside(cut, a, m, c, out, depth + 1);
    } else {
        const MeshVertex m = middle(c, a);
        keepOutside(cut, a, b, m, out, depth + 1);
        keepOutside(cut, m, b, c, out, depth + 1);
    }
}

void cutAway(Model& model, const CutBox& cut) {
    for (ModelPart& part : model.parts) {
        // Triangles clear of the box keep their shared corners; the others are split anew.
        MeshData split;
        std::vector<std::uint32_t> kept;
        const MeshData& mesh = part.mesh;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                             &c = mesh.vertices[mesh.indices[i + 2]];
            if (cut.reaches(a.position, b.position, c.position))
                keepOutside(cut, a, b, c, split, 0);
            else
                kept.insert(kept.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
        }
        const auto base = static_cast<std::uint32_t>(part.mesh.vertices.size());
        part.mesh.indices = std::move(kept);
        part.mesh.vertices.insert(part.mesh.vertices.end(), split.vertices.begin(), split.vertices.end());
        for (const std::uint32_t index : split.indices) part.mesh.indices.push_back(base + index);
    }
}

// The landing gear of an aircraft whose cabin floor is y = 0, standing on the apron: the nose
// wheels at `noseZ` and the main wheels under the wings at `mainZ`.
void addGear(Model& model, float noseZ, float mainZ) {
    MeshBuilder b;
    const auto wheelPair = [&](vec3 axle, float radius, float halfTrack) {
        for (const float side : {-1.0f, 1.0f})
            b.at(translation(axle + vec3(side * halfTrack, 0, 0)) * turn(90, {0, 0, 1}))
                .cylinder(radius, -0.17f, 0.34f, Tyre, 10)
                .cylinder(radius * 0.5f, -0.18f, 0.36f, Steel, 6);
        b.at(mat4(1));
    };
    const vec3 nose{0, ApronLevel + 0.45f, noseZ};
    b.at(translation(nose)).cylinder(0.11f, 0, 1.2f, Steel, 8);
    wheelPair(nose, 0.45f, 0.22f);
    for (const float side : {-1.0f, 1.0f}) {
        const vec3 axle{side * 1.7f, ApronLevel + 0.6f, mainZ};
        b.at(translation(axle)).cylinder(0.17f, 0, 0.9f, Steel, 8);
        wheelPair(axle + vec3(0, 0, -0.6f), 0.6f, 0.3f);
        wheelPair(axle + vec3(0, 0, 0.6f), 0.6f, 0.3f);
        b.box(axle, {0.2f, 0.2f, 1.4f}, Steel);
    }
    model.parts.push_back({Joint::Root, b.take()});
}

// The showroom's dressing, over its carpet and backdrop (the "showroom" model): a tall framed
// panel behind each pedestal, windows onto the apron between them, a patterned border round the
// carpet and a lamp over each pedestal. The pedestals stand along +x, 2.5 m apart, from x = 0;
// the backdrop's face is z = 2.9.
Model showroomDressing() {
    constexpr int Pedestals = 4;
    constexpr float Spacing = 2.5f, Wall = 2.88f;
    MeshBuilder b;
    for (int i = 0; i < Pedestals; ++i) {
        const float x = Spacing * static_cast<float>(i);
        b.box({x, 2.3f, Wall - 0.02f}, {1.9f, 4.2f, 0.04f}, rgb(0xe0b53a), 0.01f);  // frame
        b.box({x, 2.3f, Wall - 0.05f}, {1.7f, 4.0f, 0.04f}, i % 2 ? rgb(0x2f4858) : rgb(0x3d5a80));
        b.box({x, 4.0f, Wall - 0.08f}, {1.2f, 0.08f, 0.03f}, rgb(0xf4f1de));
        // The lamp over the pedestal.
        b.at(translation({x, 4.6f, 0})).cylinder(0.25f, 0, 0.3f, rgb(0x2b2f36), 14);
        b.at(translation({x, 4.58f, 0})).disc(0.2f, rgb(0xfff6d0), rgb(0xffe08a), 14).at(mat4(1));
    }
    // Windows between the panels, onto a sky with a plane in it.
    for (int i = 0; i <= Pedestals; ++i) {
        const float x = Spacing * (static_cast<float>(i) - 0.5f);
        b.box({x, 2.6f, Wall - 0.02f}, {0.5f, 2.6f, 0.04f}, Mullion, 0.01f);
        b.box({x, 2.9f, Wall - 0.05f}, {0.4f, 1.8f, 0.03f}, rgb(0x9ccbea));
        b.box({x, 2.2f, Wall - 0.05f}, {0.4f, 0.6f, 0.03f}, rgb(0x7fb2e5));
        b.box({x, 3.2f, Wall - 0.07f}, {0.22f, 0.04f, 0.02f}, rgb(0xf6f6f2));
        b.box({x + 0.02f, 3.2f, Wall - 0.07f}, {0.04f, 0.18f, 0.02f}, rgb(0xf6f6f2));
    }
    // A skirting board along the wall and a chequered border round the carpet.
    b.box({3.75f, 0.15f, Wall - 0.03f}, {40, 0.3f, 0.06f}, rgb(0x3d405b));
    constexpr float carpetX0 = 3.75f - 7, carpetX1 = 3.75f + 7, carpetZ0 = -2.5f, carpetZ1 = 2.5f;
    for (float x = carpetX0; x < carpetX1 - 0.01f; x += 0.5f)
        for (const float z : {carpetZ0 + 0.25f, carpetZ1 - 0.25f})
            b.box({x + 0.25f, -0.025f, z}, {0.5f, 0.01f, 0.5f},
                  static_cast<int>((x - carpetX0) * 2) % 2 ? rgb(0xf2cc8f) : rgb(0x5b8a72));
    // A lighter runner along the row of pedestals, edged in gold.
    b.box({3.75f, -0.028f, 0}, {carpetX1 - carpetX0 - 1, 0.01f, 2.2f}, rgb(0xa9cdb9));
    for (const float z : {-1.15f, 1.15f})
        b.box({3.75f, -0.027f, z}, {carpetX1 - carpetX0 - 1, 0.01f, 0.1f}, rgb(0xe0b53a));
    // Before the carpet, a floor of light and dark tiles.
    for (int i = 0; i < 28; ++i)
        for (int j = 0; j < 6; ++j)
            b.box({-3.25f + 0.5f * static_cast<float>(i) + 0.25f, -0.045f, -2.75f - 0.5f * static_cast<float>(j)},
                  {0.5f, 0.01f, 0.5f}, (i + j) % 2 ? rgb(0xe9e4d4) : rgb(0xb8b2a0));
    return sceneryModel(b);
}

// The aircraft's side door, on its object in the doorway: closed, the leaf fills the opening in
// the cabin's wall; open, it slides out and forward into the hull beside the opening.
Model sideDoor() {
    using namespace layout;
    MeshBuilder b;
    constexpr float height = 2.2f, width = DoorZMax - DoorZMin;
    b.box({-0.1f, height / 2, 0}, {0.12f, height, width - 0.04f}, rgb(0xd8dde3), 0.02f);
    for (const float side : {-1.0f, 1.0f}) {
        b.box({-0.1f + side * 0.065f, 1.5f, 0}, {0.01f, 0.34f, 0.26f}, rgb(0x5d9ad0));                // its window
        b.box({-0.1f + side * 0.07f, 1.0f, width / 2 - 0.3f}, {0.03f, 0.06f, 0.22f}, rgb(0x7d8690));  // handle
    }
    Model model = staticModel(b);
    model.door = true;
    model.opensBy = {-0.32f, 0, -(width + 0.1f)};
    return model;
}

}  // namespace

void addSceneryModels(ModelBuilders& library) {
    library["sideDoor"] = sideDoor;
    library["showroomDressing"] = showroomDressing;
    library["airfield"] = airfield;
    library["glassRoof"] = glassRoof;
    library["sky"] = sky;
    // The aircraft at the gate, around the cabin: its side door open to the jet bridge and its
    // wheels on the apron below.
    const std::function<Model()> aroundCabin = library.at("aircraftAroundCabin");
    library["gateAircraft"] = [aroundCabin] {
        using namespace layout;
        Model model = aroundCabin();
        cutAway(model, {{-4, -0.05f, DoorZMin - WallThickness}, {-1.2f, WallHeight - 0.25f, DoorZMax + WallThickness}});
        addGear(model, NoseZ - 1.5f, TailZ / 2 + 1);
        return model;
    };
    // An aircraft parked on a stand of its own (the "aircraft" model on its wheels).
    const std::function<Model()> aircraft = library.at("aircraft");
    library["parkedAircraft"] = [aircraft] {
        Model model = aircraft();
        addGear(model, layout::NoseZ - 1.5f - layout::TailZ / 2, 1);
        return model;
    };
}

}  // namespace velquora
