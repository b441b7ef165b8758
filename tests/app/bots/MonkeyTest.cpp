/*
 * Runs the simulator with seeded random play and reads its results as text: the trace from
 * standard output, the summary from standard error, and the exit status. The tests need equal
 * seeds to reproduce a trace exactly, several seeds to play without errors, and a quit to be
 * followed by a fresh run.
 */
#include "app/sim/SimProgram.h"
#include "support/SimRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

using testing::SimResult;

SimResult monkey(int seed, int frames) {
    return testing::sim({"--monkey", std::to_string(seed), "--frames", std::to_string(frames)});
}

TEST(Monkey, TheSameSeedWritesTheSameTraceAndAnotherSeedAnother) {
    const SimResult first = monkey(11, 4000);
    ASSERT_EQ(first.status, ExitPassed) << first.err;
    EXPECT_EQ(first.out, monkey(11, 4000).out);
    EXPECT_NE(first.out, monkey(12, 4000).out);
}

TEST(Monkey, PlaysItsFramesAcrossScenesWithoutAnErrorLine) {
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const SimResult result = monkey(seed, 6000);
        EXPECT_EQ(result.status, ExitPassed) << result.err;
        EXPECT_NE(result.err.find("monkey: seed " + std::to_string(seed) + ", 6000 frames in "), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(", 0 error lines\n"), std::string::npos) << result.err;
        // Each of the three seeds must get as far as loading this scene, so a run that never
        // leaves the menus fails.
        EXPECT_NE(result.out.find(" scene-loaded CrazylevelScene\n"), std::string::npos);
    }
}

// A quit ends a program run; the monkey opens the game again, as a player would, on the same
// store: the new run's trace starts again at frame 0.
TEST(Monkey, AQuitStartsANewProgramRun) {
    // Which seed quits depends on the game's behaviour, so seeds are tried in turn and the first
    // that quits is checked.
    for (int seed = 1; seed <= 100; ++seed) {
        const SimResult result = monkey(seed, 2000);
        ASSERT_EQ(result.status, ExitPassed) << result.err;
        if (result.err.find(" quit after ") == std::string::npos) continue;
        EXPECT_NE(result.err.find("; the next one continues its store"), std::string::npos) << result.err;
        // The search text spans two lines, so the new run's first trace line must directly follow
        // the quit.
        EXPECT_NE(result.out.find(" quit\n0 0.000 0.000 scene-request MainMenu\n"), std::string::npos) << result.out;
        return;
    }
    // Reached only when no seed quit; without it the test would pass having checked nothing.
    FAIL() << "no seed from 1 to 100 quit within 2000 frames";
}

}  // namespace
}  // namespace velquora
