#pragma once
// A switcher between a start canvas, a level canvas with ten level buttons and a loading
// canvas. The level picked is stored under "LevelKey" (levels 1 to 9), which nothing reads.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class StartGameManager : public Script<StartGameManager> {
public:
    static constexpr double MainSceneDelay = 4;  // seconds of game time

    ObjectRef startGameCanvas, selectLevelCanvas, loadingGameCanvas;
    int Level = 0;  // the level number last picked here

    // Shows the start canvas and hides the level canvas.
    void start() override;

    void startGame();
    void selectLevel();
    void loadingGame();
    void LevelOne();
    void LevelTwo();
    void LevelThree();
    void LevelFour();
    void LevelFive();
    void LevelSix();
    void LevelSeven();
    void LevelEight();
    void LevelNine();
    // Level 10, stored under no key.
    void LevelTen();

    // Waits MainSceneDelay, then loads "MainScene". None of the operations above starts it: the
    // loading canvas leads nowhere by itself.
    Sequence loadMainScene();

private:
    void pickLevel(int number);
};

}  // namespace velquora
