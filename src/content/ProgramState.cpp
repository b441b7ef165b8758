/*
 * Assigns static fields, which would otherwise keep their last values when the program start is
 * repeated in one process.
 */
#include "content/ProgramState.h"

#include "levelplay/GameManager.h"
#include "shop/gameplay.h"

namespace velquora {

void resetProgramState() {
    GameManager::TotalScore = 0;
    GameManager::failCounter = 1;
    GameManager::tutorialSeen = false;
    GameManager::Run = false;
    GameManager::PickTray = false;
    gameplay::count = 0;
}

}  // namespace velquora
