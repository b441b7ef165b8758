// A scenario played in the window and recorded: the recording replays headless to the trace
// the window wrote, at any frame rate.

#include "app/window/WindowProgram.h"
#include "support/FileBytes.h"
#include "support/SimRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace velquora {
namespace {

namespace fs = std::filesystem;

// Level 2 played with every kind of input a scenario gives: clicks, the stick held and let go,
// keys held and tapped, a card dismissed, a reward report, and the runner's own raise and goto.
constexpr char Played[] =
    "# args: --scene Loading --pref Quest=1\n"
    "wait 5.2\nclick okButton\nstick 0 1\nwait 0.5\nkey down w\nframes 7\nkey up w\nstick 0.5 1\nwait 0.3\n"
    "stick 0 0\ntap space\ndismiss\ngoto Character0\nraise win\nwait 4.1\nclick winGameImage/nextLevel\nwait 1\nreward\nwait 1\n";

TEST(PlayRecord, APlayedAndRecordedScenarioReplaysHeadlessToThePlayedTrace) {
    const testing::TempFolder folder("velquora-play-record");
    const fs::path scenario = folder.path() / "played.txt";
    testing::writeFile(scenario, Played);
    for (const char* fps : {"30", "60", "144"}) {
        SCOPED_TRACE(fps);
        const fs::path recording = folder.path() / (std::string("recording-") + fps + ".txt");
        const fs::path playedTrace = folder.path() / (std::string("played-") + fps + ".trace");
        const fs::path replayedTrace = folder.path() / (std::string("replayed-") + fps + ".trace");
        std::ostringstream out, err;
        ASSERT_EQ(runWindow({"--play", scenario.string(), "--record", recording.string(), "--trace",
                             playedTrace.string(), "--fps", fps, "--size", "64x64"},
                            out, err),
                  0)
            << err.str();
        const testing::SimResult replay = testing::sim({recording.string(), "--trace", replayedTrace.string()});
        ASSERT_EQ(replay.status, 0) << replay.err << testing::readFile(recording);
        const std::string played = testing::readFile(playedTrace);
        EXPECT_NE(played.find("pref-set TotalScore 500"), std::string::npos) << "the level was won";
        EXPECT_EQ(testing::readFile(replayedTrace), played) << testing::readFile(recording);
    }
}

}  // namespace
}  // namespace velquora
