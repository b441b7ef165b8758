#pragma once
// The command line of velquora-sim: its options, parsed into what a run and the process need.

#include "app/ScenarioRunner.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Monkey.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace velquora {

struct SimOptions {
    RunOptions run;
    std::set<std::string> given;              // the options given, as "--scene", "--fps", …
    std::optional<std::string> prefsPath;     // an in-memory store when absent
    std::optional<std::string> tracePath;     // standard output when absent
    std::optional<std::string> scenarioPath;  // standard input when absent or "-"
    // --autoplay: the bot plays instead of a scenario; --monkey SEED: random input.
    std::optional<AutoplayOptions> autoplay;
    std::optional<MonkeyOptions> monkey;
    bool help = false;
    bool version = false;
};

// A command-line argument that cannot be used; the message names it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Throws UsageError.
SimOptions parseSimArguments(const std::vector<std::string>& args);

// `commandLine` with the options of a scenario's "# args:" line beneath it: an option the
// command line gives wins over the line's; the --pref values of both are stored, the line's
// first. The line may give only --scene, --pref, --fps and --screen-width. Throws UsageError.
SimOptions withScenarioArgs(const SimOptions& commandLine, const std::vector<std::string>& scenarioArgs);

}  // namespace velquora
