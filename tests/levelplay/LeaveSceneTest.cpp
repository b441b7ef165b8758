/*
 * Wins level 3, stops one frame short of the win sequence's last step and leaves through a button
 * of the win panel. The tests check that the pending step dies with the scene it belongs to, while
 * the progress recorded by the click itself is kept.
 */
#include "support/LevelPlay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;
using Lines = std::vector<std::string>;

// Level 3 won and its panel up, one frame before the win sequence's last step (the avatar
// unlock and the native banner) is due.
GameRun level3WonOneFrameBeforeTheUnlock() {
    // Levels are chosen counting from 0, so 2 is level 3.
    GameRun run = playLevel(2);
    confirmCard(run);
    run.engine->step();
    EXPECT_GT(framesUntil(
                  run, [&] { return shown(run, "rateUsPopup"); }, 600),
              0);
    // The prompt freezes the game, so it has to be answered before the win sequence can run.
    EXPECT_EQ(run.click("noRate"), Engine::ClickResult::Clicked);
    run.gm()->win = true;
    run.engine->step();
    EXPECT_GT(framesUntil(
                  run, [&] { return shown(run, "winGameImage"); }, 600),
              0);
    run.engine->run(239);  // the unlock is due 240 frames (2 s at time scale 0.5) after the panel
    return run;
}

struct LeaveCase {
    const char* button;
    // The complete list of advertising calls expected, so a late "native-show" would make it
    // differ.
    Lines adsOfTheClick;
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.button; }

class LeaveTheWonLevel : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveTheWonLevel, OneFrameBeforeTheUnlockStoresNoAvatarAndShowsNoBanner) {
    const LeaveCase c = GetParam();
    GameRun run = level3WonOneFrameBeforeTheUnlock();
    ASSERT_FALSE(run.engine->prefs().hasKey(PrefKeys::Car1));
    const std::size_t mark = traceMark(run);

    ASSERT_EQ(clickOn(run, "winGameImage", c.button), Engine::ClickResult::Clicked);
    // Five seconds go far past the one frame that was left.
    run.runFor(5);

    EXPECT_FALSE(run.engine->prefs().hasKey(PrefKeys::Car1));
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), c.adsOfTheClick) << "no native banner over the next scene";
}

INSTANTIATE_TEST_SUITE_P(WinPanel, LeaveTheWonLevel,
                         ::testing::Values(LeaveCase{"nextLevel", {"interstitial", "native-hide"}},
                                           LeaveCase{"restart", {"interstitial", "native-hide"}},
                                           LeaveCase{"HomeSuccess", {"top-banner-hide", "native-hide"}}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(WinPanel, NextOneFrameBeforeTheUnlockStillRecordsTheLevelAndPlaysTheNext) {
    GameRun run = level3WonOneFrameBeforeTheUnlock();
    ASSERT_EQ(clickOn(run, "winGameImage", "nextLevel"), Engine::ClickResult::Clicked);
    ASSERT_TRUE(runUntilLevelStarted(run));
    // Level counts from 1 and Quest from 0: after level 3, level 4 is stored as 3.
    EXPECT_EQ(run.gm()->Level, 4);
    EXPECT_EQ(run.engine->prefs().getInt(PrefKeys::Quest), 3);
}

}  // namespace
}  // namespace velquora
