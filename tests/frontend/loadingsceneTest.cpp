/*
 * Checks that a loading scene brings in its level additively and then takes its own display down.
 * Two tests use a small engine with a catalog of two bare scenes, where each frame can be
 * followed: the request in the first step, the loaded scene after the second, the hidden display
 * after the third. The last test goes through the authored loading scene and visits it twice.
 * Scene lists are compared whole, so a duplicate or leftover scene fails as well as a missing one.
 */
#include "frontend/loadingscene.h"

#include "levelplay/ProgressKeys.h"
#include "support/GameRun.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

// Keeps the engine's own order, so the comparisons also fix that the loading scene comes before
// the level it added.
std::vector<std::string> loadedScenes(const Engine& engine) {
    std::vector<std::string> names;
    for (const auto& scene : engine.scenes()) names.push_back(scene->name());
    return names;
}

// A loading scene whose loader adds `levelName`; the catalog also holds the scene "Target".
std::unique_ptr<Engine> loadingEngine(const std::string& levelName, ObjectRef& display) {
    auto engine = std::make_unique<Engine>();
    engine->catalog().add("Target", [](Scene& scene) { scene.create("level"); });
    // The name is copied because the catalog keeps this builder after the function returns.
    // `display` is captured by reference and filled when the scene is built, so the caller's
    // variable must still exist then.
    engine->catalog().add("Loading", [levelName, &display](Scene& scene) {
        SceneObject& loader = scene.create("loadingscene");
        SceneObject& loadobj = loader.addChild("loadobj");
        auto& script = loader.addScript<loadingscene>();
        script.loadobj = loadobj;
        script.levelName = levelName;
        display = loadobj;
    });
    engine->launch("Loading");
    return engine;
}

TEST(loadingscene, AddsTheLevelSceneBeneathItselfAndHidesTheDisplayOnceItHasLoaded) {
    ObjectRef display;
    auto engine = loadingEngine("Target", display);
    engine->step();  // start: the additive load is requested
    EXPECT_EQ(engine->trace().argsOf(TraceKind::SceneRequest),
              (std::vector<std::string>{"Loading", "Target additive"}));
    EXPECT_TRUE(display.shown());
    engine->step();  // the load completes at the end of the frame after the request
    EXPECT_EQ(loadedScenes(*engine), (std::vector<std::string>{"Loading", "Target"}));
    EXPECT_TRUE(display.shown());
    engine->step();
    EXPECT_FALSE(display.shown());
    // A further second shows that the level is not added again.
    engine->run(60);
    EXPECT_EQ(loadedScenes(*engine), (std::vector<std::string>{"Loading", "Target"}));
}

TEST(loadingscene, AnUnknownLevelNameIsReportedAndTheDisplayStaysUp) {
    ObjectRef display;
    // A default-constructed script supplies the placeholder name its field starts with, which the
    // catalog doesn't hold.
    auto engine = loadingEngine(loadingscene{}.levelName, display);
    // Over 120 frames the error is written just once, so the failed load isn't retried.
    engine->run(120);
    EXPECT_TRUE(display.shown());
    EXPECT_EQ(loadedScenes(*engine), (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(engine->trace().argsOf(TraceKind::Error),
              (std::vector<std::string>{"cannot load scene \"Enter Scene Name\": no scene of that name"}));
}

TEST(LoadingScene, LoadsTheLevelSceneAgainOnEveryVisit) {
    testing::GameRun run = testing::launchGame(SceneNames::Loading, {{"Quest", 1}});
    run.engine->run(3);
    EXPECT_EQ(loadedScenes(*run.engine), (std::vector<std::string>{"Loading", SceneNames::Level}));
    EXPECT_FALSE(run.find("loadobj").shown());
    ASSERT_TRUE(run.gm());

    // Restart and next level load "Loading" again: one fresh level scene, beneath nothing old.
    run.engine->loadScene(SceneNames::Loading);
    // This load is not additive: it drops both the old loading scene and the old level before a
    // new level is requested.
    run.engine->step();
    EXPECT_EQ(loadedScenes(*run.engine), (std::vector<std::string>{"Loading"}));
    EXPECT_TRUE(run.find("loadobj").shown());
    run.engine->run(3);
    EXPECT_EQ(loadedScenes(*run.engine), (std::vector<std::string>{"Loading", SceneNames::Level}));
    EXPECT_FALSE(run.find("loadobj").shown());
}

}  // namespace
}  // namespace velquora
