// The camera a front end shows as the game runs: the play camera in play, the tour's and the
// cut scenes' cameras while they run, the shop's camera in the shop.

#include "support/LevelTimeline.h"

#include "levelplay/ProgressKeys.h"
#include "platform/ActiveCamera.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchGame;
using testing::launchLevel;
using testing::levelFrame;
using testing::runToFrame;

TEST(ActiveCameraInPlay, TheTourCamerasThenTheWalkthroughsThenThePlayCamera) {
    auto run = launchLevel(0);
    auto gm = run.gm();
    const ObjectRef cameras = gm->TutorialCameras;
    run.engine->step();
    // Cameras are compared by object, not by name, so a different camera with the same name would
    // not pass.
    EXPECT_EQ(activeCamera(*run.engine), cameras.child(0).get());
    runToFrame(run, levelFrame(6));
    EXPECT_EQ(activeCamera(*run.engine), cameras.child(1).get());
    runToFrame(run, levelFrame(13));
    EXPECT_EQ(activeCamera(*run.engine), run.find("WalkthroughCamera").get()) << "while its cards show";
    // The walkthrough camera stays until its cards are closed, and the play camera follows only
    // after the start card.
    ASSERT_EQ(run.click("CloseTutorial"), Engine::ClickResult::Clicked);
    run.runFor(2.1);  // the start card
    EXPECT_EQ(activeCamera(*run.engine), gm->MainCamera.get());
}

TEST(ActiveCameraInPlay, TheOpeningCutSceneThenThePlayCamera) {
    auto run = launchLevel(2);
    auto gm = run.gm();
    run.engine->step();
    const SceneObject* cutScene = activeCamera(*run.engine);
    ASSERT_TRUE(cutScene);
    EXPECT_EQ(cutScene->name(), "CutSceneCamera");
    // The name alone doesn't tell which cut scene is running; the parent does. Sets count from
    // one, so level index 2 uses set 3.
    EXPECT_EQ(cutScene->parent()->name(), "CutSceneSet3");
    runToFrame(run, levelFrame(13));
    EXPECT_EQ(activeCamera(*run.engine), gm->MainCamera.get());
}

TEST(ActiveCameraInPlay, TheCutScenesCamerasInTurnWhileThePlayCameraIsShown) {
    auto run = launchLevel(3);
    run.engine->step();
    auto gm = run.gm();
    ASSERT_TRUE(gm->MainCamera.shown());
    EXPECT_EQ(activeCamera(*run.engine), gm->MainCamera.get()) << "in play";
    // The play camera stays shown throughout, so a cut scene camera has to win over it without it
    // being hidden.
    gm->CameraOne.show();
    EXPECT_EQ(activeCamera(*run.engine), gm->CameraOne.get());
    // The sequence is started by hand, so its camera changes are timed from this frame: the second
    // camera by 60 frames, the tour by 480.
    const long t = run.engine->frame();
    run.engine->startSequence(*gm.get(), gm->SceneTwo());
    runToFrame(run, t + 60);
    EXPECT_EQ(activeCamera(*run.engine), gm->CameraTwo.get());
    runToFrame(run, t + 480);
    EXPECT_EQ(activeCamera(*run.engine), gm->TutorialCameras.child(0).get()) << "then the tour";
}

TEST(ActiveCameraInPlay, TheShopShowsItsCamera) {
    const auto run = launchGame(SceneNames::Shop);
    const SceneObject* camera = activeCamera(*run.engine);
    // Without this check, a missing camera and a missing "cam" object could compare equal as two
    // nulls.
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera, run.find("cam").get());
}

}  // namespace
}  // namespace velquora
