#pragma once
// The scene "StartGame" of StartGameManager: the start canvas "startGameCanvas" with
// "startGame", the level canvas "selectLevelCanvas" with "selectLevel" and the ten level buttons
// "LevelOne" … "LevelTen", and the loading canvas "loadingGameCanvas". No other scene opens it.

#include "content/Authoring.h"
#include "levelplay/ProgressKeys.h"
#include "platform/Engine.h"

namespace velquora {

void buildStartGameScene(Scene& scene);
// The same scene, noting in `fields` every field the build authored.
void buildStartGameSceneNoting(Scene& scene, FieldLog& fields);

}  // namespace velquora
