#include "levelplay/GameManager.h"

namespace velquora {

// Their start values are set in one place, by the program-start reset (content/ProgramState.cpp).
int GameManager::TotalScore;
int GameManager::failCounter;
bool GameManager::tutorialSeen;
bool GameManager::Run;
bool GameManager::PickTray;

// Skeleton: setup, frame loop and outcome are being written.
void GameManager::start() {}
void GameManager::eachFrame() {}
void GameManager::startOk() {}
void GameManager::StartLevel() {}
void GameManager::GUIOff() {}
void GameManager::GUION() {}
void GameManager::guiOff() {}
void GameManager::guiOn() {}
void GameManager::pauseMenu() {}
void GameManager::resumeGame() {}
void GameManager::restart() {}
void GameManager::Home() {}
void GameManager::HomeSuccess() {}
void GameManager::nextLevel() {}
void GameManager::rateUs() {}
void GameManager::noRate() {}
void GameManager::watchVideo() {}
void GameManager::NoSkip() {}
void GameManager::FailCount() {}
void GameManager::ShowScore() {}
void GameManager::ButtonClick() {}
void GameManager::foodOff() {}
void GameManager::set_timer() {}
void GameManager::setJoyStick() {}
void GameManager::rewardEarned() {}
void GameManager::UpdateScore(int) {}
Sequence GameManager::MapOff() { co_return; }
Sequence GameManager::AvoidingCameraJerk() { co_return; }
Sequence GameManager::SitPassengers() { co_return; }
Sequence GameManager::Passenger1() { co_return; }
Sequence GameManager::Passenger10() { co_return; }
Sequence GameManager::wait() { co_return; }
Sequence GameManager::damageWait() { co_return; }
Sequence GameManager::timeroverwait() { co_return; }
Sequence GameManager::ratelevelthree() { co_return; }

}  // namespace velquora
