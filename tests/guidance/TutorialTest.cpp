/*
 * Drives the first-time tutorial: the camera tour that opens level 1, the pages that end with
 * tutorialEnd(), and the two camera sequences that lead into the tour. Tests note a frame, start a
 * sequence between frames and check the state on both sides of a switch, with 60 frames to a
 * second. The static flag tutorialSeen links the parts: tutorialEnd() sets it, and level 1 then
 * opens with the instruction card instead of the tour.
 */
#include "support/LevelTimeline.h"

#include "movement/navmeshTest.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::clickCount;
using testing::launchLevel;
using testing::levelFrame;
using testing::runToFrame;

TEST(CameraTour, SecondCameraAtSixWalkthroughAtThirteenSkipAtFifteenSeconds) {
    auto run = launchLevel(0);
    auto gm = run.gm();
    const ObjectRef cameras = gm->TutorialCameras;
    const ObjectRef rig = listElement(gm->Character, 0);

    run.engine->step();
    EXPECT_TRUE(cameras.shown());
    EXPECT_TRUE(cameras.child(0).shown());
    EXPECT_FALSE(gm->MainCamera.shown());

    // A fade covers each switch: from 5 s for the 6 s switch, from 12 s for the 13 s hand-over.
    const auto expectFadeFrom = [&](double seconds) {
        // At the given second the cover must still be hidden, which also proves that the previous
        // fade has ended; it appears one frame later.
        runToFrame(run, levelFrame(seconds));
        EXPECT_FALSE(gm->f_image.object().shown()) << seconds;
        run.engine->step();
        EXPECT_TRUE(gm->f_image.object().shown()) << seconds;
    };
    expectFadeFrom(5);
    runToFrame(run, levelFrame(6) - 1);
    EXPECT_TRUE(cameras.child(0).activeSelf());
    run.engine->step();
    EXPECT_FALSE(cameras.child(0).activeSelf());
    EXPECT_TRUE(cameras.child(1).shown());

    expectFadeFrom(12);
    runToFrame(run, levelFrame(13) - 1);
    EXPECT_TRUE(cameras);
    EXPECT_FALSE(gm->MainCamera.shown());
    EXPECT_FALSE(gm->TutuorialOne.shown());
    EXPECT_FALSE(scriptOn<navmeshTest>(rig).enabled());
    run.engine->step();
    EXPECT_FALSE(cameras) << "the tour cameras are destroyed at the hand-over";
    EXPECT_TRUE(gm->MainCamera.shown());
    EXPECT_TRUE(gm->TutuorialOne.shown());
    EXPECT_TRUE(scriptOn<navmeshTest>(rig).enabled());
    EXPECT_TRUE(rig.navAgent().enabled());
    // The script was enabled in the last step and sets its destination in the frame after that,
    // hence the extra step.
    run.engine->step();
    EXPECT_TRUE(rig.navAgent().destination().has_value()) << "the rig walks by itself";

    runToFrame(run, levelFrame(15) - 1);
    EXPECT_FALSE(gm->skiptut.shown());
    run.engine->step();
    EXPECT_TRUE(gm->skiptut.shown());
    EXPECT_FALSE(gm->info.shown()) << "no instruction card during the tour";
}

TEST(TutorialPages, FollowOnFromPageOneAndTutorialEndHandsOverToTheCard) {
    auto run = launchLevel(1);
    auto gm = run.gm();
    runToFrame(run, levelFrame(6));  // the level's own card is complete
    gm->TutorialPanel.show();        // authored content opens the panel
    // The play camera is hidden and cameraAction shown so that the opposite change, one second
    // after tutorialEnd(), can be seen.
    gm->MainCamera.hide();
    gm->cameraAction.show();

    // text1: page 1 after 2 s, then text2 and pages 2 and 3 follow by themselves.
    const long t = run.engine->frame();
    // Runs to its first wait at once, so CameraOne is on before any step.
    run.engine->startSequence(*gm.get(), gm->text1());
    EXPECT_TRUE(gm->CameraOne.shown());
    runToFrame(run, t + 120);
    EXPECT_TRUE(gm->Tutorialtxt1.shown());
    int clicked = clickCount(run);
    // Page 1 goes at 4 s but page 2 comes at 6 s, so for 120 frames neither is shown. Page 3, at 8
    // s, replaces page 2 in the same frame.
    runToFrame(run, t + 240);
    EXPECT_FALSE(gm->Tutorialtxt1.activeSelf());
    EXPECT_EQ(clickCount(run), clicked + 1) << "text2 turns the page with a click";
    runToFrame(run, t + 359);
    EXPECT_FALSE(gm->Tutorialtxt2.activeSelf());
    run.engine->step();
    EXPECT_TRUE(gm->Tutorialtxt2.shown());
    runToFrame(run, t + 479);
    EXPECT_FALSE(gm->Tutorialtxt3.activeSelf());
    EXPECT_FALSE(gm->timerBackImage.activeSelf());
    run.engine->step();
    EXPECT_TRUE(gm->Tutorialtxt3.shown());
    EXPECT_FALSE(gm->Tutorialtxt2.activeSelf());
    EXPECT_TRUE(gm->timerBackImage.shown());
    EXPECT_EQ(clickCount(run), clicked + 2) << "text3 turns the page with a click";

    clicked = clickCount(run);
    ASSERT_EQ(run.click("text4"), Engine::ClickResult::Clicked);
    EXPECT_TRUE(gm->Tutorialtxt4.shown());
    EXPECT_FALSE(gm->Tutorialtxt3.activeSelf());
    EXPECT_FALSE(gm->timerBackImage.activeSelf());
    ASSERT_EQ(run.click("text5"), Engine::ClickResult::Clicked);
    EXPECT_TRUE(gm->Tutorialtxt5.shown());
    EXPECT_FALSE(gm->Tutorialtxt4.activeSelf());
    EXPECT_TRUE(gm->JoyStick.shown());
    EXPECT_EQ(clickCount(run), clicked + 2);

    const ObjectRef avatarEntry = listElement(gm->Character, gameplay::count);
    // Hidden beforehand, so that End_T showing the selected avatar makes a difference.
    avatarEntry.hide();
    // Half speed would double the waits that follow, so the frame counts after the click hold only
    // once tutorialEnd() has put the scale back to 1.
    run.engine->setTimeScale(0.5f);
    EXPECT_FALSE(GameManager::tutorialSeen);
    ASSERT_EQ(run.click("tutorialEnd"), Engine::ClickResult::Clicked);
    const long end = run.engine->frame();
    EXPECT_TRUE(GameManager::tutorialSeen);
    EXPECT_EQ(run.engine->timeScale(), 1.0f);
    for (const ObjectRef& hidden : {gm->Tutorialtxt5, gm->TutorialPanel, gm->ScoreBar, gm->JoyStick})
        EXPECT_FALSE(hidden.activeSelf()) << hidden.name();

    run.engine->step();
    EXPECT_TRUE(gm->f_image.object().shown()) << "the screen fade starts";
    // End_T switches to the play camera 1 s later, under the cover.
    runToFrame(run, end + 59);
    EXPECT_TRUE(gm->CameraOne.shown());
    EXPECT_FALSE(gm->MainCamera.shown());
    EXPECT_FALSE(avatarEntry.shown());
    run.engine->step();
    EXPECT_FALSE(gm->CameraOne.shown());
    EXPECT_FALSE(gm->cameraAction.shown());
    EXPECT_TRUE(gm->MainCamera.shown());
    EXPECT_TRUE(avatarEntry.shown());
    // The cover is full from about 0.27 s to 1.25 s after the fade is called, so a switch at 1 s
    // is hidden.
    EXPECT_EQ(gm->f_image.object().canvasGroup().alpha(), 1.0f);
    // The instruction card starts again: cleared 2 s after, typing from 3 s.
    runToFrame(run, end + 120);
    EXPECT_EQ(gm->instructionText.text(), "");
    runToFrame(run, end + 180);
    // The first character of level 2's objective, typed 180 frames after the click that restarted
    // the card.
    EXPECT_EQ(gm->instructionText.text(), "M");
}

TEST(TutorialPages, AfterTutorialEndLevelOneOpensWithTheCardUntilTheProgramRestarts) {
    {
        // The inner scope ends this run before the next launch, which stands for restarting the
        // program; the scene reload inside it must keep the flag.
        auto run = launchLevel(0);
        run.engine->step();
        run.gm()->tutorialEnd();
        run.runFor(2);
        run.engine->loadScene(SceneNames::Level);  // level 1 again, as a restart does
        run.engine->step();                     // the new level controller's first frame
        auto gm = run.gm();
        // The card's sequence starts in the new level's frame 1, so frames 1 to 120 are without
        // the card and the last step reaches frame 121, where it shows.
        for (int frame = 1; frame <= 120; ++frame) {
            ASSERT_TRUE(gm->MainCamera.shown()) << "frame " << frame;
            ASSERT_FALSE(gm->TutorialCameras.shown());
            ASSERT_FALSE(gm->instructionOne.shown());
            run.engine->step();
        }
        EXPECT_TRUE(gm->instructionOne.shown());
    }
    auto fresh = launchLevel(0);
    EXPECT_FALSE(GameManager::tutorialSeen);
    fresh.engine->step();
    EXPECT_TRUE(fresh.gm()->TutorialCameras.shown());
    EXPECT_FALSE(fresh.gm()->MainCamera.shown());
}

TEST(CutScenePath, CutSceneHandsOverToTheTourAfterEightSeconds) {
    auto run = launchLevel(3);
    run.engine->step();
    auto gm = run.gm();
    const long t = run.engine->frame();
    gm->CutScene();
    EXPECT_TRUE(gm->CameraOne.shown());
    runToFrame(run, t + 479);
    EXPECT_FALSE(gm->TutorialCameras.shown());
    run.engine->step();
    EXPECT_TRUE(gm->TutorialCameras.shown()) << "the tour's first camera comes in the fade's step";
    EXPECT_TRUE(gm->TutorialCameras.child(0).shown());
    EXPECT_FALSE(gm->f_image.object().shown());
    run.engine->step();
    EXPECT_TRUE(gm->f_image.object().shown());
}

TEST(CutScenePath, SceneTwoSwitchesCamerasAndStartsTheTour) {
    auto run = launchLevel(3);
    run.engine->step();
    auto gm = run.gm();
    // Turned on by hand because SceneTwo() is started here without CutScene(), which shows this
    // camera.
    gm->CameraOne.show();
    const long t = run.engine->frame();
    run.engine->startSequence(*gm.get(), gm->SceneTwo());

    runToFrame(run, t + 59);
    EXPECT_TRUE(gm->CameraOne.shown());
    run.engine->step();
    EXPECT_FALSE(gm->CameraOne.shown());
    EXPECT_TRUE(gm->CameraTwo.shown());

    // Frame 420 starts the fade and 421 shows it; the switch to the tour follows at 480, one
    // second after the start.
    runToFrame(run, t + 421);
    EXPECT_TRUE(gm->f_image.object().shown()) << "fade from 7 s";
    runToFrame(run, t + 479);
    EXPECT_TRUE(gm->CameraTwo.shown());
    run.engine->step();
    EXPECT_FALSE(gm->CameraTwo.shown());
    EXPECT_TRUE(gm->cameraAction.shown());
    EXPECT_TRUE(gm->TutorialCameras.shown());
}

}  // namespace
}  // namespace velquora
