#pragma once
// velquora, the game in a window: its command line, its store, its trace and its frame pacing.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velquora {

enum WindowExitStatus : int {
    WindowExitOk = 0,       // the game quit, the window was closed, or the screenshot was written
    WindowExitFailed = 1,   // an expectation of the scenario --play plays failed
    WindowExitUsage = 2,    // a usage error, or a store, trace, recording or screenshot file unusable
    WindowExitNoWindow = 3  // no display, or the window or its graphics could not be started
};
// SIGINT or SIGTERM ends a run at the end of its frame with 128 plus the signal's number.

// Runs velquora with the arguments after the program name.
int runWindow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Where a desktop user's save data lives: $XDG_DATA_HOME/velquora/prefs.sqlite, or
// ~/.local/share/velquora/prefs.sqlite when XDG_DATA_HOME is unset or empty; none without a
// home either.
std::optional<std::filesystem::path> defaultStorePath();

}  // namespace velquora
