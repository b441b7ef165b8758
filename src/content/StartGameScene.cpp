/*
 * Builds three canvases under one root object and stores each in a field of the manager script.
 * Only the start canvas begins shown; the buttons on it and on the level canvas call the manager's
 * own operations.
 */
#include "content/StartGameScene.h"

#include "frontend/StartGameManager.h"

namespace velquora {

namespace {

// With null fields the build is the same but nothing is noted.
void authorStartGame(Scene& scene, FieldLog* fields) {
    const Author roots(scene, fields);
    SceneObject& root = roots.shown("StartGameManager");
    auto& manager = root.addScript<StartGameManager>();
    const ScriptRef<StartGameManager> self(manager);
    const Author ui = roots.under(root);

    SceneObject& startCanvas = ui.shown(FIELD(manager, startGameCanvas));
    startCanvas.add(Canvas{});
    ui.under(startCanvas).button(OPERATION(self, startGame));

    SceneObject& levelCanvas = ui.hidden(FIELD(manager, selectLevelCanvas));
    levelCanvas.add(Canvas{});
    const Author levels = ui.under(levelCanvas);
    // Each button is named after its operation, and startGameLooks() finds it by that name, so a
    // renamed operation needs its row renamed too.
    for (const Operation& op : {OPERATION(self, selectLevel), OPERATION(self, LevelOne), OPERATION(self, LevelTwo),
                                OPERATION(self, LevelThree), OPERATION(self, LevelFour), OPERATION(self, LevelFive),
                                OPERATION(self, LevelSix), OPERATION(self, LevelSeven), OPERATION(self, LevelEight),
                                OPERATION(self, LevelNine), OPERATION(self, LevelTen)})
        levels.button(op);

    ui.hidden(FIELD(manager, loadingGameCanvas)).add(Canvas{});
}

}  // namespace

void buildStartGameScene(Scene& scene) { authorStartGame(scene, nullptr); }

void buildStartGameSceneNoting(Scene& scene, FieldLog& fields) { authorStartGame(scene, &fields); }

}  // namespace velquora
