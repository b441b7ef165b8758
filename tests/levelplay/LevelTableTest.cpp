#include "levelplay/LevelTable.h"

#include <gtest/gtest.h>

#include <climits>

namespace velquora {
namespace {

TEST(LevelTable, GivesARowForLevelsOneToTenAndNoneForAnyOtherNumber) {
    for (int level = 1; level <= 10; ++level) {
        ASSERT_NE(rulesOfLevel(level), nullptr) << level;
        EXPECT_EQ(rulesOfLevel(level)->level, level);
    }
    for (int level : {0, 11, -1, INT_MIN, INT_MAX}) EXPECT_EQ(rulesOfLevel(level), nullptr) << level;
}

// The level shows its first order point itself; the confirms chain the rest, one per dish
// that wins the level.
TEST(LevelTable, TheOrderPointsALevelChainsAndShowsAreTheDishesThatWinIt) {
    int chainingLevels = 0;
    for (const LevelRules& rules : LevelTable) {
        if (rules.chainedOrders == 0) continue;
        ++chainingLevels;
        EXPECT_EQ(rules.chainedOrders + 1, rules.dishesToWin) << "level " << rules.level;
    }
    EXPECT_EQ(chainingLevels, 3);
}

}  // namespace
}  // namespace velquora
