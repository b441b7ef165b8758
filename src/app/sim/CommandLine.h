#pragma once
// The command line of velquora-sim: its options, parsed into what a run and the process need.

#include "app/bots/Autoplay.h"
#include "app/bots/Monkey.h"
#include "app/run/RunCommandLine.h"
#include "app/sim/ScenarioRunner.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velquora {

struct SimOptions {
    RunOptions run;
    std::set<std::string> given;              // the options given, as "--scene", "--fps", …
    std::optional<std::string> prefsPath;     // an in-memory store when absent
    std::vector<std::string> prefsGiven;      // every --prefs given, the one used last
    std::optional<std::string> tracePath;     // standard output when absent
    std::optional<std::string> scenarioPath;  // standard input when absent or "-"
    // --autoplay: the bot plays instead of a scenario; --monkey SEED: random input.
    std::optional<AutoplayOptions> autoplay;
    std::optional<MonkeyOptions> monkey;
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. Throws UsageError.
SimOptions parseSimArguments(const std::vector<std::string>& args);

// `commandLine` with the options of a scenario's "# args:" line beneath it: an option the
// command line gives wins over the line's; the --pref values of both are stored, the line's
// first. The line may give only --scene, --pref, --fps and --screen-width. Throws UsageError.
SimOptions withScenarioArgs(const SimOptions& commandLine, const std::vector<std::string>& scenarioArgs);

}  // namespace velquora
