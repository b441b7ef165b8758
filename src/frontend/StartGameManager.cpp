/*
 * Steps through three canvases by hiding the current one and showing the next. Picking a level
 * records the number first and then takes the same step as selectLevel, so the loading canvas ends
 * up in front either way. The start hook leaves the loading canvas as the scene has it.
 */
#include "frontend/StartGameManager.h"

#include "levelplay/ProgressKeys.h"
#include "platform/PreferenceStore.h"

namespace velquora {

void StartGameManager::start() {
    startGameCanvas.show();
    selectLevelCanvas.hide();
}

void StartGameManager::startGame() {
    startGameCanvas.hide();
    selectLevelCanvas.show();
}

void StartGameManager::selectLevel() {
    selectLevelCanvas.hide();
    loadingGameCanvas.show();
}

void StartGameManager::loadingGame() { selectLevel(); }

// Shared by buttons 1 to 9: the field and the stored preference are both set before the canvases
// switch.
void StartGameManager::pickLevel(int number) {
    Level = number;
    prefs().setInt(PrefKeys::LevelKey, number);
    loadingGame();
}

void StartGameManager::LevelOne() { pickLevel(1); }
void StartGameManager::LevelTwo() { pickLevel(2); }
void StartGameManager::LevelThree() { pickLevel(3); }
void StartGameManager::LevelFour() { pickLevel(4); }
void StartGameManager::LevelFive() { pickLevel(5); }
void StartGameManager::LevelSix() { pickLevel(6); }
void StartGameManager::LevelSeven() { pickLevel(7); }
void StartGameManager::LevelEight() { pickLevel(8); }
void StartGameManager::LevelNine() { pickLevel(9); }

void StartGameManager::LevelTen() {
    Level = 10;
    loadingGame();
}

Sequence StartGameManager::loadMainScene() {
    co_await wait(MainSceneDelay);
    loadScene(SceneNames::MainScene);
}

}  // namespace velquora
