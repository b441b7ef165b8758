/*
 * Declares the options of a run, turns the words the parser collected into checked values, and
 * words the help, version and usage error texts. addRunOptions must come before the parser reads
 * the arguments, and runOptions, filePath and filePaths after it, since they look options up by
 * name. A value that fails its check leaves as a UsageError, which tellUsageError can print.
 */
#include "app/run/RunCommandLine.h"

#include "app/run/CommandLineParser.h"
#include "app/run/MessageText.h"
#include "app/run/RunEngine.h"
#include "content/Catalog.h"

#include <charconv>
#include <ostream>

#ifndef VELQUORA_VERSION
#define VELQUORA_VERSION "unknown"
#endif

namespace velquora {

namespace {

std::pair<std::string, int> keyAndValue(const std::string& text) {
    // The split is at the first '=', so a key cannot hold one: "A=B=1" gives the key "A" and the
    // number "B=1", which is then refused.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError("--pref " + quoteScenarioText(text) + ": expected KEY=VALUE, as in Quest=1");
    const std::string number = text.substr(equals + 1);
    const std::optional<int> value = wholeInt(number);
    if (!value)
        throw UsageError("--pref " + quoteScenarioText(text) +
                         ": VALUE must be an integer from -2147483648 to 2147483647, found " +
                         quoteScenarioText(number));
    return {text.substr(0, equals), *value};
}

}  // namespace

std::optional<int> wholeInt(const std::string& text) {
    int value = 0;
    // from_chars skips no leading space, takes no plus sign and stops at the first character that
    // does not fit, so "12x" parses as 12 and only the comparison with the end refuses it. A
    // number too large for int comes back as an error, not a wrapped value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Both bounds are allowed. `meaning` is set into the middle of the message: "--fps" with "0"
// reads: expected frames per second, a whole number from 1 to 1000.
int wholeNumber(const std::string& option, const std::string& text, int min, int max, const char* meaning) {
    const std::optional<int> value = wholeInt(text);
    if (!value || *value < min || *value > max)
        throw UsageError(option + " " + quoteScenarioText(text) + ": expected " + meaning + ", a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max));
    return *value;
}

void addRunOptions(CommandLineParser& parser) {
    parser.addValued("--scene", "--scene NAME");
    parser.addValued("--prefs", "--prefs PATH");
    parser.addValued("--pref", "--pref KEY=VALUE");
    parser.addValued("--fps", "--fps N");
    parser.addValued("--trace", "--trace PATH");
    parser.addFlag("-h,--help");
    parser.addFlag("--version");
}

// Options that were not given keep the defaults of RunOptions. Each --pref is kept in the order
// given, repeated keys included, while for --fps only the last value is checked: "--fps 0 --fps
// 60" passes as 60. The paths of --prefs and --trace are not read here.
RunOptions runOptions(const CommandLineParser& parser) {
    RunOptions run;
    run.scene = parser.last("--scene", run.scene);
    for (const std::string& pref : parser.values("--pref")) run.prefs.push_back(keyAndValue(pref));
    if (parser.given("--fps")) run.fps = wholeNumber("--fps", parser.last("--fps"), 1, 1000, "frames per second");
    return run;
}

std::optional<std::string> filePath(const CommandLineParser& parser, const std::string& option) {
    // last() returns an empty string both for an absent option and for one given an empty value,
    // so absence has to be settled first.
    if (!parser.given(option)) return std::nullopt;
    std::string path = parser.last(option);
    if (path.empty()) throw UsageError(option + " needs a file path, found an empty one");
    return path;
}

// Checks each value given, not just the last: for an empty --prefs followed by "a.db", filePath
// returns "a.db" but this throws.
std::vector<std::string> filePaths(const CommandLineParser& parser, const std::string& option) {
    std::vector<std::string> paths = parser.values(option);
    for (const std::string& path : paths)
        if (path.empty()) throw UsageError(option + " needs a file path, found an empty one");
    return paths;
}

void requireKnownScene(const std::string& scene) {
    SceneCatalog scenes;
    registerScenes(scenes);
    if (!scenes.find(scene))
        throw UsageError("--scene " + quoteScenarioText(scene) +
                         ": no scene has that name (scenes: " + sceneList(scenes) + ")");
}

// The scene names come from the same registration that requireKnownScene checks against, so the
// help lists the names that check accepts.
std::string runOptionsHelp(const std::string& storeDefault) {
    SceneCatalog catalog;
    registerScenes(catalog);
    return "  --scene NAME       the first scene to load (default MainMenu); a name no scene\n"
           "                     has is a usage error\n"
           "                     scenes: " +
           sceneList(catalog) +
           "\n"
           "  --prefs PATH       use the SQLite preference store at PATH, created when absent\n"
           "                     (default: " +
           storeDefault +
           ")\n"
           "  --pref KEY=VALUE   store the integer VALUE under KEY before the first scene loads;\n"
           "                     repeatable\n"
           "  --fps N            game frames per real second, 1 to 1000 (default 60)\n";
}

std::string helpAndVersionHelp() {
    return "  --help             print this help and exit\n"
           "  --version          print the version and exit\n";
}

std::string versionLine(std::string_view program) { return std::string(program) + ' ' + VELQUORA_VERSION + '\n'; }

void tellUsageError(std::ostream& err, std::string_view program, const UsageError& error) {
    err << program << ": " << error.what() << "\nRun '" << program << " --help' for usage.\n";
}

// Returns nothing when neither was asked for, which lets the caller go on; otherwise 0, or 2 when
// the text could not be written. Help wins when both are given, and `usage` is called only then.
std::optional<int> answerHelpOrVersion(bool help, bool version, std::string_view program,
                                       const std::function<std::string()>& usage, std::ostream& out,
                                       std::ostream& err) {
    if (!help && !version) return std::nullopt;
    // The flush brings a failed write to light before the stream is tested; without it, buffered
    // text could be lost after 0 was returned.
    out << (help ? usage() : versionLine(program)) << std::flush;
    if (out) return 0;
    err << program << ": writing to standard output failed\n";
    return 2;
}

}  // namespace velquora
