/*
 * Walks the avatar through the markers, doors and finish lines of the levels and checks what each
 * contact changes. Most tests place the avatar straight onto an object and step one frame, which
 * pins an effect to the exact frame of the contact. The route tests instead hold the joystick and
 * follow the task queue, which proves that a level can be won by walking. Delays are counted in
 * frames, 60 to the second.
 */
#include "support/LevelPlay.h"

#include "cabin/JoystickEvent.h"
#include "cabin/NextParticle.h"
#include "levelplay/Tags.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velquora {
namespace {

using namespace velquora::testing;

// Quests count from zero: 0 plays level 1 and 9 plays level 10. The card has to be confirmed
// before the avatar can be sent anywhere.
GameRun playFromCard(int quest) {
    GameRun run = playLevel(quest);
    confirmCard(run);
    return run;
}

// Finds the first object of that name that has a parent and is shown, or an empty reference. A
// hidden object is not matched, unlike with run.find, which the tests also use to reach hidden
// ones.
ObjectRef inLevel(const GameRun& run, const std::string& name) {
    ObjectRef found;
    run.engine->forEachObject([&](SceneObject& object) {
        if (!found && object.name() == name && object.parent() && ObjectRef(object).shown()) found = object;
    });
    return found;
}

// One step is enough for the contact to be handled, so callers can check its effects in that same
// frame.
void stepOnto(const GameRun& run, const ObjectRef& object) {
    run.gm()->avatarRig().setPosition(object.position());
    run.engine->step();
}

// --- Checkpoints, the pre-finish marker and the finish line (level 1) ---

TEST(LevelOneRoute, CheckPointsShowTheNextTaskInTheFrameTheyAreReachedAndTheFinishLineWinsTwoSecondsLater) {
    GameRun run = playFromCard(0);
    const auto gm = run.gm();
    const ObjectRef queue = gm->taskQueue();
    ASSERT_EQ(queue.childCount(), 4);
    // Child 0 is the current task in every round: the checkpoint reached is destroyed, which moves
    // the next one to the front of the queue.
    for (int i = 0; i < 3; ++i) {
        const ObjectRef checkPoint = queue.child(0);
        ASSERT_EQ(checkPoint.name(), "CheckPoint" + std::to_string(i));
        ASSERT_TRUE(checkPoint.shown());
        const ObjectRef next = queue.child(1);
        EXPECT_FALSE(next.activeSelf());
        stepOnto(run, checkPoint);
        EXPECT_FALSE(checkPoint) << "destroyed at the end of the frame it was reached";
        EXPECT_TRUE(next.shown()) << "and the next task shown in that frame";
    }
    const ObjectRef finish = queue.child(0);
    ASSERT_EQ(finish.name(), "finishLine");

    // The pre-finish marker, once shown, is destroyed on contact and changes nothing else.
    const ObjectRef beforeFinish = inLevel(run, "beforefinsih");
    // Empty because the marker is still hidden, which is why it is looked up with run.find and
    // shown by hand.
    ASSERT_FALSE(beforeFinish);
    const ObjectRef preFinish = run.find("beforefinsih");
    preFinish.show();
    stepOnto(run, preFinish);
    EXPECT_FALSE(preFinish);
    EXPECT_TRUE(finish.shown());
    EXPECT_TRUE(run.find("JoyStick").shown());

    const AnimatorRef avatar = gm->avatarAnimator();
    // Both flags are set first so that the checks below can see the finish line clear them.
    avatar.setBool("walk", true);
    avatar.setBool("run", true);
    stepOnto(run, finish);
    EXPECT_FALSE(finish.activeSelf());
    EXPECT_FALSE(avatar.getBool("walk"));
    EXPECT_FALSE(avatar.getBool("run"));
    EXPECT_TRUE(avatar.getBool("idle"));
    EXPECT_FALSE(gm->JoyStick.shown());
    // The win flag 2 s (120 frames) after the frame the line was crossed; handled on the next.
    run.engine->run(119);
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success1"), 0);
    run.engine->step();
    EXPECT_TRUE(gm->win);
    run.engine->step();
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success1"), 1);
}

TEST(GuideMarkers, EachEntryOfThePlayerShowsTheNextMarkerAndOthersChangeNothing) {
    GameRun run = playFromCard(0);
    const ObjectRef first = run.find("NextParticle0");
    const ObjectRef second = scriptOn<NextParticle>(first)->next;
    ASSERT_EQ(second.name(), "NextParticle1");

    // A passenger walking through changes nothing.
    SceneObject& passenger = run.gm()->levelRoot().get()->addChild("Walker");
    // The walker gets a collider of its own so that it really touches the marker; only its tag
    // sets it apart from the player.
    passenger.setTag(Tags::Passenger);
    passenger.setPosition(first.position());
    passenger.add(Collider{.shape = Shape::sphere(0.4f, {0, 0.9f, 0}), .enabled = true});
    run.engine->step();
    EXPECT_FALSE(second.activeSelf());
    passenger.setActive(false);

    stepOnto(run, first);
    EXPECT_TRUE(second.shown());
    EXPECT_TRUE(first.shown()) << "the marker itself stays";
    // Leaving and entering again shows it again.
    second.hide();
    // The frame spent 5 units away lets the marker register the exit. Without it the avatar would
    // never have left, and stepping on again would not be a new entry.
    run.gm()->avatarRig().setPosition(first.position() + Vec3{-5, 0, 0});
    run.engine->step();
    stepOnto(run, first);
    EXPECT_TRUE(second.shown());
}

// --- The side door ---

TEST(SideDoor, OpensWhileTheAvatarIsInItsDoorwayAndClosesForTwoSecondsAfter) {
    GameRun run = playFromCard(0);
    const ObjectRef door = run.find("DoorScript0");
    const AnimatorRef flags = door.animator();
    const ObjectRef rig = run.gm()->avatarRig();
    const Vec3 outside = door.position() + Vec3{-4, 0, 0};

    stepOnto(run, door);
    EXPECT_TRUE(flags.getBool("openDoor"));
    rig.setPosition(outside);
    run.engine->step();
    // The closing flag is timed from this frame, the one in which the avatar left.
    const long left = run.engine->frame();
    EXPECT_FALSE(flags.getBool("openDoor"));
    EXPECT_TRUE(flags.getBool("closeDoor"));

    // Back in within 2 s: open again, while the earlier closing still clears its flag at 2 s.
    run.engine->run(30);
    stepOnto(run, door);
    EXPECT_TRUE(flags.getBool("openDoor"));
    EXPECT_TRUE(flags.getBool("closeDoor"));
    while (run.engine->frame() < left + 119) run.engine->step();
    EXPECT_TRUE(flags.getBool("closeDoor"));
    run.engine->step();
    EXPECT_FALSE(flags.getBool("closeDoor"));
    EXPECT_TRUE(flags.getBool("openDoor"));
}

TEST(SideDoor, PassengersPassWithoutOpeningIt) {
    GameRun run = playFromCard(0);
    const ObjectRef door = run.find("DoorScript0");
    SceneObject& passenger = run.gm()->levelRoot().get()->addChild("Walker");
    passenger.setTag(Tags::Passenger);
    passenger.setPosition(door.position());
    passenger.add(Collider{.shape = Shape::sphere(0.4f, {0, 0.9f, 0}), .enabled = true});
    run.engine->run(3);
    passenger.setActive(false);
    run.engine->run(3);
    EXPECT_FALSE(door.animator().getBool("openDoor"));
    EXPECT_FALSE(door.animator().getBool("closeDoor"));
}

// --- The routes can be walked with the joystick alone ---

// Steers the stick toward the task shown first in the queue until the level is won: turns
// toward it, walking only while roughly facing it. The frames it took, or -1.
int steerThroughTheQueue(const GameRun& run, int maxFrames) {
    const auto gm = run.gm();
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Checked before steering, so the result is the number of frames stepped before the win
        // was seen.
        if (traceCount(run, TraceKind::Analytics, "Level Success" + std::to_string(gm->Level)) > 0) return frame;
        ObjectRef goal;
        const ObjectRef queue = gm->taskQueue();
        for (int i = 0; i < queue.childCount() && !goal; ++i)
            if (queue.child(i).shown()) goal = queue.child(i);
        const ObjectRef rig = gm->avatarRig();
        if (goal) {
            const Vec3 to = goal.position() - rig.position();
            // Heading 0 looks along +z and grows toward +x: a goal offset of (1, 0, 1) gives 45
            // degrees, and (1, 0, 0) gives 90.
            const float wanted = std::atan2(to.x, to.z) * 180 / 3.14159265f;
            const float turn = deltaAngle(rig.eulerAngles().heading, wanted);
            // The turn is proportional up to 30 degrees and full beyond, and the avatar walks only
            // when within 20. At 45 degrees off the stick is (1, 0), turning on the spot; at 15 it
            // is (0.5, 1), walking while still correcting.
            run.engine->holdJoystick(SteeringJoystick,
                                     {std::clamp(turn / 30, -1.0f, 1.0f), std::abs(turn) < 20 ? 1.0f : 0.0f});
        } else {
            // No task is shown, for instance during the delay after the finish line, so the avatar
            // stands still instead of walking on with the last input.
            run.engine->releaseJoystick(SteeringJoystick);
        }
        run.engine->step();
    }
    return -1;
}

TEST(Routes, LevelOneIsWonBySteeringFromTheHallThroughTheBridgeAndDoorIntoTheCabin) {
    GameRun run = playFromCard(0);
    // Allows up to 7200 frames, two minutes of play; a route that gets stuck returns -1 and fails
    // the check below.
    const int frames = steerThroughTheQueue(run, 60 * 120);
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(run.find("finishLine").get() && !run.find("finishLine").activeSelf());
}

TEST(Routes, LevelTenIsWonBySteeringFromTheAisleBackToTheTerminalAndCutSceneOne) {
    GameRun run = playFromCard(9);
    const int frames = steerThroughTheQueue(run, 60 * 120);
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(run.find("ParkedAircraft")) << "cut scene one replaced the aircraft at the gate";
    EXPECT_TRUE(run.find("EndingSet").shown());
}

TEST(Routes, TheWallsHoldTheAvatarInTheJetBridge) {
    GameRun run = playFromCard(0);
    const ObjectRef rig = run.gm()->avatarRig();
    rig.setPosition({-6, 0, 5});
    rig.setRotation(Quat::fromEuler(0, 0, 0));  // facing the bridge's north wall
    run.engine->holdJoystick(SteeringJoystick, {0, 1});
    // Two seconds of walking straight at the wall from z = 5. The avatar has to stay short of z =
    // 6 and must not slide sideways along x.
    run.engine->run(120);
    EXPECT_LT(rig.position().z, 6.0f);
    EXPECT_NEAR(rig.position().x, -6, 1e-4);
}

}  // namespace
}  // namespace velquora
