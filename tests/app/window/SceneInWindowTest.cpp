/*
 * Checks that the window's 3D view draws objects in their own colours and follows the camera that
 * should be active. A small stage with two cameras, a coloured prop and a passenger model is
 * registered in the catalog, launched and stepped frame by frame. World points are projected to
 * pixels through the current camera, so the colour checks rely on a frame having been drawn first.
 * The test then shows and hides the second camera and expects the view to move to it and back.
 */
#include "app/run/RunEngine.h"
#include "app/window/GameWindow.h"
#include "content/Authoring.h"
#include "levelplay/Tags.h"
#include "support/ModelColours.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velquora {
namespace {

constexpr Color Magenta{0.9f, 0.1f, 0.8f, 1};

// The play camera looking down +z, a cut-scene camera off to the side, a prop with an authored
// size and colour, and a passenger with a model.
void buildStage(Scene& scene) {
    const Author roots(scene);
    SceneObject& play = roots.shown("MainCamera");
    play.setPosition({0, 1, -6});
    play.add(Camera{});
    SceneObject& cutScene = roots.hidden("CutSceneCamera");
    // The play camera stays shown throughout, so this priority is what lets the cut-scene camera
    // win while both are active.
    cutScene.add(Camera{.priority = Camera::CutAwayPriority});
    cutScene.setPosition({10, 1, 0});
    // From x = 10 it looks along -x, back across the stage.
    cutScene.setRotation(Quat::lookRotation({-1, 0, 0}));
    appearance(roots.shown("Trolley"), {1, 1, 1}, Magenta).setPosition({-1.5f, 1, 0});
    SceneObject& passenger = model(roots.shown("Passenger0"), "passenger3");
    passenger.setTag(Tags::Passenger);
    passenger.setPosition({1.5f, 0, 0});
    // The half turn points the model's front down -z, towards the play camera at z = -6.
    passenger.setRotation(Quat::fromEuler(0, 180, 0));
}

TEST(SceneInWindow, DrawsModelsInTheirColoursFromTheActiveCamera) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RunOptions options;
    options.scene = "Stage";
    std::unique_ptr<Engine> engine = createRunEngine(options);
    engine->catalog().add("Stage", buildStage);
    engine->launch("Stage");
    ServiceOverlay overlay;
    GameWindow window(*engine, overlay, {.width = 640, .height = 360, .offscreen = true});
    const auto frame = [&] { window.player().singleFrame(); };
    // The check inside is an EXPECT because ASSERT cannot be used in a lambda that returns a
    // value. A point that fails to project is reported and yields a default colour instead of
    // reading an empty optional.
    const auto colourAt = [&](Vec3 world) {
        const std::optional<Vec2> at = window.view().scene().project(world);
        EXPECT_TRUE(at);
        return at ? window.view().pixel(static_cast<int>(at->x), static_cast<int>(at->y)) : Color{};
    };
    frame();
    EXPECT_EQ(window.view().scene().camera().position, (Vec3{0, 1, -6}));
    // The trolley is one unit deep and centred on z = 0, so its near face lies at z = -0.5.
    EXPECT_TRUE(testing::isLitShadeOf(colourAt({-1.5f, 1, -0.5f}), {Magenta.r, Magenta.g, Magenta.b}))
        << "the trolley's face toward the camera";
    EXPECT_TRUE(testing::isLitShadeOfModel(colourAt({1.5f, 1.15f, -0.12f}), "passenger3")) << "the passenger's shirt";

    // A shown cut-scene camera takes the view while it is shown.
    SceneObject* cutScene = nullptr;
    // The search has to reach hidden objects too, as this camera is authored hidden.
    engine->forEachObject([&](SceneObject& object) {
        if (object.name() == "CutSceneCamera") cutScene = &object;
    });
    cutScene->setActive(true);
    frame();
    EXPECT_EQ(window.view().scene().camera().position, (Vec3{10, 1, 0}));
    cutScene->setActive(false);
    frame();
    EXPECT_EQ(window.view().scene().camera().position, (Vec3{0, 1, -6}));
}

}  // namespace
}  // namespace velquora
