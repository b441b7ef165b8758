/*
 * Turns the program's argument strings into a checked SimOptions, throwing UsageError with the
 * offending text at the first problem. parseSimArguments registers the options with a
 * CommandLineParser, runs it, then converts the collected strings through small helpers that end
 * in wholeInt; runOptions and the path helpers take the parser alone, so they depend only on the
 * option names. The scenario's own argument line goes through the same parser, and
 * withScenarioArgs then lays the command line's result over it. That merge relies on the set of
 * given option names, since a default value looks the same as one typed in.
 */
#include "app/CommandLine.h"

#include "app/CommandLineParser.h"
#include "app/Usage.h"
#include "content/Catalog.h"

#include "levelplay/LevelTable.h"
#include "shop/gameplay.h"

#include <charconv>
#include <limits>

namespace velquora {

namespace {

// Splits at the first '=', so "Quest=1=2" has the value text "1=2", which wholeInt rejects. An
// empty key is refused; a negative value is accepted.
std::pair<std::string, int> keyAndValue(const std::string& text) {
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

// "A-B", two level numbers in order.
std::pair<int, int> levelRange(const std::string& text) {
    // The first dash separates the bounds, so "-1-5" leaves an empty left part and is refused.
    // "3--1" reads as 3 and -1 and fails the order check below.
    const std::size_t dash = text.find('-');
    const std::optional<int> first = dash == std::string::npos ? std::nullopt : wholeInt(text.substr(0, dash));
    const std::optional<int> last = dash == std::string::npos ? std::nullopt : wholeInt(text.substr(dash + 1));
    // With A at least 1, B at most LevelCount and A not above B, both bounds are in range; A equal
    // to B selects one level.
    if (!first || !last || *first < 1 || *last > LevelCount || *first > *last)
        throw UsageError("--autoplay-levels " + quoteScenarioText(text) +
                         ": expected A-B, two level numbers from 1 to " + std::to_string(LevelCount) +
                         " with A not above B, as in 1-10");
    return {*first, *last};
}

}  // namespace

std::optional<int> wholeInt(const std::string& text) {
    int value = 0;
    // from_chars skips no leading blanks and takes no '+', and reports a value outside int as an
    // error. It stops quietly at the first character it can't use, so "12x" is caught only by
    // comparing the end pointer.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

int wholeNumber(const std::string& option, const std::string& text, int min, int max, const char* meaning) {
    // Both bounds are inclusive, and text that is no integer gets the same message as a number out
    // of range.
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

RunOptions runOptions(const CommandLineParser& parser) {
    RunOptions run;
    run.scene = parser.last("--scene", run.scene);
    // Repeated keys are kept, in the order given, so the last value stored for a key is the one
    // that remains.
    for (const std::string& pref : parser.values("--pref")) run.prefs.push_back(keyAndValue(pref));
    if (parser.given("--fps")) run.fps = wholeNumber("--fps", parser.last("--fps"), 1, 1000, "frames per second");
    return run;
}

std::optional<std::string> filePath(const CommandLineParser& parser, const std::string& option) {
    if (!parser.given(option)) return std::nullopt;
    std::string path = parser.last(option);
    if (path.empty()) throw UsageError(option + " needs a file path, found an empty one");
    return path;
}

std::vector<std::string> filePaths(const CommandLineParser& parser, const std::string& option) {
    std::vector<std::string> paths = parser.values(option);
    // An empty path is refused wherever it stands, even when a later, usable one follows it.
    for (const std::string& path : paths)
        if (path.empty()) throw UsageError(option + " needs a file path, found an empty one");
    return paths;
}

void requireKnownScene(const std::string& scene) {
    SceneCatalog scenes;
    registerScenes(scenes);
    if (!scenes.find(scene))
        throw UsageError("--scene " + quoteScenarioText(scene) + ": no scene has that name (scenes: " +
                         sceneList(scenes) + ")");
}

SimOptions parseSimArguments(const std::vector<std::string>& args) {
    CommandLineParser parser;
    addRunOptions(parser);
    parser.addValued("--screen-width", "--screen-width N");
    parser.addFlag("--autoplay");
    parser.addValued("--autoplay-levels", "--autoplay-levels A-B");
    parser.addValued("--autoplay-avatar", "--autoplay-avatar N");
    parser.addValued("--monkey", "--monkey SEED");
    parser.addValued("--frames", "--frames N");
    parser.parse(args);

    SimOptions options;
    options.given = parser.givenNames();
    // Asking for help or the version doesn't cut the parsing short: a bad value elsewhere still
    // throws.
    options.help = parser.given("--help");
    options.version = parser.given("--version");
    options.run = runOptions(parser);
    if (parser.given("--screen-width"))
        options.run.screenWidth =
            wholeNumber("--screen-width", parser.last("--screen-width"), 1, 100000, "the screen width in pixels");
    options.prefsPath = filePath(parser, "--prefs");
    options.prefsGiven = filePaths(parser, "--prefs");
    options.tracePath = filePath(parser, "--trace");
    if (parser.words().size() > 1)
        throw UsageError("more than one scenario given: " + quoteScenarioText(parser.words()[0]) + " and " +
                         quoteScenarioText(parser.words()[1]));
    if (!parser.words().empty()) options.scenarioPath = parser.words().front();

    // Any of the three options turns autoplay on. The object must exist before the two blocks
    // below write into it.
    if (parser.given("--autoplay") || parser.given("--autoplay-levels") || parser.given("--autoplay-avatar"))
        options.autoplay.emplace();
    if (parser.given("--autoplay-levels"))
        std::tie(options.autoplay->firstLevel, options.autoplay->lastLevel) =
            levelRange(parser.last("--autoplay-levels"));
    if (parser.given("--autoplay-avatar"))
        options.autoplay->avatar = wholeNumber("--autoplay-avatar", parser.last("--autoplay-avatar"), 0,
                                               gameplay::AvatarCount - 1, "the shop's avatar");
    // The range starts at 0 and ends at the largest int, so the cast to unsigned keeps the value.
    if (parser.given("--monkey"))
        options.monkey.emplace().seed = static_cast<std::uint32_t>(
            wholeNumber("--monkey", parser.last("--monkey"), 0, std::numeric_limits<int>::max(), "the seed"));
    // Held aside until it is known whether there is a monkey to give it to; without --frames the
    // monkey keeps its default count.
    std::optional<int> monkeyFrames;
    if (parser.given("--frames"))
        monkeyFrames = wholeNumber("--frames", parser.last("--frames"), 1, std::numeric_limits<int>::max(),
                                   "the number of frames");

    // Combinations are checked after everything is read, so the order of the arguments doesn't
    // matter.
    if (options.autoplay && options.monkey) throw UsageError("--autoplay and --monkey cannot be combined");
    if (monkeyFrames) {
        if (!options.monkey) throw UsageError("--frames counts the monkey's frames: it needs --monkey SEED");
        options.monkey->frames = *monkeyFrames;
    }
    // A scenario path of "-" counts as a scenario here too.
    if ((options.autoplay || options.monkey) && options.scenarioPath)
        throw UsageError(std::string(options.autoplay ? "--autoplay" : "--monkey") +
                         " plays without a scenario, found " + quoteScenarioText(*options.scenarioPath));
    return options;
}

SimOptions withScenarioArgs(const SimOptions& commandLine, const std::vector<std::string>& scenarioArgs) {
    const SimOptions line = parseSimArguments(scenarioArgs);
    for (const std::string& option : line.given)
        if (option != "--scene" && option != "--pref" && option != "--fps" && option != "--screen-width")
            throw UsageError("option " + option +
                             " cannot be given in the scenario (only --scene, --pref, --fps and "
                             "--screen-width); give it on the command line");
    if (line.scenarioPath)
        throw UsageError("unexpected " + quoteScenarioText(*line.scenarioPath) + ": the line gives options only");
    SimOptions merged = commandLine;
    RunOptions& run = merged.run;
    // When neither side gives an option, the line's value is simply the default. With --fps 30 on
    // the command line and --fps 120 in the scenario, 30 stays.
    if (!commandLine.given.contains("--scene")) run.scene = line.run.scene;
    if (!commandLine.given.contains("--fps")) run.fps = line.run.fps;
    if (!commandLine.given.contains("--screen-width")) run.screenWidth = line.run.screenWidth;
    // The command line's values go last so that they win: Quest=1 in the scenario and Quest=5 on
    // the command line are stored as 1, then 5.
    run.prefs = line.run.prefs;
    run.prefs.insert(run.prefs.end(), commandLine.run.prefs.begin(), commandLine.run.prefs.end());
    merged.given.insert(line.given.begin(), line.given.end());
    return merged;
}

}  // namespace velquora
