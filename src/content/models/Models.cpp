// Every model a player meets, built from the mesh builder's solids. Sizes in metres; a model
// stands on y = 0 and faces +z unless its comment says otherwise.
//
// In this file: characters (attendants, passengers, pilots); dishes; props (trays, seats, the
// cabin and the airport, the aircraft, phones, parachutes); markers and boards; the table of
// names (builders); the library the shells hand to the renderer (modelLibrary).

#include "content/models/Models.h"

#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/LevelSceneParts.h"
#include "content/models/BuiltModel.h"
#include "content/models/Placement.h"
#include "content/models/SceneryModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace velquora {

namespace {

using glm::mat4;
using glm::vec2;
using glm::vec3;

// --- Characters ---

enum class HairStyle { Short, Bun, Long, Ponytail, Bald };
enum class Headwear { None, AttendantCap, PilotCap };

struct Look {
    Rgba skin, hair, top, bottom, shoes, accent;
    HairStyle hairStyle = HairStyle::Short;
    Headwear headwear = Headwear::None;
    bool skirt = false;
    bool tie = false;
    bool scarf = false;
    bool epaulettes = false;
    float height = 1;  // scale of the whole figure
};

constexpr float HipHeight = 0.92f, KneeHeight = 0.52f, ShoulderHeight = 1.38f, ElbowHeight = 1.14f, ShoulderX = 0.245f,
                HipX = 0.1f;
constexpr float HeadHeight = 1.6f, HeadRadius = 0.12f;

// The head's hair: a cap over the crown and the style's back part.
void addHair(MeshBuilder& head, const Look& look) {
    if (look.hairStyle == HairStyle::Bald) return;
    std::vector<vec2> cap;
    const float r = HeadRadius * 1.08f;
    for (int i = 0; i <= 5; ++i) {
        const float angle = (100 + 16 * i) * Degrees;  // from just above the ears to the crown
        cap.push_back({r * std::sin(angle), -r * std::cos(angle)});
    }
    head.at(translation({0, HeadHeight + 0.01f, -0.01f})).lathe(cap, 16, look.hair).at(mat4(1));
    switch (look.hairStyle) {
        case HairStyle::Short:
            head.box({0, HeadHeight - 0.01f, -0.075f}, {0.22f, 0.16f, 0.09f}, look.hair, 0.04f);
            break;
        case HairStyle::Bun:
            head.box({0, HeadHeight - 0.01f, -0.075f}, {0.22f, 0.16f, 0.09f}, look.hair, 0.04f);
            head.sphere({0, HeadHeight + 0.05f, -0.14f}, 0.065f, look.hair, 10);
            break;
        case HairStyle::Long:
            head.box({0, HeadHeight - 0.1f, -0.08f}, {0.27f, 0.36f, 0.1f}, look.hair, 0.04f);
            break;
        case HairStyle::Ponytail:
            head.box({0, HeadHeight - 0.01f, -0.075f}, {0.22f, 0.16f, 0.09f}, look.hair, 0.04f);
            head.at(translation({0, HeadHeight - 0.28f, -0.15f})).capsule(0.045f, 0, 0.26f, look.hair, 8).at(mat4(1));
            break;
        case HairStyle::Bald:
            break;
    }
}

void addHeadwear(MeshBuilder& head, const Look& look) {
    const float top = HeadHeight + HeadRadius * 0.8f;
    if (look.headwear == Headwear::AttendantCap) {
        head.at(translation({0, top - 0.02f, 0.01f}) * turn(-8, {1, 0, 0})).cylinder(0.085f, 0, 0.06f, look.accent, 14);
        head.at(mat4(1));
    } else if (look.headwear == Headwear::PilotCap) {
        head.at(translation({0, top - 0.03f, 0})).cylinder(0.135f, 0, 0.07f, look.bottom, 16).at(mat4(1));
        head.box({0, top - 0.02f, 0.12f}, {0.2f, 0.02f, 0.09f}, rgb(0x15151a), 0.005f);
        head.box({0, top + 0.01f, 0.13f}, {0.05f, 0.03f, 0.012f}, rgb(0xe0b53a));
    }
}

Model character(const Look& look) {
    Model model;
    model.character = true;
    model.shadowRadius = 0.38f * look.height;
    const auto pivot = [&](Joint joint, vec3 at) { model.pivots[static_cast<size_t>(joint)] = at; };
    const auto keep = [&](Joint joint, MeshBuilder& builder) { model.parts.push_back({joint, builder.take()}); };
    pivot(Joint::Body, {0, HipHeight, 0});
    pivot(Joint::Head, {0, 1.45f, 0});

    // Legs: thigh and shin on each side, the shoe with the shin. Left is −x (the figure faces +z).
    const Rgba legs = look.skirt ? rgb(0x4a3b38) : look.bottom;
    for (const float side : {-1.0f, 1.0f}) {
        const Joint thigh = side < 0 ? Joint::LeftThigh : Joint::RightThigh;
        const Joint shin = side < 0 ? Joint::LeftShin : Joint::RightShin;
        pivot(thigh, {side * HipX, HipHeight, 0});
        pivot(shin, {side * HipX, KneeHeight, 0});
        MeshBuilder upper;
        upper.at(translation({side * HipX, 0, 0}))
            .capsule(0.085f, KneeHeight - 0.04f, HipHeight - KneeHeight + 0.08f, legs, 10);
        keep(thigh, upper);
        MeshBuilder lower;
        lower.at(translation({side * HipX, 0, 0})).capsule(0.07f, 0.07f, KneeHeight - 0.04f, legs, 10);
        lower.at(mat4(1)).box({side * HipX, 0.045f, 0.04f}, {0.11f, 0.09f, 0.25f}, look.shoes, 0.03f);
        keep(shin, lower);
    }

    // Body: hips, torso, neck, and what is worn on them.
    MeshBuilder body;
    body.box({0, HipHeight, 0}, {0.36f, 0.16f, 0.22f}, look.bottom, 0.06f);
    body.box({0, 1.17f, 0}, {0.4f, 0.46f, 0.24f}, look.top, 0.08f);
    body.cylinder(0.055f, 1.36f, 0.14f, look.skin, 10);
    if (look.scarf) {
        body.box({0, 1.36f, 0.1f}, {0.2f, 0.07f, 0.07f}, look.accent, 0.025f);
        body.box({0.05f, 1.28f, 0.125f}, {0.07f, 0.12f, 0.025f}, look.accent, 0.01f);
    }
    if (look.tie) {
        body.box({0, 1.36f, 0.118f}, {0.09f, 0.06f, 0.02f}, rgb(0xffffff));
        body.extrusion({{-0.03f, 1.34f}, {0.03f, 1.34f}, {0.04f, 1.08f}, {0, 1.03f}, {-0.04f, 1.08f}}, 0.12f, 0.135f,
                       look.accent);
    }
    if (look.epaulettes)
        for (const float side : {-1.0f, 1.0f}) body.box({side * 0.16f, 1.395f, 0}, {0.1f, 0.02f, 0.1f}, rgb(0xe0b53a));
    // Two buttons down the front show which way the figure faces.
    for (const float y : {1.05f, 1.17f}) body.sphere({0, y, 0.122f}, 0.014f, look.accent, 6);
    keep(Joint::Body, body);
    if (look.skirt) {
        MeshBuilder skirt;
        skirt.lathe({{0, HipHeight + 0.02f},
                     {0.2f, HipHeight + 0.02f},
                     {0.2f, HipHeight + 0.02f},
                     {0.25f, 0.56f},
                     {0.25f, 0.56f},
                     {0, 0.56f}},
                    14, look.bottom);
        keep(Joint::Body, skirt);
    }

    // Arms: the upper sleeve from the shoulder, the lower sleeve and the hand from the elbow.
    for (const float side : {-1.0f, 1.0f}) {
        const Joint arm = side < 0 ? Joint::LeftArm : Joint::RightArm;
        const Joint forearm = side < 0 ? Joint::LeftForearm : Joint::RightForearm;
        pivot(arm, {side * ShoulderX, ShoulderHeight, 0});
        pivot(forearm, {side * ShoulderX, ElbowHeight, 0});
        MeshBuilder upper;
        upper.at(translation({side * ShoulderX, 0, 0}))
            .capsule(0.058f, ElbowHeight - 0.05f, ShoulderHeight + 0.04f - (ElbowHeight - 0.05f), look.top, 10);
        keep(arm, upper);
        MeshBuilder lower;
        lower.at(translation({side * ShoulderX, 0, 0})).capsule(0.056f, 0.9f, ElbowHeight + 0.05f - 0.9f, look.top, 10);
        lower.at(mat4(1)).sphere({side * ShoulderX, 0.88f, 0.01f}, 0.052f, look.skin, 8);
        keep(forearm, lower);
    }

    // Head: face, eyes, mouth, hair, headwear.
    MeshBuilder head;
    head.sphere({0, HeadHeight, 0}, HeadRadius, look.skin, 16);
    for (const float side : {-1.0f, 1.0f})
        head.sphere({side * 0.045f, HeadHeight + 0.015f, 0.105f}, 0.018f, rgb(0x1d1a1a), 6);
    head.box({0, HeadHeight - 0.05f, 0.112f}, {0.05f, 0.012f, 0.01f}, rgb(0xa8474a));
    addHair(head, look);
    addHeadwear(head, look);
    keep(Joint::Head, head);

    if (look.height != 1) {
        for (ModelPart& part : model.parts)
            for (MeshVertex& vertex : part.mesh.vertices) vertex.position *= look.height;
        for (vec3& at : model.pivots) at *= look.height;
    }
    return model;
}

// The four attendants of the shop, each in a uniform of its own.
Look attendantLook(int index) {
    switch (index) {
        case 1:  // burgundy with a gold scarf, long dark hair
            return {.skin = rgb(0xc98f6b),
                    .hair = rgb(0x2b1a12),
                    .top = rgb(0x7a1f35),
                    .bottom = rgb(0x5e1628),
                    .shoes = rgb(0x1a1214),
                    .accent = rgb(0xe6b73e),
                    .hairStyle = HairStyle::Long,
                    .headwear = Headwear::None,
                    .skirt = true,
                    .scarf = true};
        case 2:  // teal jacket and trousers, a tie, short black hair
            return {.skin = rgb(0x8d5a3b),
                    .hair = rgb(0x111111),
                    .top = rgb(0x167d7f),
                    .bottom = rgb(0x23393f),
                    .shoes = rgb(0x111111),
                    .accent = rgb(0xf08a24),
                    .hairStyle = HairStyle::Short,
                    .headwear = Headwear::None,
                    .tie = true,
                    .height = 1.05f};
        case 3:  // lavender with a white scarf, copper ponytail and cap
            return {.skin = rgb(0xf0c8a8),
                    .hair = rgb(0xb5532a),
                    .top = rgb(0x7b5ea7),
                    .bottom = rgb(0x4b3a6b),
                    .shoes = rgb(0x2a2030),
                    .accent = rgb(0xf4f4f4),
                    .hairStyle = HairStyle::Ponytail,
                    .headwear = Headwear::AttendantCap,
                    .skirt = true,
                    .scarf = true};
        default:  // navy with a red scarf and cap, a blonde bun
            return {.skin = rgb(0xf2c9a0),
                    .hair = rgb(0xe3c16f),
                    .top = rgb(0x1f3a73),
                    .bottom = rgb(0x172c57),
                    .shoes = rgb(0x101018),
                    .accent = rgb(0xd7263d),
                    .hairStyle = HairStyle::Bun,
                    .headwear = Headwear::AttendantCap,
                    .skirt = true,
                    .scarf = true};
    }
}

constexpr int PassengerLooks = 8;

// Passengers in everyday clothes: skin, hair, clothes and build vary with the look's number.
Look passengerLookOf(int index) {
    static constexpr unsigned Skins[] = {0xf1c27d, 0xe0ac69, 0x8d5524, 0xc68642,
                                         0xffdbac, 0x6b4226, 0xd9a066, 0xf5d0b0};
    static constexpr unsigned Hairs[] = {0x3b2a1a, 0x111111, 0xd9c07a, 0x7f7f7f,
                                         0x8a3b12, 0x2d1b0e, 0xcfcfcf, 0x4a2f1b};
    static constexpr unsigned Tops[] = {0x3a7d44, 0xd1495b, 0xedae49, 0x00798c, 0x6a4c93, 0xf4f1de, 0x2f4858, 0xe07a5f};
    static constexpr unsigned Bottoms[] = {0x30343f, 0x4d5a6b, 0x6b4f3a, 0x283044,
                                           0x847577, 0x1b263b, 0x5c5346, 0x3d405b};
    static constexpr HairStyle Styles[] = {HairStyle::Short,    HairStyle::Long,  HairStyle::Short, HairStyle::Bald,
                                           HairStyle::Ponytail, HairStyle::Short, HairStyle::Bun,   HairStyle::Long};
    static constexpr float Heights[] = {1.0f, 0.96f, 1.04f, 0.98f, 0.94f, 1.06f, 0.92f, 1.0f};
    const size_t i = static_cast<size_t>(index % PassengerLooks);
    return {.skin = rgb(Skins[i]),
            .hair = rgb(Hairs[i]),
            .top = rgb(Tops[i]),
            .bottom = rgb(Bottoms[i]),
            .shoes = rgb(0x2b2118),
            .accent = rgb(Bottoms[(i + 3) % PassengerLooks]),
            .hairStyle = Styles[i],
            .skirt = i == 4,
            .height = Heights[i]};
}

Look pilotLook(bool captain) {
    return {.skin = captain ? rgb(0xe8b48f) : rgb(0xa0694a),
            .hair = captain ? rgb(0x9a9a9a) : rgb(0x1e140c),
            .top = rgb(0xf7f7f7),
            .bottom = rgb(0x1b2340),
            .shoes = rgb(0x0e0e0e),
            .accent = rgb(0x1b2340),
            .hairStyle = HairStyle::Short,
            .headwear = Headwear::PilotCap,
            .tie = true,
            .epaulettes = true};
}

// --- Dishes (about 0.1 to 0.2 m across, standing on y = 0) ---

constexpr Rgba White = rgb(0xf6f6f2);

void tea(MeshBuilder& b) {
    b.lathe({{0, 0}, {0.07f, 0}, {0.075f, 0.008f}, {0.075f, 0.008f}, {0, 0.008f}}, 20, White);  // saucer
    b.lathe({{0, 0.008f}, {0.03f, 0.008f}, {0.03f, 0.008f}, {0.045f, 0.06f}, {0.045f, 0.06f}, {0, 0.06f}}, 18, White);
    b.at(translation({0, 0.055f, 0})).disc(0.041f, rgb(0xb5651d), rgb(0x9c4f12), 18).at(mat4(1));  // the tea
    b.box({0.055f, 0.035f, 0}, {0.02f, 0.03f, 0.008f}, White, 0.004f);                             // handle
    b.box({-0.03f, 0.04f, 0.045f}, {0.018f, 0.022f, 0.002f}, rgb(0xf2c230));                       // the bag's tag
}

void coffee(MeshBuilder& b) {
    b.lathe({{0, 0}, {0.035f, 0}, {0.035f, 0}, {0.045f, 0.11f}, {0.045f, 0.11f}, {0, 0.11f}}, 18, rgb(0x6f4e37));
    b.lathe({{0, 0.045f}, {0.04f, 0.045f}, {0.04f, 0.045f}, {0.043f, 0.085f}, {0.043f, 0.085f}, {0, 0.085f}}, 18,
            rgb(0xc8a27a));  // sleeve
    b.lathe({{0, 0.11f}, {0.048f, 0.11f}, {0.048f, 0.11f}, {0.044f, 0.125f}, {0.044f, 0.125f}, {0, 0.125f}}, 18,
            rgb(0x2b2118));  // a dark lid: from above, unlike the tea's white cup
}

void juice(MeshBuilder& b) {
    b.lathe({{0, 0}, {0.035f, 0}, {0.035f, 0}, {0.04f, 0.14f}, {0.04f, 0.14f}, {0, 0.14f}}, 18, rgb(0xff9f1c));
    b.lathe({{0.037f, 0.12f}, {0.04f, 0.12f}, {0.04f, 0.12f}, {0.042f, 0.15f}, {0.042f, 0.15f}, {0.037f, 0.15f}}, 18,
            rgb(0xdfeff5));  // the glass above the juice
    b.at(translation({0.01f, 0.1f, 0}) * turn(-12, {0, 0, 1})).cylinder(0.005f, 0, 0.12f, rgb(0xe63946), 6);  // straw
    b.at(translation({-0.04f, 0.14f, 0}) * turn(90, {1, 0, 0})).cylinder(0.028f, -0.004f, 0.008f, rgb(0xffb703), 14);
    b.at(mat4(1));
}

void burger(MeshBuilder& b) {
    constexpr Rgba Bun = rgb(0xd08c3c);
    b.lathe({{0, 0}, {0.07f, 0}, {0.075f, 0.015f}, {0.075f, 0.015f}, {0, 0.022f}}, 20, Bun);  // bottom bun
    b.cylinder(0.078f, 0.022f, 0.022f, rgb(0x5a2e16), 20);                                    // patty
    b.box({0, 0.047f, 0}, {0.13f, 0.006f, 0.13f}, rgb(0xffc83d));                             // cheese
    b.lathe({{0, 0.05f}, {0.085f, 0.05f}, {0.082f, 0.056f}, {0.082f, 0.056f}, {0, 0.056f}}, 20,
            rgb(0x5fb336));  // lettuce
    std::vector<vec2> dome;
    for (int i = 0; i <= 6; ++i) {
        const float angle = 90.0f * Degrees * static_cast<float>(i) / 6;
        dome.push_back({0.075f * std::cos(angle), 0.056f + 0.05f * std::sin(angle)});
    }
    dome.insert(dome.begin(), vec2(0, 0.056f));
    b.lathe(dome, 20, Bun);  // top bun
    for (const vec3& seed : {vec3(0.02f, 0.1f, 0.02f), vec3(-0.03f, 0.095f, 0.01f), vec3(0.01f, 0.098f, -0.035f)})
        b.box(seed, {0.012f, 0.006f, 0.006f}, rgb(0xf8efd6));
}

void pizza(MeshBuilder& b) {
    // A slice pointing +z from its crust.
    b.at(turn(90, {1, 0, 0})).extrusion({{-0.08f, -0.05f}, {0.08f, -0.05f}, {0, 0.12f}}, -0.015f, 0, rgb(0xf2b84b));
    b.at(translation({-0.085f, 0.01f, -0.055f}) * turn(-90, {0, 0, 1})).capsule(0.016f, 0, 0.17f, rgb(0xc07a2c), 8);
    b.at(mat4(1));
    for (const vec3& slice : {vec3(0, 0.016f, 0.01f), vec3(-0.03f, 0.016f, -0.025f), vec3(0.03f, 0.016f, -0.02f)})
        b.at(translation(slice)).cylinder(0.018f, 0, 0.004f, rgb(0xb3261e), 12);
    b.at(mat4(1));
}

void sandwich(MeshBuilder& b) {
    // Two triangular halves leaning together, their filling in stripes.
    for (const float side : {-1.0f, 1.0f}) {
        const mat4 half = translation({side * 0.035f, 0, 0}) * turn(side * 90, {0, 1, 0});
        const std::vector<vec2> triangle = {{-0.07f, 0}, {0.07f, 0}, {-0.07f, 0.13f}};
        b.at(half).extrusion(triangle, -0.012f, 0.012f, rgb(0xf3e2b3));
        b.at(half * translation({0, 0.004f, 0.012f}))
            .extrusion({{-0.065f, 0}, {0.06f, 0}, {-0.065f, 0.115f}}, 0, 0.006f, rgb(0x7ac74f));
        b.at(half * translation({0, 0.004f, 0.018f}))
            .extrusion({{-0.065f, 0}, {0.05f, 0}, {-0.065f, 0.1f}}, 0, 0.006f, rgb(0xf28ca0));
        b.at(half * translation({0, 0, 0.024f})).extrusion(triangle, 0, 0.012f, rgb(0xf3e2b3));
    }
    b.at(mat4(1));
}

using DishBuilder = void (*)(MeshBuilder&);
struct DishModel {
    const char* dish;
    const char* model;
    DishBuilder build;
};
constexpr DishModel Dishes[] = {
    {dishes::Tea, dishes::MenuModels[0], tea},       {dishes::Coffee, dishes::MenuModels[1], coffee},
    {dishes::Juice, dishes::MenuModels[2], juice},   {dishes::Burger, dishes::MenuModels[3], burger},
    {dishes::Pizza, dishes::MenuModels[4], pizza},   {dishes::Sandwich, dishes::MenuModels[5], sandwich}};

Model dish(DishBuilder build) {
    MeshBuilder builder;
    build(builder);
    return staticModel(builder);
}

// --- Props ---

// The tray, 0.46 × 0.32 m, its top at y = 0.02.
void trayMesh(MeshBuilder& b) {
    b.box({0, 0.008f, 0}, {0.46f, 0.016f, 0.32f}, rgb(0x9aa3ad), 0.004f);
    for (const float side : {-1.0f, 1.0f}) {
        b.box({0, 0.02f, side * 0.155f}, {0.46f, 0.025f, 0.012f}, rgb(0x7d8690), 0.004f);
        b.box({side * 0.225f, 0.02f, 0}, {0.012f, 0.025f, 0.32f}, rgb(0x7d8690), 0.004f);
    }
}

// A parachute pack: a rucksack with straps, its back at z = 0 facing −z.
void packMesh(MeshBuilder& b, const mat4& place) {
    b.at(place).box({0, 0.2f, 0.1f}, {0.36f, 0.42f, 0.2f}, rgb(0x4b6b2a), 0.05f);
    b.box({0, 0.14f, 0.205f}, {0.26f, 0.16f, 0.04f}, rgb(0x3b5520), 0.02f);
    for (const float side : {-1.0f, 1.0f}) b.box({side * 0.11f, 0.22f, -0.005f}, {0.05f, 0.44f, 0.02f}, rgb(0x222222));
    b.box({0, 0.36f, 0.21f}, {0.12f, 0.05f, 0.02f}, rgb(0xf2c230));  // rip cord handle
    b.at(mat4(1));
}

// A seat standing on y = −0.5 (its object stands at half its height), facing −z (toward the nose).
void seatMesh(MeshBuilder& b, Rgba fabric) {
    constexpr float Floor = -0.5f;
    b.box({0, Floor + 0.2f, 0}, {0.6f, 0.4f, 0.3f}, rgb(0x3a3d42), 0.03f);   // frame
    b.box({0, Floor + 0.47f, -0.02f}, {0.92f, 0.14f, 0.5f}, fabric, 0.05f);  // cushion
    b.at(translation({0, Floor + 0.5f, 0.2f}) * turn(-10, {1, 0, 0}))
        .box({0, 0.38f, 0}, {0.92f, 0.76f, 0.13f}, fabric, 0.05f)      // back
        .box({0, 0.66f, -0.07f}, {0.6f, 0.16f, 0.02f}, rgb(0xeeeeee))  // headrest cover
        .box({0, 0.25f, 0.075f}, {0.4f, 0.2f, 0.02f}, rgb(0x24477a));  // seat-back pocket
    b.at(mat4(1));
    // Thin and small parts are plain boxes: a bevel there shows on no screen, and the cabin
    // holds many seats.
    for (const float side : {-1.0f, 1.0f})
        b.box({side * 0.48f, Floor + 0.65f, 0}, {0.07f, 0.06f, 0.46f}, rgb(0x4a4e55));  // arm rests
}

// A window pane with its frame, on a wall seen from `inward` (+1: from +x, −1: from −x).
void cabinWindow(MeshBuilder& b, float wallX, float z, float inward) {
    const float x = wallX + inward * 0.006f;
    const vec3 u{0, 0, -inward * 0.36f}, v{0, 0.44f, 0};
    b.panel({x, 1.18f, z + inward * 0.18f}, u, v, rgb(0x9ccbea));
    b.panel({x + inward * 0.002f, 1.24f, z + inward * 0.12f}, {0, 0, -inward * 0.24f}, {0, 0.3f, 0}, rgb(0x5d9ad0));
}

void addAircraftCabin(MeshBuilder& b) {
    using namespace layout;
    constexpr float w = CabinHalfWidth;
    // Floors: cockpit, vestibule and cabin carpet with the aisle runner, galley tiles, washroom.
    b.box({0, -0.02f, (NoseZ + CockpitDoorZ) / 2}, {2 * w, 0.05f, CockpitDoorZ - NoseZ}, rgb(0x3c3f45));
    b.box({0, -0.02f, (CockpitDoorZ + GalleyZ) / 2}, {2 * w, 0.05f, GalleyZ - CockpitDoorZ}, rgb(0x2e4a76));
    b.box({0, 0.008f, (CockpitDoorZ + GalleyZ) / 2}, {2 * AisleHalfWidth, 0.012f, GalleyZ - CockpitDoorZ},
          rgb(0x8c2f39));
    for (int tile = 0; tile < 6; ++tile)
        b.box({-w + 2 * w * (tile + 0.5f) / 6, -0.02f, (GalleyZ + WashroomDoorZ) / 2},
              {2 * w / 6, 0.05f, WashroomDoorZ - GalleyZ}, tile % 2 ? rgb(0xc9ccd1) : rgb(0xb2b6bd));
    b.box({0, -0.02f, (WashroomDoorZ + TailZ) / 2}, {2 * w, 0.05f, TailZ - WashroomDoorZ}, rgb(0xe8eef2));
    // The ceiling, seen from below only, and the lights along it.
    b.panel({-w, 2.75f, NoseZ}, {2 * w, 0, 0}, {0, 0, TailZ - NoseZ}, rgb(0xe9e6df));
    b.panel({-0.3f, 2.74f, FirstRowZ - 1}, {0.6f, 0, 0}, {0, 0, LastRowZ - FirstRowZ + 2}, rgb(0xfff6d8));
    // Overhead bins and windows along both sides of the seat rows.
    for (const float side : {-1.0f, 1.0f}) {
        b.box({side * (w - 0.28f), 2.3f, (FirstRowZ + LastRowZ) / 2}, {0.56f, 0.5f, LastRowZ - FirstRowZ + 1.6f},
              rgb(0xdedad2), 0.06f);
        for (int row = 0; row < RowCount; ++row) cabinWindow(b, side * w, FirstRowZ + RowPitch * row, -side);
    }
    for (const float z : {DoorZMax + 0.8f, CockpitDoorZ + 0.6f}) cabinWindow(b, w, z, -1);
    // The side door's frame (its leaf is the door's own model).
    b.box({-w - 0.1f, 2.6f, DoorwayZ}, {0.24f, 0.8f, DoorZMax - DoorZMin + 0.2f}, rgb(0xb9bec6));
    for (const float z : {DoorZMin - 0.05f, DoorZMax + 0.05f})
        b.box({-w - 0.1f, 1.1f, z}, {0.26f, 2.2f, 0.1f}, rgb(0xb9bec6));
    // The cockpit door's frame and the washroom door, open into the washroom, with its sign.
    b.box({0, 2.5f, CockpitDoorZ}, {2 * CockpitDoorHalfWidth, 1.0f, 0.22f}, rgb(0xc5c2bb));
    b.box({1.95f, 1.0f, WashroomDoorZ + 0.5f}, {0.06f, 2.0f, 0.9f}, rgb(0xe2dccf), 0.02f);
    b.box({1.5f, 2.3f, WashroomDoorZ - 0.11f}, {0.5f, 0.22f, 0.02f}, rgb(0x2a6fdb), 0.01f);
    b.box({1.5f, 2.3f, WashroomDoorZ - 0.125f}, {0.3f, 0.08f, 0.01f}, White);
    // The washroom: toilet and basin.
    b.at(translation({-1.2f, 0, TailZ - 0.5f})).cylinder(0.2f, 0, 0.42f, White, 16).at(mat4(1));
    b.box({-1.2f, 0.44f, TailZ - 0.45f}, {0.42f, 0.04f, 0.5f}, rgb(0xdfe6ea), 0.02f);
    b.box({0.2f, 0.85f, TailZ - 0.25f}, {0.5f, 0.12f, 0.4f}, White, 0.03f);
    // The galley: the counter and cabinets along its back, the coffee machine, a trolley.
    b.box({-0.5f, 0.47f, WashroomDoorZ - 0.35f}, {3.0f, 0.94f, 0.6f}, rgb(0xb8bcc4), 0.02f);
    b.box({-0.5f, 0.96f, WashroomDoorZ - 0.35f}, {3.04f, 0.04f, 0.64f}, rgb(0xe6e8ec), 0.01f);
    for (int door = 0; door < 5; ++door)
        b.box({-1.8f + 0.6f * door + 0.3f, 0.45f, WashroomDoorZ - 0.66f}, {0.54f, 0.8f, 0.02f}, rgb(0x9ea3ab), 0.01f);
    b.box({0.4f, 1.25f, WashroomDoorZ - 0.45f}, {0.4f, 0.55f, 0.35f}, rgb(0x2f3237), 0.04f);
    b.box({0.4f, 1.3f, WashroomDoorZ - 0.64f}, {0.2f, 0.12f, 0.02f}, rgb(0x43c6ac));
    b.box({-1.6f, 2.2f, WashroomDoorZ - 0.3f}, {0.8f, 0.6f, 0.5f}, rgb(0xb8bcc4), 0.03f);
    // The cockpit: windscreen, instrument panel with its screens, centre console and seats.
    for (const float side : {-1.0f, 1.0f})
        b.panel({side > 0 ? 0.05f : -1.65f, 1.25f, NoseZ + 0.01f}, {1.6f, 0, 0}, {0, 0.6f, 0}, rgb(0x7fb2e5));
    b.box({0, 0.85f, NoseZ + 0.45f}, {3.6f, 0.5f, 0.7f}, rgb(0x2d3035), 0.05f);
    for (int screen = 0; screen < 4; ++screen)
        b.panel({-1.5f + 0.8f * screen, 0.95f, NoseZ + 0.79f}, {0.5f, 0, 0}, {0, 0.3f, 0},
                screen % 2 ? rgb(0x2bd9a0) : rgb(0x3e7be0));
    b.box({0, 0.55f, NoseZ + 1.3f}, {0.35f, 0.5f, 1.1f}, rgb(0x26292e), 0.04f);
    // The pilots' seats; the pilots are the level's to seat.
    for (const float side : {-1.0f, 1.0f})
        seatMesh(b.at(translation({side * PilotSeatX, 0.5f, PilotSeatZ})), rgb(0x6b4f3a));
    b.at(mat4(1));
}

void addTerminal(MeshBuilder& b) {
    using namespace layout;
    // The terminal floor in large tiles (the ground outside is the airfield's).
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            b.box({TerminalXMin + 2 * i + 1, -0.02f, TerminalZMin + 2 * j + 1}, {2, 0.05f, 2},
                  (i + j) % 2 ? rgb(0xd9d0c1) : rgb(0xc9bfae));
    // Rows of waiting seats, the gate desk with its screen, plants and the departures board.
    for (int bench = 0; bench < 3; ++bench)
        for (int place = 0; place < 5; ++place) {
            const float x = -26.0f + 0.7f * place, z = 0.0f + 4.0f * bench;
            b.box({x, 0.42f, z}, {0.6f, 0.08f, 0.55f}, rgb(0x2a6fdb), 0.03f);
            b.box({x, 0.75f, z + 0.26f}, {0.6f, 0.6f, 0.06f}, rgb(0x2a6fdb), 0.03f);
            b.box({x, 0.2f, z}, {0.08f, 0.4f, 0.08f}, rgb(0x55585e));
        }
    b.box({-13.5f, 0.55f, DoorZMin - 2.2f}, {2.4f, 1.1f, 0.8f}, rgb(0xe3d5b8), 0.06f);
    b.box({-13.5f, 1.25f, DoorZMin - 2.2f}, {0.6f, 0.4f, 0.05f}, rgb(0x1e2a3a), 0.01f);
    for (const vec3& pot : {vec3(-28.5f, 0, -3.5f), vec3(-28.5f, 0, 13.5f), vec3(-11.5f, 0, 13.5f)}) {
        b.at(translation(pot)).cylinder(0.3f, 0, 0.5f, rgb(0x8b5a2b), 12).at(mat4(1));
        b.sphere(pot + vec3(0, 0.95f, 0), 0.5f, rgb(0x3f8f3a), 12);
    }
    b.box({-20, 2.2f, TerminalZMax - 0.08f}, {4, 1.0f, 0.08f}, rgb(0x15181d), 0.02f);
    for (int line = 0; line < 4; ++line)
        b.panel({-18.3f, 1.85f + 0.2f * line, TerminalZMax - 0.125f}, {-3.4f, 0, 0}, {0, 0.1f, 0},
                line % 2 ? rgb(0xffb703) : rgb(0xf4f4f4));
    // The jet bridge: its floor and roof.
    b.box({(BridgeXMin + BridgeXMax) / 2, 0.0f, DoorwayZ}, {BridgeXMax - BridgeXMin, 0.06f, DoorZMax - DoorZMin},
          rgb(0x6d7a8a));
    b.box({(BridgeXMin + BridgeXMax) / 2, 2.8f, DoorwayZ},
          {BridgeXMax - BridgeXMin, 0.12f, DoorZMax - DoorZMin + 2 * WallThickness}, rgb(0xaab0b8));
}

// The environment every level stands in: terminal, jet bridge, apron, the cabin's fittings.
Model airport() {
    MeshBuilder builder;
    addTerminal(builder);
    addAircraftCabin(builder);
    Model model = sceneryModel(builder);
    // The floors hide the ground a storey below, the ceilings the sky and the hull above: from
    // inside, only what the doorways open onto is drawn of the outside. Each lies at or just
    // behind the surface it stands for.
    using namespace layout;
    constexpr float w = CabinHalfWidth, bridgeLength = BridgeXMax - BridgeXMin;
    model.occluders = {
        {{-w, 0, NoseZ}, {0, 0, TailZ - NoseZ}, {2 * w, 0, 0}},                          // cabin floor, from above
        {{-w, 2.75f, NoseZ}, {2 * w, 0, 0}, {0, 0, TailZ - NoseZ}},                      // cabin ceiling, from below
        {{BridgeXMin, 0, DoorZMin}, {0, 0, DoorZMax - DoorZMin}, {bridgeLength, 0, 0}},  // bridge floor
        {{BridgeXMin, 2.74f, DoorZMin}, {bridgeLength, 0, 0}, {0, 0, DoorZMax - DoorZMin}},  // bridge roof
    };
    return model;
}

// An airliner seen from outside, 46 m long, nose toward −z, its cabin floor at y = 0.
void aircraftMesh(MeshBuilder& b, const mat4& place) {
    constexpr Rgba Hull = rgb(0xf2f4f7), Belly = rgb(0xc3c8cf), Tail = rgb(0x167d7f);
    // Wide and long enough to hold the cabin's walls (x ±2.2, y 0..3, z −0.2..36.2 at the gate).
    constexpr float Axis = 1.5f, Radius = 2.8f;
    const mat4 alongZ = place * translation({0, Axis, 0}) * turn(90, {1, 0, 0});
    // Hull along the length (the lathe's y runs along +z after the turn), with its nose and tail cones.
    std::vector<vec2> hull = {{0, -22.5f},     {1.0f, -22.1f}, {2.0f, -21.2f}, {2.6f, -19.8f}, {Radius, -18.5f},
                              {Radius, 18.5f}, {2.3f, 20.5f},  {1.3f, 22.8f},  {0.5f, 24},     {0, 24}};
    b.at(alongZ).lathe(hull, 24, Hull);
    b.at(place).box({0, Axis - 2.2f, 0}, {3.6f, 0.9f, 28}, Belly, 0.3f);
    // Windows down both sides and the cockpit's windscreen.
    for (const float side : {-1.0f, 1.0f}) {
        for (int window = 0; window < 30; ++window)
            b.box({side * (Radius - 0.02f), Axis + 0.3f, -16.0f + 1.1f * window}, {0.06f, 0.3f, 0.22f}, rgb(0x243447));
        // The windscreen: on the nose's surface, up and to the side of its axis.
        b.box({side * 0.6f, Axis + 1.8f, -20.9f}, {1.0f, 0.45f, 0.8f}, rgb(0x243447), 0.05f);
        b.box({side * (Radius - 0.01f), Axis - 0.25f, 0}, {0.05f, 0.12f, 34}, Tail);  // cheat line
    }
    // Wings with engines, the fin and the tailplanes.
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<vec2> plan;
        for (const vec2& p : std::vector<vec2>{{-4.0f, 0}, {3.0f, 0}, {5.0f, 14}, {3.2f, 14}})
            plan.push_back({side * (Radius - 0.5f + p.y), -(p.x + p.y * 0.45f)});
        b.at(place * translation({0, Axis - 1.0f, 0}) * turn(-90, {1, 0, 0})).extrusion(plan, -0.15f, 0.15f, Hull);
        const mat4 engine = place * translation({side * 7.0f, Axis - 2.2f, -1.5f}) * turn(90, {1, 0, 0});
        b.at(engine).lathe({{0, -2.0f}, {0.85f, -1.9f}, {0.9f, -1.2f}, {0.8f, 1.2f}, {0.5f, 1.8f}, {0, 1.8f}}, 18,
                           Belly);
        b.at(engine).cylinder(0.7f, -2.02f, 0.04f, rgb(0x2b2f36), 18);
        std::vector<vec2> tailplane;
        for (const vec2& p : std::vector<vec2>{{18.5f, 0}, {21.5f, 0}, {22.2f, 5.5f}, {21.2f, 5.5f}})
            tailplane.push_back({side * (0.8f + p.y), -p.x});
        b.at(place * translation({0, Axis + 0.6f, 0}) * turn(-90, {1, 0, 0})).extrusion(tailplane, -0.1f, 0.1f, Hull);
    }
    b.at(place * turn(90, {0, 1, 0}))
        .extrusion({{-17.0f, Axis + 1.8f}, {-23.0f, Axis + 1.8f}, {-23.6f, Axis + 8.0f}, {-21.4f, Axis + 8.0f}}, -0.15f,
                   0.15f, Tail);
    b.at(mat4(1));
}

Model aircraft(const mat4& place) {
    MeshBuilder builder;
    aircraftMesh(builder, place);
    return sceneryModel(builder);
}

// A baggage cart: a low trailer with suitcases, its tow bar toward −x.
Model baggageCart() {
    MeshBuilder b;
    b.box({0, 0.45f, 0}, {2.0f, 0.1f, 1.2f}, rgb(0x4d5a6b), 0.03f);
    for (const float x : {-0.75f, 0.75f})
        for (const float z : {-0.55f, 0.55f})
            b.at(translation({x, 0.2f, z}) * turn(90, {1, 0, 0})).cylinder(0.2f, -0.07f, 0.14f, rgb(0x1c1c1c), 14);
    b.at(mat4(1));
    b.box({-1.2f, 0.35f, 0}, {0.5f, 0.05f, 0.08f}, rgb(0x2b2f36));
    const Rgba cases[] = {rgb(0xd1495b), rgb(0x2a6fdb), rgb(0xedae49), rgb(0x3a7d44), rgb(0x6a4c93)};
    for (int i = 0; i < 5; ++i)
        b.box({-0.7f + 0.35f * i, 0.5f + 0.22f + 0.05f * (i % 2), (i % 2 ? 0.2f : -0.25f)},
              {0.3f, 0.44f + 0.1f * (i % 2), 0.55f}, cases[i], 0.05f);
    return staticModel(b, 1.0f);
}

// The cabin phone on the right-hand wall (the wall at +x, the phone facing −x).
Model wallPhone() {
    MeshBuilder b;
    b.box({0.03f, 0, 0}, {0.06f, 0.3f, 0.18f}, rgb(0xdfe3e8), 0.02f);
    b.box({-0.03f, 0.02f, 0}, {0.05f, 0.24f, 0.07f}, rgb(0x2b2f36), 0.02f);
    b.box({-0.005f, -0.11f, 0}, {0.02f, 0.05f, 0.12f}, rgb(0xd7263d));  // the call light
    return staticModel(b);
}

// The phone at the avatar's ear (placed in the avatar's space).
Model handPhone() {
    MeshBuilder b;
    b.box({0.19f, 1.55f, 0.06f}, {0.03f, 0.14f, 0.07f}, rgb(0x1f2328), 0.01f);
    b.box({0.175f, 1.56f, 0.06f}, {0.004f, 0.11f, 0.055f}, rgb(0x3e7be0));
    return staticModel(b);
}

// The tray in the avatar's hand (placed in the avatar's space): dishes stand on its top.
Model heldTray() {
    MeshBuilder b;
    b.at(translation(HeldTrayTop - vec3(0, 0.02f, 0)));
    trayMesh(b);
    Model model = staticModel(b);
    // Two rows of three dishes, drawn larger than life so that a player can tell them apart
    // from the follow camera.
    constexpr float DishScale = 1.4f;
    for (int slot = 0; slot < 6; ++slot) {
        const vec3 on = HeldTrayTop + vec3(-0.15f + 0.15f * static_cast<float>(slot % 3), 0, slot < 3 ? -0.07f : 0.07f);
        model.propSlots.push_back(translation(on) * glm::scale(mat4(1), vec3(DishScale)));
    }
    return model;
}

Model tray() {
    MeshBuilder b;
    trayMesh(b);
    return staticModel(b);
}

Model parachuteStack() {
    MeshBuilder b;
    for (int i = 0; i < 4; ++i)
        packMesh(b,
                 translation({0.05f * (i % 2), 0.22f * i, 0}) * turn(90, {1, 0, 0}) * translation({0, -0.1f, -0.2f}));
    return staticModel(b, 0.4f);
}

// On the avatar's back (placed in the avatar's space).
Model wornParachute() {
    MeshBuilder b;
    packMesh(b, translation({0, 0.95f, -0.13f}) * turn(180, {0, 1, 0}));
    return staticModel(b);
}

Model seat() {
    MeshBuilder b;
    seatMesh(b, rgb(0x2f5f9e));
    return staticModel(b);
}

// --- Markers: unit footprint (x, z in −0.5..0.5) stretched over a task's trigger volume ---

Model marker(Rgba color, bool withArrow, bool withBubble) {
    Model model;
    model.fit = ModelFit::VolumeFloor;
    model.glow = true;
    model.animated = true;
    MeshBuilder floor;
    Rgba fill = color;
    fill.a = 0.16f;
    floor.at(translation({0, 0.02f, 0})).panel({-0.5f, 0, -0.5f}, {0, 0, 1}, {1, 0, 0}, fill);
    Rgba edge = color;
    edge.a = 0.85f;
    for (const float side : {-1.0f, 1.0f}) {
        floor.box({0, 0.03f, side * 0.46f}, {1.0f, 0.02f, 0.08f}, edge);
        floor.box({side * 0.46f, 0.03f, 0}, {0.08f, 0.02f, 0.84f}, edge);
    }
    model.parts.push_back({Joint::Root, floor.take()});
    MeshBuilder floating;
    if (withArrow) {
        // A shaft and a head, each convex, pointing down at the spot.
        floating.at(translation({0, 1.2f, 0}))
            .extrusion({{-0.1f, 0.18f}, {0.1f, 0.18f}, {0.1f, 0.03f}, {-0.1f, 0.03f}}, -0.03f, 0.03f, edge)
            .extrusion({{-0.2f, 0.03f}, {0.2f, 0.03f}, {0, -0.18f}}, -0.03f, 0.03f, edge);
    }
    if (withBubble) {
        floating.at(mat4(1)).sphere({0, 2.1f, 0}, 0.18f, rgb(0xffffff, 0.9f), 12);
        floating.box({0, 2.14f, 0}, {0.05f, 0.16f, 0.37f}, edge);
        floating.sphere({0, 1.98f, 0}, 0.03f, edge, 6);
    }
    if (!floating.mesh().vertices.empty()) model.parts.push_back({Joint::Body, floating.take()});
    return model;
}

// The finish line: a chequered strip on the floor, drawn solid.
Model finishLine() {
    Model model;
    model.fit = ModelFit::VolumeFloor;
    MeshBuilder b;
    constexpr int Columns = 8, Rows = 2;
    for (int i = 0; i < Columns; ++i)
        for (int j = 0; j < Rows; ++j)
            b.box({-0.5f + (i + 0.5f) / Columns, 0.015f, -0.5f + (j + 0.5f) / Rows},
                  {1.0f / Columns, 0.01f, 1.0f / Rows}, (i + j) % 2 ? rgb(0x111111) : White);
    model.parts.push_back({Joint::Root, b.take()});
    return model;
}

// The serve point's picture: a round board behind the dish its texture names. Small enough,
// with the dish inside its rim, that on its post just above the attendant's head it stays below
// the eye of the play camera, and so below the HUD's top strip.
Model dishBoard() {
    MeshBuilder b;
    b.at(turn(-90, {1, 0, 0})).cylinder(0.21f, -0.02f, 0.02f, rgb(0xffffff), 24);
    b.at(turn(-90, {1, 0, 0})).cylinder(0.225f, -0.03f, 0.012f, rgb(0x4caf50), 24);
    Model model = staticModel(b);
    model.facesCamera = true;
    // The dish stands tilted toward the camera, below the board's centre.
    model.pictureSlot = translation({0, -0.08f, 0.05f}) * glm::rotate(mat4(1), glm::radians(55.0f), vec3(1, 0, 0));
    model.pictureScale = 1.8f;
    return model;
}

// The shop's showroom: a round pedestal for each of the avatars standing in a row along +x,
// 2.5 m apart, on a carpet before a backdrop.
Model showroom() {
    constexpr int Pedestals = 4;
    constexpr float Spacing = 2.5f;
    MeshBuilder b;
    b.box({0, -0.1f, 0}, {80, 0.1f, 80}, rgb(0x3d405b));
    b.box({3.75f, -0.04f, 0}, {14, 0.02f, 5}, rgb(0x81b29a));
    b.box({3.75f, 3, 3}, {40, 6, 0.2f}, rgb(0xf4f1de));
    for (int i = 0; i < Pedestals; ++i) {
        const float x = Spacing * static_cast<float>(i);
        b.at(translation({x, 0, 0})).cylinder(0.6f, -0.1f, 0.095f, rgb(0xe07a5f), 28);
        b.cylinder(0.5f, -0.01f, 0.01f, rgb(0xf2cc8f), 28);
    }
    return sceneryModel(b);
}

const ModelBuilders& builders() {
    static const ModelBuilders table = [] {
        ModelBuilders all;
        for (int i = 0; i < 4; ++i) all["attendant" + std::to_string(i)] = [i] { return character(attendantLook(i)); };
        for (int i = 0; i < PassengerLooks; ++i)
            all["passenger" + std::to_string(i)] = [i] { return character(passengerLookOf(i)); };
        all["captain"] = [] { return character(pilotLook(true)); };
        all["firstOfficer"] = [] { return character(pilotLook(false)); };
        for (const DishModel& d : Dishes) all[d.model] = [build = d.build] { return dish(build); };
        all["airport"] = airport;
        all["aircraft"] = [] { return aircraft(mat4(1)); };
        // The aircraft around the cabin, for an object at the origin of the layout.
        all["aircraftAroundCabin"] = [] { return aircraft(translation({0, 0, layout::TailZ / 2})); };
        // The runway jet travels along its own down axis with its up axis upward: nose along −y, top along +z.
        all["runwayJet"] = [] { return aircraft(turn(90, {1, 0, 0}) * turn(180, {0, 1, 0})); };
        all["baggageCart"] = baggageCart;
        all["wallPhone"] = wallPhone;
        all["handPhone"] = handPhone;
        all["tray"] = tray;
        all["heldTray"] = heldTray;
        all["parachutes"] = parachuteStack;
        all["wornParachute"] = wornParachute;
        all["seat"] = seat;
        all["checkpoint"] = [] { return marker(rgb(0xffd23f), false, false); };
        all["routeMarker"] = [] { return marker(rgb(0x3de0ff), true, false); };
        all["orderPoint"] = [] { return marker(rgb(0xff8c42), false, true); };
        all["servePoint"] = [] { return marker(rgb(0x4caf50), false, false); };
        all["taskPoint"] = [] { return marker(rgb(0x6c8cff), true, false); };
        all["finishLine"] = finishLine;
        all["dishBoard"] = dishBoard;
        all["showroom"] = showroom;
        all[std::string(UnseenModel)] = [] { return Model{}; };
        addSceneryModels(all);
        return all;
    }();
    return table;
}

}  // namespace

Model buildModel(std::string_view name) {
    const auto& table = builders();
    const auto found = table.find(name);
    return found == table.end() ? Model{} : found->second();
}

const std::vector<std::string_view>& modelNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto& [name, build] : builders()) all.push_back(name);
        return all;
    }();
    return names;
}

std::string_view passengerLook(unsigned variant) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < PassengerLooks; ++i) all.push_back("passenger" + std::to_string(i));
        return all;
    }();
    return names[variant % names.size()];
}

namespace {

class Library final : public ModelLibrary {
public:
    Model build(std::string_view name) const override { return buildModel(name); }
    std::string_view look(std::string_view name, unsigned variant) const override {
        return name == PassengerModel ? passengerLook(variant) : name;
    }
    std::string_view pictureModel(std::string_view picture) const override {
        constexpr std::string_view Suffix = "Picture";
        return picture.ends_with(Suffix) ? dishModel(picture.substr(0, picture.size() - Suffix.size()))
                                         : std::string_view{};
    }
    LayerMask wallLayers() const override { return layerBit(WallLayer); }
};

}  // namespace

const ModelLibrary& modelLibrary() {
    static const Library library;
    return library;
}

std::string_view dishModel(std::string_view dishName) {
    for (const DishModel& d : Dishes)
        if (dishName == d.dish) return d.model;
    return {};
}

}  // namespace velquora
