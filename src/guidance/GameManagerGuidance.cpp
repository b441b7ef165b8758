#include "levelplay/GameManager.h"

namespace velquora {

// Skeleton: the instruction, tutorial and cut-scene operations are being written.
void GameManager::Instructions() {}
void GameManager::Info() {}
void GameManager::InfoOk() {}
void GameManager::Tutorial() {}
void GameManager::ImageFade() {}
void GameManager::text2() {}
void GameManager::text3() {}
void GameManager::text4() {}
void GameManager::text5() {}
void GameManager::tutorialEnd() {}
void GameManager::CutScene() {}
void GameManager::RunPlayer() {}
Sequence GameManager::instructions() { co_return; }
Sequence GameManager::tt() { co_return; }
Sequence GameManager::text1() { co_return; }
Sequence GameManager::TextTwo() { co_return; }
Sequence GameManager::End_T() { co_return; }
Sequence GameManager::CutSceneStarted() { co_return; }
Sequence GameManager::ImageUnFade() { co_return; }
Sequence GameManager::SceneOne() { co_return; }
Sequence GameManager::SceneTwo() { co_return; }

}  // namespace velquora
