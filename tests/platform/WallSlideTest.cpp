#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchScene;

constexpr int Walls = 3;
constexpr float Radius = 0.3f;

// A room corner: a wall along x = 2 (running along z) and one along z = 2 (running along x),
// both on the wall layer and 3 m high; a trigger volume and a collider on another layer stand
// in the way too, and hold nothing. The stick moves `avatar` at 6 m/s at full axis.
struct Corner {
    std::unique_ptr<Engine> engine;
    SceneObject* avatar = nullptr;
};

Corner makeCorner(Vec3 start, float heading) {
    Corner c;
    c.engine = launchScene([&](Scene& scene) {
        auto wall = [&](const char* name, Vec3 at, Vec3 size, int layer) {
            SceneObject& object = scene.create(name);
            object.setLayer(layer);
            object.setPosition(at);
            object.add(Collider{.shape = Shape::box(size), .enabled = true});
            return &object;
        };
        wall("East", {2.1f, 1.5f, 0}, {0.2f, 3, 10}, Walls);
        wall("North", {0, 1.5f, 2.1f}, {10, 3, 0.2f}, Walls);
        wall("Scenery", {-2, 1.5f, 0}, {0.2f, 3, 10}, 0);
        SceneObject& volume = scene.create("Volume");
        volume.setLayer(Walls);
        volume.setPosition({0, 1.5f, -2});
        volume.add(TriggerVolume{.shape = Shape::box({10, 3, 0.2f}), .enabled = true});
        c.avatar = &scene.create("avatar");
        c.avatar->setPosition(start);
        c.avatar->setRotation(Quat::fromEuler(0, heading, 0));
        scene.create("JoyStick")
            .add(VirtualJoystick{.name = "stick",
                                 .target = *c.avatar,
                                 .forwardSpeed = 6,
                                 .walls = layerBit(Walls),
                                 .bodyRadius = Radius});
    });
    return c;
}

struct Slide {
    const char* what;
    Vec3 start;
    float heading;
    Vec3 end;            // after 1 s at full forward axis
    bool inside = true;  // it stays on the near side of both walls throughout
};

class WallSlide : public ::testing::TestWithParam<Slide> {};

TEST_P(WallSlide, TheStickMovesTheBodyAlongWallsAndNeverIntoThem) {
    const Slide s = GetParam();
    Corner c = makeCorner(s.start, s.heading);
    c.engine->holdJoystick("stick", {0, 1});
    for (int frame = 0; frame < 60; ++frame) {
        c.engine->step();
        if (!s.inside) continue;
        EXPECT_LE(c.avatar->position().x, 2.0f - Radius + 1e-4f) << s.what;
        EXPECT_LE(c.avatar->position().z, 2.0f - Radius + 1e-4f) << s.what;
    }
    const Vec3 at = c.avatar->position();
    EXPECT_NEAR(at.x, s.end.x, 1e-3) << s.what;
    EXPECT_NEAR(at.y, s.end.y, 1e-3) << s.what;
    EXPECT_NEAR(at.z, s.end.z, 1e-3) << s.what;
}

const float Diagonal = 6 / std::sqrt(2.0f);  // each axis's share of 6 m at heading 45
INSTANTIATE_TEST_SUITE_P(
    Cases, WallSlide,
    ::testing::Values(Slide{"straight at a wall stops at its face", {-4, 0, 0}, 90, {1.7f, 0, 0}},
                      Slide{"slanting at a wall slides along it", {-2, 0, -6}, 45, {1.7f, 0, -6 + Diagonal}},
                      Slide{"into the corner stops on both walls", {0, 0, 0}, 45, {1.7f, 0, 1.7f}},
                      Slide{"along a wall just clear of it is not held", {1.69f, 0, -6}, 0, {1.69f, 0, 0}},
                      Slide{"triggers and other layers do not hold it", {0, 0, 1}, 180, {0, 0, -5}},
                      Slide{"a wall it already stands in lets it out", {2.1f, 0, 0}, 270, {-3.9f, 0, 0}, false},
                      Slide{"above a wall's top it passes", {-4, 3.5f, 0}, 90, {2, 3.5f, 0}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(WallSlide, TheEngineAnswersForAnyMoverAndWithoutWallsAllowsEveryMove) {
    Corner c = makeCorner({0, 0, 0}, 0);
    EXPECT_EQ(c.engine->slideAgainstWalls({0, 0, 0}, {5, 0, 5}, Radius, 0).x, 5.0f);
    const Vec3 held = c.engine->slideAgainstWalls({0, 0, 0}, {5, 0, 0}, Radius, layerBit(Walls));
    EXPECT_NEAR(held.x, 1.7f, 1e-5);
    EXPECT_EQ(held.z, 0.0f);
    // A move long enough to jump the wall within one step is still held by it.
    EXPECT_NEAR(c.engine->slideAgainstWalls({0, 0, 0}, {0, 0, 50}, Radius, layerBit(Walls)).z, 1.7f, 1e-5);
}

}  // namespace
}  // namespace velquora
