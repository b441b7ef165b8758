/*
 * Checks the window program at three depths: argument parsing alone, the default path of the
 * preference store, and whole runs through `runWindow`. Parsing either returns filled options or
 * throws a `UsageError` whose text names the offending argument; a whole run answers with an exit
 * status and a message instead. The refusal tests walk tables of cases, so a new case is one more
 * row. Environment variables belong to the whole process, which is why the store test puts back
 * the one it changes.
 */
#include "app/window/WindowOptions.h"
#include "app/window/WindowProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

namespace velquora {
namespace {

TEST(WindowOptions, TakesTheRunnersOptionsAndItsOwn) {
    const WindowOptions options =
        parseWindowArguments({"--scene", "LevelScene", "--pref", "Quest=1", "--fps=30", "--size", "720x1280",
                              "--screenshot", "shot.png", "--frames", "12", "--record", "session.txt", "--force",
                              "--play=bug.txt", "--mute"});
    EXPECT_EQ(options.run.scene, "LevelScene");
    ASSERT_EQ(options.run.prefs.size(), 1u);
    EXPECT_EQ(options.run.fps, 30);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    // 720 comes from the width half of `--size 720x1280`; `--screen-width` is refused below with a
    // message pointing to `--size`.
    EXPECT_EQ(options.run.screenWidth, 720);  // the game's screen is the window
    EXPECT_EQ(options.screenshotPath, "shot.png");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.recordPath, "session.txt");
    EXPECT_TRUE(options.force);
    EXPECT_EQ(options.playPath, "bug.txt");
    EXPECT_TRUE(options.mute);
}

TEST(WindowOptions, RefusesBadArgumentsNamingThem) {
    const struct {
        std::vector<std::string> args;
        // A piece of the expected message, matched as a substring, so the wording around it may
        // change freely.
        std::string named;
    } cases[] = {
        {{"--size", "1280"}, "\"1280\""},
        {{"--size", "10x10"}, "\"10x10\""},
        {{"--size"}, "--size needs a value"},
        {{"--frames", "0"}, "\"0\""},
        {{"--frames", "many"}, "\"many\""},
        {{"--screenshot", ""}, "--screenshot needs a file path"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--force=no"}, "--force takes no value"},
        {{"--play="}, "--play needs a file path"},
        {{"--play"}, "option --play needs a value (--play SCENARIO)"},
        {{"--screen-width", "800"}, "--size"},
        {{"scenario.txt"}, "\"scenario.txt\""},
        {{"--fps", "0"}, "--fps"},
        {{"--bogus"}, "\"--bogus\""},
    };
    for (const auto& c : cases) {
        try {
            parseWindowArguments(c.args);
            // Reached when parsing returns normally. An exception other than `UsageError` is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

TEST(WindowStore, LivesInTheXdgDataHomeOrUnderTheHomeDirectory) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from `getenv` may dangle once `setenv` changes the
    // variable.
    const std::optional<std::string> dataHome = savedData ? std::optional<std::string>(savedData) : std::nullopt;
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(defaultStorePath(), std::filesystem::path("/data/velquora/prefs.sqlite"));
    // An empty value counts as unset, so the path falls back to the home directory.
    setenv("XDG_DATA_HOME", "", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(defaultStorePath(), std::filesystem::path(home) / ".local/share/velquora/prefs.sqlite");
    }
    if (dataHome)
        setenv("XDG_DATA_HOME", dataHome->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The program's answers that need no picture: usage errors, an unusable store or screenshot file.
TEST(WindowProgram, ReportsWhatCannotBeUsedWithItsExitStatus) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string directory = ::testing::TempDir();
    // One row gives a folder where the store needs a file; two others write into a folder that
    // does not exist.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string said;
    } cases[] = {
        {{"--help"}, WindowExitOk, "--record PATH"},
        {{"--size", "big"}, WindowExitUsage, "--size \"big\""},
        {{"--prefs", directory, "--frames", "1"}, WindowExitUsage, "cannot use the preference store"},
        {{"--scene", "Loading", "--screenshot", directory + "/no/such/dir/shot.png"},
         WindowExitUsage,
         "cannot write the screenshot"},
        {{"--scene", "Loading", "--trace", directory + "/no/such/dir/trace.txt", "--frames", "1"},
         WindowExitUsage,
         "cannot write the trace"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runWindow(c.args, out, err), c.status) << c.args.front();
        // Both streams are searched together, so a row does not fix which of them carries the
        // text.
        EXPECT_NE((out.str() + err.str()).find(c.said), std::string::npos) << out.str() << err.str();
    }
}

}  // namespace
}  // namespace velquora
