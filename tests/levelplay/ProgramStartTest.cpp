/*
 * Checks that creating a game engine resets the static game state, so a second game in the same
 * process inherits nothing from the first.
 */
#include "content/Catalog.h"
#include "levelplay/GameManager.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

TEST(ProgramStart, AFreshGameEngineSetsEveryClassWideFieldToItsStartValue) {
    GameManager::TotalScore = 900;
    GameManager::failCounter = 3;
    GameManager::tutorialSeen = true;
    GameManager::Run = true;
    GameManager::PickTray = true;
    gameplay::count = 2;

    const auto engine = createGameEngine();

    EXPECT_EQ(GameManager::TotalScore, 0);
    // The fail counter starts at 1, not 0, unlike the other numbers here.
    EXPECT_EQ(GameManager::failCounter, 1);
    EXPECT_FALSE(GameManager::tutorialSeen);
    EXPECT_FALSE(GameManager::Run);
    EXPECT_FALSE(GameManager::PickTray);
    EXPECT_EQ(gameplay::count, 0);
}

}  // namespace
}  // namespace velquora
