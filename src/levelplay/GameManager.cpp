#include "levelplay/GameManager.h"

namespace velquora {

// Their start values are set in one place, by the program-start reset (content/ProgramState.cpp).
int GameManager::TotalScore;
int GameManager::failCounter;
bool GameManager::tutorialSeen;
bool GameManager::Run;
bool GameManager::PickTray;

}  // namespace velquora
