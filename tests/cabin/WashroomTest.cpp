/*
 * Plays level 6's washroom conversation from the trigger to the passenger's walk, stepping frame
 * by frame so that each line of dialogue is checked on the frame it is due.
 */
#include "cabin/CabinTaskPlay.h"

#include "support/LevelTimeline.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using namespace velquora::testing;

// The conversation: her line 1 s after the press, the attendant's answer 4 s later, and 9 s
// after the press she stands up and walks off, the next task is shown and the trigger goes. The joystick is
// hidden on every frame of the 9 s.
TEST(WashroomConversation, LastsNineSecondsWithTheJoystickHiddenThroughout) {
    // Levels count from 0 here, so 5 is level 6.
    GameRun run = playLevel(5);
    ASSERT_TRUE(startPlay(run));
    const auto gm = run.gm();
    const ObjectRef trigger = run.find("GoWashroom");
    // Found by its place in the level's hierarchy, then checked to be the object of that name.
    const ObjectRef lady = gm->levelRoot().child(1).child(0);
    ASSERT_EQ(lady, run.find("OldLady"));
    ASSERT_EQ(gm->taskQueue().child(0), trigger);
    // Kept from the start, because the queue's indexes shift once the trigger is removed.
    const ObjectRef nextTask = gm->taskQueue().child(1);
    EXPECT_FALSE(nextTask.shown());
    EXPECT_FALSE(shown(run, "WashroomBtn"));

    standAt(run, trigger);
    EXPECT_TRUE(shown(run, "WashroomBtn"));
    // The press below is therefore made from outside the volume.
    walkAway(run);
    EXPECT_TRUE(shown(run, "WashroomBtn")) << "leaving does not hide it";

    const Vec3 seat = lady.position();
    EXPECT_TRUE(lady.animator().getBool("sit")) << "authored seated";
    ASSERT_EQ(run.click("WashroomBtn"), Engine::ClickResult::Clicked);
    const long pressed = run.engine->frame();
    EXPECT_FALSE(shown(run, "WashroomBtn"));
    EXPECT_FALSE(gm->JoyStick.shown());

    // Seconds after the press as a frame number: at(9) is pressed + 540.
    const auto at = [&](double seconds) { return pressed + static_cast<long>(seconds * 60); };
    // Stops at frame 539, so that the single step after the loop lands on the ninth second.
    while (run.engine->frame() < at(9) - 1) {
        run.engine->step();
        ASSERT_FALSE(gm->JoyStick.shown()) << "frame " << run.engine->frame() - pressed << " after the press";
        const long since = run.engine->frame() - pressed;
        // Frames 59 and 60 bracket her line at 1 s.
        if (since == 59) {
            EXPECT_FALSE(gm->DialogBox.shown());
        }
        if (since == 60) {
            EXPECT_TRUE(gm->DialogBox.shown());
            EXPECT_EQ(gm->DialogText.text(), "Excuse me! i want for go to washroom...");
            EXPECT_TRUE(gm->DialogText.bestFit());
        }
        // 1 s + 4 s = 5 s, which is frame 300.
        if (since == 300) {
            EXPECT_EQ(gm->DialogText.text(), "Ok Ma'am! The Washroom is near by the Kitchen...");
            EXPECT_FALSE(gm->DialogText.bestFit());
            EXPECT_TRUE(gm->avatarAnimator().getBool("talk1"));
        }
    }
    // One frame early she is not yet moving along her path.
    EXPECT_FALSE(lady.pathMover().enabled());
    run.engine->step();
    EXPECT_FALSE(gm->avatarAnimator().getBool("talk1"));
    EXPECT_TRUE(lady.animator().getBool("walk"));
    EXPECT_FALSE(lady.animator().getBool("sit")) << "she stands up to walk";
    EXPECT_TRUE(lady.pathMover().enabled());
    EXPECT_TRUE(nextTask.shown());
    EXPECT_FALSE(gm->DialogBox.shown());
    EXPECT_TRUE(gm->JoyStick.shown());
    // The trigger is looked for one step after the changes above.
    run.engine->step();
    EXPECT_FALSE(trigger) << "the washroom trigger is gone";

    // Time enough for the walk, measured along z from the seat noted before the press.
    run.runFor(30);
    EXPECT_GT(lady.position().z, seat.z + 20) << "she has walked down the aisle to the washroom";
}

}  // namespace
}  // namespace velquora
