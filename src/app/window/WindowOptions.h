#pragma once
// The command line of velquora, the game in a window: the runner's options that apply to a
// window, and the window's own.

#include "app/run/RunCommandLine.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velquora {

// The sides a window may have, in pixels.
inline constexpr int MinWindowSide = 64, MaxWindowSide = 8192;

struct WindowOptions {
    RunOptions run;                        // run.screenWidth follows the window's width
    std::optional<std::string> prefsPath;  // the desktop user's store when absent
    std::vector<std::string> prefsGiven;   // every --prefs given, the one used last
    std::optional<std::string> tracePath;  // no trace is written when absent
    int width = 1280, height = 720;        // the window's drawable size in pixels
    std::optional<std::string> screenshotPath;
    std::optional<int> frames;              // frames run off screen (1 for a screenshot)
    std::optional<std::string> recordPath;  // the session written as a scenario
    bool force = false;                     // --record may replace an existing file
    std::optional<std::string> playPath;    // a scenario played off screen
    std::set<std::string> given;            // the options given, as "--scene", "--size", …
    bool mute = false;
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. Throws UsageError naming the bad argument.
WindowOptions parseWindowArguments(const std::vector<std::string>& args);

// The usage text of velquora.
std::string windowUsage();

inline constexpr const char* WindowProgramName = "velquora";

}  // namespace velquora
