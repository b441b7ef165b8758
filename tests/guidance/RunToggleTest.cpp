#include "support/LevelTimeline.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchLevel;
using testing::levelFrame;
using testing::runToFrame;

TEST(RunToggle, FirstPressOfALevelRunsTheNextWalksAndTheThirdRunsAgain) {
    auto run = launchLevel(9);   // level 10 shows the run control once the card is confirmed
    GameManager::Run = true;     // left over from an earlier level; setup clears it
    auto gm = run.gm();
    runToFrame(run, levelFrame(6));
    ASSERT_EQ(run.click("okButton"), Engine::ClickResult::Clicked);
    ASSERT_FALSE(GameManager::Run);

    struct Press {
        float forwardSpeed;
        bool run;
    };
    for (const Press expected : {Press{4, true}, Press{2.3f, false}, Press{4, true}}) {
        ASSERT_EQ(run.click("RunFast"), Engine::ClickResult::Clicked);
        EXPECT_EQ(gm->JoyStick.joystick().forwardSpeed(), expected.forwardSpeed);
        EXPECT_EQ(GameManager::Run, expected.run);
    }
}

}  // namespace
}  // namespace velquora
