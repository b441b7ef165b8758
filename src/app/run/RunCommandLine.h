#pragma once
// The options both programs take (--scene, --prefs, --pref, --fps, --trace, --help and
// --version), read into a run's options, with their help written once; and how both programs
// begin: a usage error told, --help and --version answered.

#include "app/run/RunOptions.h"
#include "app/run/UsageError.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquora {

class CommandLineParser;

// The options both programs take: --scene, --prefs, --pref, --fps, --trace, --help and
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

// The help of --scene, --prefs, --pref and --fps, in this order; `storeDefault` ends the line
// of --prefs: the store used without it ("a fresh in-memory store").
std::string runOptionsHelp(const std::string& storeDefault);
// The help of --help and --version, which end both programs' option lists.
std::string helpAndVersionHelp();
// The line --version prints: "velquora-sim 0.1.0".
std::string versionLine(std::string_view program);

// How both programs begin: `parse` reads the arguments into `options` (a usage error is told on
// `err`, with how to see the usage), then --help prints `usage` or --version the version line on
// `out`. The exit status when the program ends here: 0, or 2 for a usage error or when standard
// output could not be written; none to go on.
template <class Options, class Parse>
std::optional<int> beginProgram(Options& options, Parse parse, std::string_view program,
                                const std::function<std::string()>& usage, std::ostream& out, std::ostream& err);

// The parts of beginProgram.
void tellUsageError(std::ostream& err, std::string_view program, const UsageError& error);
std::optional<int> answerHelpOrVersion(bool help, bool version, std::string_view program,
                                       const std::function<std::string()>& usage, std::ostream& out, std::ostream& err);

template <class Options, class Parse>
std::optional<int> beginProgram(Options& options, Parse parse, std::string_view program,
                                const std::function<std::string()>& usage, std::ostream& out, std::ostream& err) {
    try {
        options = parse();
    } catch (const UsageError& error) {
        tellUsageError(err, program, error);
        return 2;
    }
    return answerHelpOrVersion(options.help, options.version, program, usage, out, err);
}

}  // namespace velquora
