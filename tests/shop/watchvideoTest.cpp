/*
 * Checks what the video-offer script does after a win by calling its methods directly on a running
 * level. Each test builds a WonLevel, which plays the level, lets the win sequence end and then
 * marks the trace. The assertions read the trace lines written after that mark, along with the
 * stored Quest value and the static fail counter.
 */
#include "support/LevelPlay.h"

#include "shop/watchvideo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;
using Lines = std::vector<std::string>;

// The level's video-offer script on the level controller's object, in a level that was just won.
struct WonLevel {
    GameRun run;
    ScriptRef<watchvideo> offer;
    std::size_t mark = 0;

    explicit WonLevel(int quest) : run(playLevel(quest)) {
        offer = scriptOn<watchvideo>(run.find("GameManager"));
        // The counter is static, so it is given a known start here: watching leaves it at 1,
        // declining leaves it at 2.
        GameManager::failCounter = 2;
        run.gm()->win = true;
        run.runFor(9);  // the win sequence has ended and the scene rests
        // Taken last, so scene requests and stored values from the launch and the win sequence
        // stay out of the comparisons.
        mark = traceMark(run);
    }
    Lines scenesRequested() const { return traceSince(run, mark, TraceKind::SceneRequest); }
};

TEST(watchvideo, WatchedRunsNextLevelThenLoadsTheLoadingScene) {
    WonLevel won(3);
    won.offer->ifVideoWatched();
    EXPECT_EQ(won.scenesRequested(), (Lines{SceneNames::Loading, SceneNames::Loading}));
    EXPECT_EQ(won.run.engine->prefs().getInt(PrefKeys::Quest), 4);
    EXPECT_EQ(GameManager::failCounter, 1);
    ASSERT_TRUE(runUntilLevelStarted(won.run));
    // Level is the stored index plus one: Quest went from 3 to 4, so level 5 starts.
    EXPECT_EQ(won.run.gm()->Level, 5);
}

TEST(watchvideo, RewardedVideoCompletedDoesWhatWatchedDoes) {
    WonLevel won(1);
    won.offer->onRewardedVideoCompleted();
    EXPECT_EQ(won.scenesRequested(), (Lines{SceneNames::Loading, SceneNames::Loading}));
    EXPECT_EQ(won.run.engine->prefs().getInt(PrefKeys::Quest), 2);
}

// After level 10 the level select that nextLevel asks for is overridden by the later request.
TEST(watchvideo, WatchedAfterTheLastLevelEndsInTheLoadingScene) {
    WonLevel won(9);
    won.offer->ifVideoWatched();
    EXPECT_EQ(won.scenesRequested(), (Lines{SceneNames::LevelSelect, SceneNames::Loading}));
    // Index 9 is level 10, so Quest has nothing to advance to and stays at 9.
    EXPECT_EQ(won.run.engine->prefs().getInt(PrefKeys::Quest), 9);
    won.run.engine->step();
    EXPECT_EQ(traceSince(won.run, won.mark, TraceKind::SceneLoaded).front(), SceneNames::Loading);
}

TEST(watchvideo, NotWatchedLoadsTheLevelSelectAndRecordsNothing) {
    WonLevel won(3);
    won.offer->ifVideoNotWatched();
    EXPECT_EQ(won.scenesRequested(), Lines{SceneNames::LevelSelect});
    EXPECT_TRUE(traceSince(won.run, won.mark, TraceKind::PrefSet).empty());
    EXPECT_EQ(GameManager::failCounter, 2);
}

TEST(watchvideo, WatchVideoDoesNothing) {
    WonLevel won(3);
    won.offer->watchVideo();
    won.run.engine->step();
    // An unchanged trace length rules out new lines of every kind, from the call and from the
    // frame after it.
    EXPECT_EQ(traceMark(won.run), won.mark);
}

}  // namespace
}  // namespace velquora
