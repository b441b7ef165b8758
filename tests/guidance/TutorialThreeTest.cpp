#include "cabin/FoodLevel.h"

#include "guidance/TutorialThree.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using namespace velquora::testing;

// Level 3's first order brings up the ordering hint: the passenger shows it, its dismiss
// control follows 4 s later, and the confirm holds the avatar until the hint is dismissed.
TEST(TutorialThree, TheFirstOrderOfLevelThreeHoldsTheAvatarUntilTheHintIsDismissed) {
    FoodLevel level(3);
    level.play();
    const auto gm = level.gm;
    const ObjectRef overlay = gm->TutuorialThree;
    const ObjectRef hint = overlay.child(0), dismiss = overlay.child(1);

    level.standAt(gm->taskQueue().child(0));
    EXPECT_TRUE(hint.shown());
    EXPECT_FALSE(dismiss.shown());

    EXPECT_EQ(level.press(level.sm().OrderOkBtn), Engine::ClickResult::Clicked);
    EXPECT_TRUE(TutorialThree::TOne);
    EXPECT_TRUE(gm->JoyStick.shown()) << "shown with the confirm ...";
    level.run.runFor(5.0 / 60);
    EXPECT_TRUE(gm->JoyStick.shown());
    level.run.runFor(2.0 / 60);
    EXPECT_FALSE(gm->JoyStick.shown()) << "... and hidden again 0.1 s later";
    level.run.runFor(5);
    EXPECT_TRUE(dismiss.shown());
    EXPECT_FALSE(gm->JoyStick.shown()) << "back only through the dismiss control";

    EXPECT_EQ(level.press(dismiss), Engine::ClickResult::Clicked);
    EXPECT_TRUE(gm->JoyStick.shown());
    EXPECT_FALSE(overlay.shown());
    level.run.engine->step();
    EXPECT_FALSE(hint);
    EXPECT_FALSE(dismiss);
}

// The hint closed before the first order is confirmed has been given: the confirm neither
// brings the emptied overlay back nor hides the joystick, which stays shown through it.
TEST(TutorialThree, DismissedBeforeTheFirstConfirmLeavesTheJoystickShownThroughTheConfirm) {
    FoodLevel level(3);
    level.play();
    const auto gm = level.gm;
    const ObjectRef overlay = gm->TutuorialThree;
    const ObjectRef dismiss = overlay.child(1);
    level.standAt(gm->taskQueue().child(0));
    level.run.runFor(4.1);
    ASSERT_TRUE(dismiss.shown());
    ASSERT_EQ(level.press(dismiss), Engine::ClickResult::Clicked);
    EXPECT_TRUE(TutorialThree::TOne);
    level.run.engine->step();

    EXPECT_EQ(level.press(level.sm().OrderOkBtn), Engine::ClickResult::Clicked);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        level.run.engine->step();
        ASSERT_TRUE(gm->JoyStick.shown()) << "frame " << frame;
        ASSERT_FALSE(overlay.shown()) << "frame " << frame;
    }
    EXPECT_EQ(gm->takeOrderCount, 1);
    EXPECT_TRUE(gm->taskQueue().child(0).shown()) << "the next order point";
}

// With the hint left up until its close control shows, the first confirm and the close come in
// either order, the second up to ten frames after the first: once both are done the joystick
// is on screen, and it stays there.
TEST(TutorialThree, TheJoystickIsBackOnceBothTheConfirmAndTheCloseAreDoneInEitherOrder) {
    for (const bool confirmFirst : {true, false}) {
        for (int offset = 0; offset <= 10; ++offset) {
            FoodLevel level(3);
            level.play();
            const auto gm = level.gm;
            const ObjectRef dismiss = gm->TutuorialThree.child(1);
            level.standAt(gm->taskQueue().child(0));
            level.run.runFor(4.1);
            ASSERT_TRUE(dismiss.shown());

            const ObjectRef first = confirmFirst ? level.sm().OrderOkBtn : dismiss;
            const ObjectRef second = confirmFirst ? dismiss : level.sm().OrderOkBtn;
            const std::string when = (confirmFirst ? "close " : "confirm ") + std::to_string(offset) + " frames later";
            ASSERT_EQ(level.press(first), Engine::ClickResult::Clicked) << when;
            level.run.engine->run(offset);
            ASSERT_EQ(level.press(second), Engine::ClickResult::Clicked) << when;
            EXPECT_TRUE(gm->JoyStick.shown()) << when;
            for (int frame = 0; frame < 60 * 5; ++frame) {
                level.run.engine->step();
                ASSERT_TRUE(gm->JoyStick.shown()) << when << ", frame " << frame;
            }
            EXPECT_FALSE(gm->TutuorialThree.shown()) << when;
        }
    }
}

TEST(TutorialThree, ShowsItsDismissControlFourSecondsAfterItStartsAndClearsTheFlag) {
    FoodLevel level(3);
    TutorialThree::TOne = true;
    const ObjectRef overlay = level.gm->TutuorialThree;
    overlay.show();
    level.run.engine->step();
    EXPECT_FALSE(TutorialThree::TOne);
    EXPECT_TRUE(overlay.child(0).shown());
    level.run.runFor(4 - 1.0 / 60);
    EXPECT_FALSE(overlay.child(1).shown());
    level.run.engine->step();
    EXPECT_TRUE(overlay.child(1).shown());

    scriptOn<TutorialThree>(overlay)->Done();
    EXPECT_TRUE(TutorialThree::TOne) << "the hint has been given";
    EXPECT_FALSE(overlay.shown());
    level.run.engine->step();
    EXPECT_EQ(overlay.childCount(), 0);
}

// Other levels, and level 3 once the hint has been given, take orders without it.
TEST(TutorialThree, NoHintOutsideLevelThreeOrOnceGiven) {
    for (const auto& [number, given] : {std::pair{3, true}, std::pair{4, false}}) {
        FoodLevel level(number);
        level.play();
        TutorialThree::TOne = given;
        level.standAt(level.gm->taskQueue().child(0));
        level.press(level.sm().OrderOkBtn);
        level.run.runFor(0.2);
        EXPECT_FALSE(level.gm->TutuorialThree.shown()) << number;
        EXPECT_TRUE(level.gm->JoyStick.shown()) << number;
    }
}

}  // namespace
}  // namespace velquora
