// StartGameManager in its scene: the start, level and loading canvases, the level buttons and
// the loading sequence that no button starts.

#include "content/StartGameScene.h"
#include "frontend/StartGameManager.h"

#include "FrontEnd.h"

#include <gtest/gtest.h>

#include <string>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchGame;
using testing::traceCount;

GameRun openStartGame() {
    GameRun run = launchGame(SceneNames::StartGame);
    // Runs the manager's start, which puts up the first of the three canvases.
    run.engine->step();
    return run;
}

// Dereferences the search result without a check, so the scene holding the manager must be loaded;
// use the reference only while it is.
StartGameManager& manager(const GameRun& run) { return *run.engine->findFirstScript<StartGameManager>(); }

TEST(StartGameManager, StartsOnTheStartCanvasAndStartGameOpensTheLevelCanvas) {
    GameRun run = openStartGame();
    EXPECT_TRUE(run.find("startGameCanvas").shown());
    EXPECT_FALSE(run.find("selectLevelCanvas").shown());
    EXPECT_FALSE(run.find("loadingGameCanvas").shown());
    ASSERT_EQ(run.click("startGame"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(run.find("startGameCanvas").shown());
    EXPECT_TRUE(run.find("selectLevelCanvas").shown());
    // This button goes to the loading canvas without choosing a level.
    ASSERT_EQ(run.click("selectLevel"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(run.find("selectLevelCanvas").shown());
    EXPECT_TRUE(run.find("loadingGameCanvas").shown());
}

TEST(StartGameManager, LevelsOneToNineStoreTheirNumberAndLevelTenStoresNone) {
    const char* buttons[] = {"LevelOne", "LevelTwo",   "LevelThree", "LevelFour", "LevelFive",
                             "LevelSix", "LevelSeven", "LevelEight", "LevelNine", "LevelTen"};
    for (int number = 1; number <= 10; ++number) {
        // A fresh run for each number, so a key stored by an earlier button can't hide that level
        // ten stores none.
        GameRun run = openStartGame();
        ASSERT_EQ(run.click("startGame"), Engine::ClickResult::Clicked);
        ASSERT_EQ(run.click(buttons[number - 1]), Engine::ClickResult::Clicked);
        EXPECT_EQ(manager(run).Level, number);
        EXPECT_EQ(run.engine->prefs().hasKey(PrefKeys::LevelKey), number < 10) << buttons[number - 1];
        // For level ten the 0 is what getInt gives for the absent key, not a stored number.
        EXPECT_EQ(run.engine->prefs().getInt(PrefKeys::LevelKey), number < 10 ? number : 0);
        EXPECT_TRUE(run.find("loadingGameCanvas").shown());
        // Longer than the 4 s the loading sequence takes, so a sequence started by the button
        // would have made its request.
        run.runFor(5);
        EXPECT_EQ(traceCount(run, TraceKind::SceneRequest, SceneNames::MainScene), 0) << "the loading canvas stays";
    }
}

TEST(StartGameManager, ItsLoadingSequenceLoadsMainSceneWhichPlaysTheStoredLevel) {
    GameRun run = launchGame(SceneNames::StartGame, {{PrefKeys::Quest, 2}});
    run.engine->step();
    StartGameManager& script = manager(run);
    // Started by hand, since the buttons only show the canvas.
    run.engine->startSequence(script, script.loadMainScene());
    // 239 frames and the one after make 240, which is 4 s at 60 frames per second; the request
    // must come in the last of them.
    run.engine->run(239);
    EXPECT_EQ(traceCount(run, TraceKind::SceneRequest, SceneNames::MainScene), 0);
    run.engine->step();
    EXPECT_EQ(traceCount(run, TraceKind::SceneRequest, SceneNames::MainScene), 1) << "4 s later";
    run.engine->run(3);
    ASSERT_TRUE(run.gm());
    // The level comes from the zero-based Quest key: 2 plays level 3.
    EXPECT_EQ(run.gm()->Level, 3);
}

}  // namespace
}  // namespace velquora
