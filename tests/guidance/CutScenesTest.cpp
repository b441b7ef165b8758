/*
 * Plays the opening cut scenes of levels 3, 5 and 7 and two more set up by hand in level 4, and
 * pins each change to a frame. A test launches a level, steps the engine to the frame before an
 * expected change, checks the old state, then steps once and checks the new one. Sixty frames make
 * a second. Child order under a level root matters, since removing one child moves the later ones
 * down.
 */
#include "support/LevelTimeline.h"

#include "cameras/CamBack.h"
#include "guidance/CutScene1.h"
#include "guidance/CutScenes.h"
#include "levelplay/Tags.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchLevel;
using testing::levelFrame;
using testing::runToFrame;
using testing::traceCount;

// Each row has the fade starting one second before the hand-back, such as 12 and 13 for level 3,
// because the cover has to be full when the cameras switch.
struct OpeningCutScene {
    int level;
    const char* set;
    double fadeAt;          // seconds after level start
    double handBack;        // set removed, instruction card started
    bool placedAtHandBack;  // otherwise the avatar rig stands at its start pose from the start
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the struct; without it a failure prints the parameter as raw bytes.
void PrintTo(const OpeningCutScene& scene, std::ostream* out) { *out << "level " << scene.level; }

class OpeningCutScenes : public ::testing::TestWithParam<OpeningCutScene> {};

TEST_P(OpeningCutScenes, ShowTheSetThenHandBackUnderTheFade) {
    const OpeningCutScene c = GetParam();
    // Levels are numbered from 1 but launched and listed from 0: level 3 is launched as 2 and has
    // its root and start pose at index 2.
    auto run = launchLevel(c.level - 1);
    auto gm = run.gm();
    const ObjectRef root = listElement(gm->levels, c.level - 1);
    const ObjectRef rig = listElement(gm->Character, 0);
    const ObjectRef pose = listElement(gm->LevelPositions, c.level - 1);

    run.engine->step();
    EXPECT_FALSE(gm->MainCamera.shown());
    ASSERT_EQ(root.child(0).name(), c.set);
    const ObjectRef set = root.child(0);
    EXPECT_TRUE(set.shown());

    runToFrame(run, levelFrame(c.fadeAt));
    EXPECT_FALSE(gm->f_image.object().shown());
    run.engine->step();
    EXPECT_TRUE(gm->f_image.object().shown());

    const long handBack = levelFrame(c.handBack);
    runToFrame(run, handBack - 1);
    EXPECT_FALSE(gm->MainCamera.shown());
    EXPECT_TRUE(set);
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show"), 0);
    // Compares two yes/no answers: for level 7 the rig must already be within 0.0001 of the pose,
    // while for levels 3 and 5 it must still be elsewhere, which gives the check after the next
    // step its meaning.
    EXPECT_EQ(distance(rig.position(), pose.position()) < 1e-4f, !c.placedAtHandBack);

    run.engine->step();
    EXPECT_TRUE(gm->MainCamera.shown());
    EXPECT_EQ(gm->f_image.object().canvasGroup().alpha(), 1.0f) << "the switch happens under the cover";
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show", handBack), 1) << "Instructions() shows the native banner";
    EXPECT_LT(distance(rig.position(), pose.position()), 1e-4f);

    run.engine->step();
    EXPECT_FALSE(set);
    EXPECT_EQ(root.child(0).name(), "TaskQueue") << "the task queue moves up to child 0";

    runToFrame(run, handBack + 119);
    EXPECT_FALSE(gm->instructionOne.shown());
    run.engine->step();
    EXPECT_TRUE(gm->instructionOne.shown()) << "the card is shown 2 s after the hand-back";
}

INSTANTIATE_TEST_SUITE_P(Levels, OpeningCutScenes,
                         ::testing::Values(OpeningCutScene{3, "CutSceneSet3", 12, 13, true},
                                           OpeningCutScene{5, "CutSceneSet5", 8, 9, true},
                                           OpeningCutScene{7, "CutSceneSet7", 9, 10, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class CutSceneSeven : public ::testing::TestWithParam<int> {};

TEST_P(CutSceneSeven, JerksTheSelectedAvatarForThreeSecondsThenStopsAndDriftsTheSet) {
    auto run = launchLevel(6);
    gameplay::count = GetParam();
    auto gm = run.gm();
    const ObjectRef rig = listElement(gm->Character, 0);
    const ObjectRef avatar = rig.child(GetParam());
    const ObjectRef other = rig.child(1 - GetParam());
    const ObjectRef set = listElement(gm->levels, 6).child(0);
    // The script goes on disabled when the set has none, so that the switch-on at three seconds
    // can be seen.
    if (!scriptOn<CamBack>(set)) set.get()->addScript<CamBack>().setEnabled(false);

    for (long frame = 1; frame < levelFrame(3); ++frame) {
        run.engine->step();
        ASSERT_TRUE(avatar.animator().getBool("jerk")) << "frame " << frame;
        ASSERT_TRUE(set.animator().enabled());
        ASSERT_FALSE(scriptOn<CamBack>(set).enabled());
    }
    EXPECT_FALSE(other.animator().getBool("jerk"));
    run.engine->step();
    EXPECT_FALSE(avatar.animator().getBool("jerk"));
    EXPECT_FALSE(set.animator().enabled());
    EXPECT_TRUE(scriptOn<CamBack>(set).enabled());
}

INSTANTIATE_TEST_SUITE_P(SelectedAvatar, CutSceneSeven, ::testing::Values(0, 1));

// Clears a level root down to its task queue (child 0), for a test to author the children after
// it; the destroyed ones are gone at the end of the frame.
void keepOnlyTheTaskQueue(SceneObject& levelRoot) {
    // Counting upwards works because destroy() leaves the child list as it is until the frame
    // ends; if children vanished at once, each removal would move the next one under the current
    // index and it would be skipped.
    for (std::size_t i = 1; i < levelRoot.children().size(); ++i) ObjectRef(*levelRoot.children()[i]).destroy();
}

// Level 4 with a cut-scene-one ending authored into its root: child 1 is removed and child 2
// is the set; the trigger stands at the avatar rig's start pose, hidden until armed.
struct CutSceneOneLevel {
    GameRun run = launchLevel(3);
    ObjectRef root, doorway, set, trigger;

    CutSceneOneLevel() {
        auto gm = run.gm();
        SceneObject& levelRoot = *listElement(gm->levels, 3).get();
        root = levelRoot;
        keepOnlyTheTaskQueue(levelRoot);
        doorway = levelRoot.addChild("Doorway");
        SceneObject& setObject = levelRoot.addChild("EndingSet");
        setObject.setActive(false);
        set = setObject;
        SceneObject& triggerObject = run.engine->scenes().front()->create("CutScene1");
        triggerObject.setActive(false);
        // The sphere's centre is 0.9 above the pose and its radius is 1, so the pose itself lies
        // inside and showing the trigger is enough for the rig to enter.
        triggerObject.setPosition(listElement(gm->LevelPositions, 3).position() + Vec3{0, 0.9f, 0});
        triggerObject.add(TriggerVolume{.shape = Shape::sphere(1), .enabled = true});
        triggerObject.addScript<CutScene1>().CS = gm->CS;
        trigger = triggerObject;
        // Gives the destroyed children time to go: only then are the doorway child 1 and the set
        // child 2, the positions the ending works with.
        run.runFor(5);
    }

    // Arms the trigger and runs until it has fired; the frame in which it fired.
    long enter() {
        trigger.show();
        // The trigger removes itself when it fires, so the reference turning false is the signal;
        // after ten frames without that the result is -1.
        for (int i = 0; i < 10 && trigger; ++i) run.engine->step();
        return trigger ? -1 : run.engine->frame();
    }
};

TEST(CutSceneOne, PlayerEnteringShowsTheSetAndWinsTheLevelSevenSecondsLater) {
    CutSceneOneLevel level;
    auto gm = level.run.gm();
    const long entered = level.enter();
    ASSERT_GT(entered, 0) << "the trigger should fire and remove itself";
    EXPECT_FALSE(gm->RunFast.activeSelf());

    runToFrame(level.run, entered + 59);
    EXPECT_FALSE(level.set.activeSelf());
    level.run.engine->step();
    EXPECT_TRUE(level.set.shown());
    EXPECT_FALSE(gm->MainCamera.shown());
    EXPECT_FALSE(listElement(gm->Character, 0).activeSelf());
    level.run.engine->step();
    EXPECT_FALSE(level.doorway);
    EXPECT_EQ(level.root.child(1), level.set) << "the set moves up once child 1 is gone";

    runToFrame(level.run, entered + 419);
    EXPECT_FALSE(gm->win);
    level.run.engine->step();
    EXPECT_TRUE(gm->win);
    level.run.engine->step();
    EXPECT_TRUE(gm->stopTime) << "the win handling runs on the next frame";
    EXPECT_TRUE(level.set.shown()) << "the set stays while the win sequence runs";
}

TEST(CutSceneOne, OtherTagsAreIgnored) {
    CutSceneOneLevel level;
    level.run.gm()->avatarRig().get()->setTag(Tags::Passenger);
    EXPECT_EQ(level.enter(), -1);
    // Two seconds go beyond the one-second switch, so a start that enter() did not notice would
    // still show up here.
    level.run.runFor(2);
    EXPECT_TRUE(level.doorway);
    EXPECT_FALSE(level.set.activeSelf());
}

TEST(CutSceneOne, TwoPlayersEnteringTogetherPlayItOnce) {
    CutSceneOneLevel level;
    SceneObject& second = level.run.engine->scenes().front()->create("SecondPlayer");
    second.setTag(Tags::Player);
    // Placed at the trigger's centre, so both players are inside when it is armed and overlap it
    // from the same frame.
    second.setPosition(level.trigger.position());
    second.add(Collider{.shape = Shape::sphere(0.4f), .enabled = true});
    const long entered = level.enter();
    ASSERT_GT(entered, 0);
    // A second start would run a second fade on the same cover and fill it twice as fast.
    runToFrame(level.run, entered + 8);
    // A single fade needs about 15 frames to fill, so after 8 it stands near 8/15, or 0.53; two at
    // once would already have reached 1.
    EXPECT_LT(level.run.gm()->f_image.object().canvasGroup().alpha(), 0.6f);
}

TEST(CutSceneFourTwo, ShowsChildOneThenRestoresTheJoystickAndShowsTheFirstTask) {
    auto run = launchLevel(3);
    auto gm = run.gm();
    SceneObject& levelRoot = *listElement(gm->levels, 3).get();
    keepOnlyTheTaskQueue(levelRoot);
    SceneObject& set = levelRoot.addChild("FourTwoSet");
    set.setActive(false);
    SceneObject& queue = *levelRoot.child(0);
    // The level's own tasks make way for the one this test follows.
    for (const auto& task : queue.children()) ObjectRef(*task).destroy();
    queue.addChild("FirstTask").setActive(false);
    const ObjectRef setRef = set;
    // Looked up by name, since the level's own tasks remain in the child list until the frame ends
    // and an index could hit one of them.
    const ObjectRef firstTask = *queue.childNamed("FirstTask");
    run.runFor(5);
    gm->JoyStick.show();
    const long t = run.engine->frame();
    gm->CS->CutSceneFour2();

    run.engine->step();
    EXPECT_TRUE(gm->f_image.object().shown());
    runToFrame(run, t + 59);
    EXPECT_TRUE(gm->JoyStick.shown());
    run.engine->step();
    EXPECT_FALSE(gm->JoyStick.shown());
    EXPECT_FALSE(gm->MainCamera.shown());
    EXPECT_TRUE(setRef.shown());

    // The second fade starts 360 frames in and the hand-back follows at 420, again one second
    // after the fade.
    runToFrame(run, t + 360);
    EXPECT_FALSE(gm->f_image.object().shown());
    run.engine->step();
    EXPECT_TRUE(gm->f_image.object().shown()) << "second fade from 6 s";
    runToFrame(run, t + 419);
    EXPECT_FALSE(firstTask.activeSelf());
    run.engine->step();
    EXPECT_TRUE(gm->JoyStick.shown());
    EXPECT_TRUE(gm->MainCamera.shown());
    EXPECT_TRUE(firstTask.shown());
    run.engine->step();
    EXPECT_FALSE(setRef);
}

}  // namespace
}  // namespace velquora
