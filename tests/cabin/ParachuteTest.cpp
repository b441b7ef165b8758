/*
 * Plays level 7's parachute task through the engine, from the pick-up press to the win. The press
 * swaps the parachutes on show for the one in the avatar's hands and opens the hand-over volumes,
 * and walking into a volume then raises PassParachute::counter and starts a bow. That counter is
 * static and outlives a restart of the level, so the tests check both a run that begins at 0 and
 * one that carries its count over. Delays are checked as frame numbers, at 60 frames a second.
 */
#include "cabin/CabinTaskPlay.h"

#include "cabin/PassParachute.h"
#include "support/LevelTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;

// One volume more than the eleven hand-overs the win takes.
constexpr int HandOverVolumes = 12;

// Numbered from 0, so the eleventh volume is handOver(10).
std::string handOver(int i) { return "PassParachute" + std::to_string(i); }

// Level 7 from its opening cut scene to play with the parachutes in the avatar's hands.
GameRun playLevelSevenWithParachutes() {
    // The argument counts levels from 0: 6 starts level 7.
    GameRun run = playLevel(6);
    // EXPECT, since googletest's ASSERT macros need a function returning void.
    EXPECT_TRUE(startPlay(run));
    standAt(run, "PickParaChute");
    EXPECT_EQ(run.click("PickBtn"), Engine::ClickResult::Clicked);
    // Just past the 1 s the pick-up takes, so the hand-overs are already open on return.
    run.runFor(1.05);
    return run;
}

// A bow is told by the stick's input being off, not by the joystick being hidden.
bool joystickMoves(const GameRun& run) { return run.gm()->JoyStick.joystick().inputEnabled(); }

TEST(ParachutePickUp, PutsTheParachuteInTheHandsAndShowsEveryHandOverASecondLater) {
    GameRun run = playLevel(6);
    ASSERT_TRUE(startPlay(run));
    const auto gm = run.gm();
    const ScriptRef<Person> avatar = run.gm()->avatarPerson();
    const ObjectRef point = run.find("PickParaChute");
    ASSERT_EQ(gm->taskQueue().child(0), point);
    EXPECT_FALSE(run.find("HandOvers").shown());
    EXPECT_TRUE(gm->Parachute.shown()) << "the parachutes lie on show at the pick-up point";
    EXPECT_LT(distance(gm->Parachute.position(), point.position()), 1.5f);

    standAt(run, point);
    EXPECT_TRUE(gm->PickBtn.shown());
    run.runFor(0.5);
    EXPECT_FALSE(gm->openMenuBtn.shown()) << "a parachute level offers no food here";
    EXPECT_FALSE(gm->DialogBox.shown()) << "nor the galley's hint";
    walkAway(run);
    EXPECT_FALSE(gm->PickBtn.shown());
    standAt(run, point);

    ASSERT_EQ(run.click("PickBtn"), Engine::ClickResult::Clicked);
    // Read before any further step, so the offsets below count from the press itself.
    const long pressed = run.engine->frame();
    EXPECT_EQ(gm->temp, point);
    EXPECT_FALSE(gm->PickBtn.shown());
    EXPECT_FALSE(point.triggerVolume().enabled());
    EXPECT_TRUE(gm->avatarAnimator().getBool("pick"));

    // Frame 59 is the last one before the second is up: nothing has changed hands yet. The next
    // step is frame 60, where the whole swap must show at once.
    runToFrame(run, pressed + 59);
    EXPECT_TRUE(point);
    EXPECT_TRUE(gm->Parachute.shown());
    EXPECT_FALSE(avatar->ChildParachute.activeSelf());
    run.engine->step();
    EXPECT_FALSE(gm->avatarAnimator().getBool("pick"));
    EXPECT_FALSE(gm->Parachute.activeSelf());
    EXPECT_TRUE(avatar->ChildParachute.activeSelf());
    EXPECT_TRUE(GameManager::PickTray);
    EXPECT_TRUE(gm->avatarIk().enabled());
    EXPECT_TRUE(gm->avatarIk()->ikActive);
    EXPECT_TRUE(run.find("HandOvers").shown());
    for (int i = 0; i < HandOverVolumes; ++i) EXPECT_TRUE(run.find(handOver(i)).shown()) << i;
    run.engine->step();
    EXPECT_FALSE(point) << "the pick-up point is gone";
}

// From a fresh program run: each hand-over counts, logs the count and holds the avatar in a
// 2 s bow; the eleventh raises the win in the frame it is entered, before its bow ends.
TEST(ParachuteHandOver, TheEleventhOfAFreshProgramRunWinsOnItsEntry) {
    GameRun run = playLevelSevenWithParachutes();
    const auto gm = run.gm();
    EXPECT_EQ(PassParachute::counter, 0);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const ObjectRef volume = run.find(handOver(i));
        // Marked before the entry, so the log read below holds this hand-over's line alone.
        const std::size_t mark = traceMark(run);
        standAt(run, volume);
        EXPECT_EQ(PassParachute::counter, i + 1);
        EXPECT_EQ(traceSince(run, mark, TraceKind::Log), std::vector<std::string>{std::to_string(i + 1)});
        EXPECT_FALSE(joystickMoves(run));
        EXPECT_EQ(gm->avatarAnimator().get()->lastPlayedState, "S_Bowing");
        run.runFor(2);
        EXPECT_TRUE(joystickMoves(run));
        EXPECT_FALSE(volume) << "removed 2 s after the entry";
    }
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success7"), 0);

    // The rig is moved directly rather than with standAt, so that stepping can stop on the very
    // frame the count reaches 11; the win is then looked for in that frame only.
    gm->avatarRig().setPosition(run.find(handOver(10)).position());
    ASSERT_GT(framesUntil(
                  run, [&] { return PassParachute::counter == 11; }, 3),
              0);
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success7", run.engine->frame()), 1);
    EXPECT_FALSE(joystickMoves(run)) << "the bow has begun";
    EXPECT_GT(framesUntil(run, [&] { return gm->winGameImage.shown(); }), 0);
}

// A volume counts every entry until it is removed 2 s after the first: walking out and back in
// counts twice and starts a second bow.
TEST(ParachuteHandOver, ReenteredWhileItsBowRunsCountsAgain) {
    GameRun run = playLevelSevenWithParachutes();
    const ObjectRef volume = run.find(handOver(0));
    const std::size_t mark = traceMark(run);
    standAt(run, volume);
    // Read once standAt has returned, so it is the entry frame or slightly later. The way out and
    // back in must fit within 2 s of the entry, or the volume would be gone.
    const long firstEntry = run.engine->frame();
    walkAway(run);
    standAt(run, volume);
    EXPECT_EQ(PassParachute::counter, 2);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Log), (std::vector<std::string>{"1", "2"}));

    // 2 s are 120 frames; two more leave room for the removal to take effect.
    runToFrame(run, firstEntry + 2 * 60 + 2);
    EXPECT_FALSE(volume) << "the first bow removes it";
    // The second bow began later than the first, so it needs time of its own before the stick is
    // free again.
    run.runFor(2);
    EXPECT_TRUE(joystickMoves(run));
    EXPECT_EQ(PassParachute::counter, 2);
}

// The count lives for the program run: hand-overs of an earlier play of the level still count.
TEST(ParachuteHandOver, CountsAcrossPlaysOfTheLevel) {
    GameRun run = playLevelSevenWithParachutes();
    for (int i = 0; i < 6; ++i) {
        standAt(run, handOver(i));
        run.runFor(2);
    }
    // Restarts within the same run, which rebuilds the volumes but leaves the static count at 6.
    run.gm()->restart();
    ASSERT_TRUE(runUntilLevelStarted(run));
    ASSERT_TRUE(startPlay(run));
    // The hand-overs are hidden again after the restart, so the parachutes have to be picked up
    // first.
    standAt(run, "PickParaChute");
    run.click("PickBtn");
    run.runFor(1.05);
    EXPECT_EQ(PassParachute::counter, 6);

    // 6 + 4 = 10, one short of the win.
    for (int i = 0; i < 4; ++i) {
        standAt(run, handOver(i));
        run.runFor(2);
    }
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success7"), 0);
    standAt(run, handOver(4));
    EXPECT_EQ(PassParachute::counter, 11);
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Success7"), 1) << "the fifth of this play wins";
}

}  // namespace
}  // namespace velquora
