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
    std::vector<std::string> prefsGiven;      // every --prefs given, the one used last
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

class CommandLineParser;

// The options both executables take: --scene, --prefs, --pref, --fps, --trace, --help and
// --version.
void addRunOptions(CommandLineParser& parser);
// The run those options give (--scene, --pref, --fps). Throws UsageError naming a bad value.
RunOptions runOptions(const CommandLineParser& parser);
// The file path given last to `option`; none when it was not given. Throws UsageError for an
// empty one.
std::optional<std::string> filePath(const CommandLineParser& parser, const std::string& option);
// Every file path given to `option`, in order. Throws UsageError for an empty one.
std::vector<std::string> filePaths(const CommandLineParser& parser, const std::string& option);
// `text` as a whole int, every character of it read; none when it is not one.
std::optional<int> wholeInt(const std::string& text);
// `text` as a whole number from `min` to `max`; throws UsageError naming `option`, the text and
// its `meaning` ("frames per second") otherwise.
int wholeNumber(const std::string& option, const std::string& text, int min, int max, const char* meaning);

// Throws UsageError, listing the scenes, when no authored scene has the name `scene`.
void requireKnownScene(const std::string& scene);

// Parses the arguments after the program name. Throws UsageError.
SimOptions parseSimArguments(const std::vector<std::string>& args);

// `commandLine` with the options of a scenario's "# args:" line beneath it: an option the
// command line gives wins over the line's; the --pref values of both are stored, the line's
// first. The line may give only --scene, --pref, --fps and --screen-width. Throws UsageError.
SimOptions withScenarioArgs(const SimOptions& commandLine, const std::vector<std::string>& scenarioArgs);

}  // namespace velquora
