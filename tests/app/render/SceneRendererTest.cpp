#include "app/run/RunEngine.h"
#include "app/render/AllocationCount.h"
#include "app/render/OffscreenContext.h"
#include "app/render/SceneRenderer.h"
#include "cameras/VehicleCamera.h"
#include "content/Authoring.h"
#include "content/LevelSceneParts.h"
#include "content/models/Models.h"
#include "platform/RenderList.h"
#include "support/ModelColours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velquora {
namespace {

constexpr int Width = 320, Height = 240;

// The colour of a pixel of a picture read back top row first.
Color pixelAt(const std::vector<std::uint8_t>& pixels, Vec2 at) {
    const size_t i = (static_cast<size_t>(at.y) * Width + static_cast<size_t>(at.x)) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1};
}

bool litShadeOf(const std::vector<std::uint8_t>& pixels, Vec2 at, Rgba base) {
    return testing::isLitShadeOf(pixelAt(pixels, at), base);
}

// The attendant facing a camera 3 m in front of it, a large burger to its right, and a wall
// behind; the camera follows the attendant like the play camera.
void buildStage(Scene& scene) {
    const Author roots(scene);
    SceneObject& avatar = model(roots.shown("Avatar"), "attendant0");
    avatar.setRotation(Quat::fromEuler(0, 180, 0));
    avatar.add(Animator{});
    SceneObject& burger = model(roots.shown("Burger"), "burger");
    burger.setPosition({0.8f, 0.8f, -0.5f});
    burger.setLocalScale({4, 4, 4});
    SceneObject& wall = roots.shown("Wall");
    wall.setLayer(WallLayer);
    wall.setPosition({0, 1.5f, 2});
    wall.add(Collider{.shape = Shape::box({6, 3, 0.2f}), .enabled = true});
    // A block that only keeps the avatar out, standing before the wall's left end: not drawn.
    SceneObject& block = model(roots.shown("Block"), std::string(UnseenModel));
    block.setLayer(WallLayer);
    block.setPosition({-2.5f, 1.5f, 1});
    block.add(Collider{.shape = Shape::box({1, 3, 0.5f}), .enabled = true});
    SceneObject& camera = roots.shown("MainCamera");
    camera.setPosition({0, 1.2f, -3});
    camera.add(Camera{});
    VehicleCamera& follow = camera.addScript<VehicleCamera>();
    follow.target = avatar;
    follow.height = 1.2f;
}

struct Stage {
    OffscreenContext context{Width, Height};
    std::unique_ptr<Engine> engine;
    SceneObject* camera = nullptr;

    Stage() {
        RunOptions options;
        options.scene = "Stage";
        engine = createRunEngine(options);
        engine->catalog().add("Stage", buildStage);
        engine->launch("Stage");
        engine->forEachObject([&](SceneObject& object) {
            if (object.name() == "MainCamera") camera = &object;
        });
    }
    ViewCamera view() const { return {camera->position(), camera->rotation(), 60}; }
    RenderList list() const { return extractRenderList(*engine, modelLibrary().wallLayers()); }
    // The view a player sees through the stage's camera.
    Vec3 clearedCamera() const {
        return clearView(*engine, {camera->position(), camera->rotation(), 60}, *camera->component<Camera>(),
                         modelLibrary().wallLayers())
            .position;
    }
};

TEST(SceneRenderer, TheAvatarAndADishShowTheirModelsColours) {
    Stage stage;
    SceneRenderer renderer(modelLibrary());
    renderer.draw(stage.list(), stage.view(), Width, Height);
    const std::vector<std::uint8_t> pixels = stage.context.pixels();
    const auto at = [&](Vec3 world) {
        const std::optional<Vec2> pixel = renderer.project(world);
        EXPECT_TRUE(pixel);
        return pixel.value_or(Vec2{});
    };
    // The navy jacket below the scarf, the skin of the face, the bun of the burger.
    EXPECT_TRUE(litShadeOf(pixels, at({-0.1f, 1.1f, -0.13f}), rgb(0x1f3a73)));
    EXPECT_TRUE(litShadeOf(pixels, at({-0.07f, 1.6f, -0.12f}), rgb(0xf2c9a0)));
    EXPECT_TRUE(litShadeOf(pixels, at({0.8f, 0.8f + 4 * 0.09f, -0.5f - 4 * 0.03f}), rgb(0xd08c3c)));
    // The wall behind them, where nothing they can see stands in front of it.
    EXPECT_TRUE(litShadeOf(pixels, at({-2.5f, 2.5f, 1.9f}), {WallColor.r, WallColor.g, WallColor.b}));
    EXPECT_EQ(renderer.drawnModels(), 3);
}

TEST(SceneRenderer, TheSameFramesDrawTheSamePixels) {
    std::vector<std::uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        Stage stage;
        SceneRenderer renderer(modelLibrary());
        for (int frame = 0; frame < 5; ++frame) {
            stage.engine->step();
            renderer.draw(stage.list(), stage.view(), Width, Height);
        }
        if (run == 0)
            first = stage.context.pixels();
        else
            EXPECT_EQ(stage.context.pixels(), first);
    }
}

TEST(SceneRenderer, AFollowCameraComesOutOfAWallAndKeepsClearOfIt) {
    Stage stage;
    // Behind the wall, with the attendant between the camera and it: the camera is pulled in.
    stage.camera->setPosition({0, 1.2f, 5});
    EXPECT_NEAR(stage.clearedCamera().z, 1.9f - 0.25f, 1e-3f) << "a little clear of the wall's face";
    EXPECT_EQ(stage.camera->position(), (Vec3{0, 1.2f, 5})) << "the script's camera is left alone";
    // Standing on the wall's surface: it steps off it.
    stage.camera->setPosition({0, 1.2f, 1.9f});
    EXPECT_NEAR(stage.clearedCamera().z, 1.65f, 1e-3f);
    // In the open it stays where the script put it, and a camera that follows nothing too.
    stage.camera->setPosition({0, 1.2f, -3});
    EXPECT_EQ(stage.clearedCamera(), (Vec3{0, 1.2f, -3}));
    stage.camera->setPosition({0, 1.2f, 5});
    stage.camera->component<Camera>()->follows = nullptr;
    EXPECT_EQ(stage.clearedCamera(), (Vec3{0, 1.2f, 5}));
    stage.camera->component<Camera>()->follows = stage.engine->scenes().front()->roots().front();
    const RenderList list = stage.list();
    ASSERT_TRUE(list.camera);
    EXPECT_NEAR(list.camera->position.z, 1.9f - 0.25f, 1e-3f) << "the render list's camera is the cleared one";
}

// Rows of passengers in seats in front of a camera at the origin looking down +z, and as many
// behind it when asked.
RenderList cabin(int rows, bool behindToo) {
    RenderList list;
    list.camera = RenderCamera{{0, 1.5f, 0}, {}, 60};
    for (int side = behindToo ? -1 : 1; side <= 1; side += 2)
        for (int row = 0; row < rows; ++row) {
            RenderItem seat;
            seat.model = "seat";
            seat.position = {-1 + 0.5f * static_cast<float>(row % 5), 0,
                             static_cast<float>(side) * (3 + 0.9f * static_cast<float>(row / 5))};
            list.items.push_back(seat);
            RenderItem passenger = seat;
            passenger.model = "passenger";
            passenger.look = 7;
            passenger.animated = true;
            passenger.flags = {{"sit", true}};
            list.items.push_back(passenger);
        }
    return list;
}

// One draw call draws every copy of a model's part, and what the camera cannot see is not drawn.
TEST(SceneRenderer, DrawCallsStayTheSameHoweverManySeatsAndPassengersAndUnseenOnesAreNotDrawn) {
    OffscreenContext context(Width, Height);
    SceneRenderer renderer(modelLibrary());
    renderer.draw(cabin(1, false), Width, Height);
    const SceneRenderer::Stats one = renderer.stats();
    ASSERT_GT(one.drawCalls, 0);
    renderer.draw(cabin(30, false), Width, Height);
    const SceneRenderer::Stats thirty = renderer.stats();
    EXPECT_EQ(thirty.drawCalls, one.drawCalls);
    EXPECT_EQ(thirty.triangles, 30 * one.triangles);
    EXPECT_EQ(renderer.drawnModels(), 60);
    renderer.draw(cabin(30, true), Width, Height);
    EXPECT_EQ(renderer.stats().triangles, thirty.triangles) << "the rows behind the camera";
    EXPECT_EQ(renderer.drawnModels(), 60);
}

TEST(SceneRenderer, AFrameLikeOneDrawnBeforeAllocatesNothing) {
    OffscreenContext context(Width, Height);
    SceneRenderer renderer(modelLibrary());
    const RenderList list = cabin(30, true);
    renderer.draw(list, Width, Height);
    const long before = testing::allocationCount();
    renderer.draw(list, Width, Height);
    EXPECT_EQ(testing::allocationCount() - before, 0);
}

// Mesa's desktop contexts also take GLSL ES 3.00: the browser build's shaders are checked here.
TEST(SceneRenderer, ItsShadersBuildInTheBrowsersDialectToo) {
    OffscreenContext context(8, 8);
    EXPECT_NO_THROW(SceneRenderer(modelLibrary(), ShaderDialect::Es));
}

}  // namespace
}  // namespace velquora
