/*
 * Turns the simulator's arguments into a SimOptions and lays a scenario's own options beneath
 * them. Parsing has two stages: the parser collects the options as text, then each value is
 * converted and range-checked, and combinations that contradict each other are refused last. The
 * scenario's options go through the same parse, so both sources obey the same syntax and ranges.
 * The `given` set links the two functions: it tells the merge which values were typed and which
 * are mere defaults.
 */
#include "app/sim/CommandLine.h"

#include "app/run/CommandLineParser.h"
#include "levelplay/LevelTable.h"
#include "shop/gameplay.h"

#include <limits>

namespace velquora {

namespace {

// "A-B", two level numbers in order.
std::pair<int, int> levelRange(const std::string& text) {
    // The split is at the first dash: "1-10" gives "1" and "10". In "1--3" the second part is
    // "-3", which fails because 1 is above it.
    const std::size_t dash = text.find('-');
    const std::optional<int> first = dash == std::string::npos ? std::nullopt : wholeInt(text.substr(0, dash));
    const std::optional<int> last = dash == std::string::npos ? std::nullopt : wholeInt(text.substr(dash + 1));
    // Checking A from below, B from above and A against B is enough to keep both between 1 and
    // LevelCount.
    if (!first || !last || *first < 1 || *last > LevelCount || *first > *last)
        throw UsageError("--autoplay-levels " + quoteScenarioText(text) +
                         ": expected A-B, two level numbers from 1 to " + std::to_string(LevelCount) +
                         " with A not above B, as in 1-10");
    return {*first, *last};
}

}  // namespace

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
    options.help = parser.given("--help");
    options.version = parser.given("--version");
    options.run = runOptions(parser);
    // Set only when given, so that the default width in RunOptions stands otherwise.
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

    // Either detail option turns autoplay on by itself; the object must exist before the lines
    // below fill in its fields.
    if (parser.given("--autoplay") || parser.given("--autoplay-levels") || parser.given("--autoplay-avatar"))
        options.autoplay.emplace();
    if (parser.given("--autoplay-levels"))
        std::tie(options.autoplay->firstLevel, options.autoplay->lastLevel) =
            levelRange(parser.last("--autoplay-levels"));
    // Avatars count from 0, so the highest one accepted is AvatarCount - 1.
    if (parser.given("--autoplay-avatar"))
        options.autoplay->avatar = wholeNumber("--autoplay-avatar", parser.last("--autoplay-avatar"), 0,
                                               gameplay::AvatarCount - 1, "the shop's avatar");
    // The seed is read as an int, so it stops at the largest int although the field is unsigned.
    if (parser.given("--monkey"))
        options.monkey.emplace().seed = static_cast<std::uint32_t>(
            wholeNumber("--monkey", parser.last("--monkey"), 0, std::numeric_limits<int>::max(), "the seed"));
    // Kept apart until the combinations are checked, because without --monkey there is no object
    // to hold it.
    std::optional<int> monkeyFrames;
    if (parser.given("--frames"))
        monkeyFrames = wholeNumber("--frames", parser.last("--frames"), 1, std::numeric_limits<int>::max(),
                                   "the number of frames");

    if (options.autoplay && options.monkey) throw UsageError("--autoplay and --monkey cannot be combined");
    if (monkeyFrames) {
        if (!options.monkey) throw UsageError("--frames counts the monkey's frames: it needs --monkey SEED");
        options.monkey->frames = *monkeyFrames;
    }
    if ((options.autoplay || options.monkey) && options.scenarioPath)
        throw UsageError(std::string(options.autoplay ? "--autoplay" : "--monkey") +
                         " plays without a scenario, found " + quoteScenarioText(*options.scenarioPath));
    return options;
}

SimOptions withScenarioArgs(const SimOptions& commandLine, const std::vector<std::string>& scenarioArgs) {
    const SimOptions line = parseSimArguments(scenarioArgs);
    // Refused before anything is merged: these options would otherwise be parsed and then silently
    // dropped.
    for (const std::string& option : line.given)
        if (option != "--scene" && option != "--pref" && option != "--fps" && option != "--screen-width")
            throw UsageError("option " + option +
                             " cannot be given in the scenario (only --scene, --pref, --fps and "
                             "--screen-width); give it on the command line");
    if (line.scenarioPath)
        throw UsageError("unexpected " + quoteScenarioText(*line.scenarioPath) + ": the line gives options only");
    SimOptions merged = commandLine;
    RunOptions& run = merged.run;
    // The test is on what was typed, not on the value: --fps 60 on the command line beats --fps 30
    // in the line, though 60 is also the default.
    if (!commandLine.given.contains("--scene")) run.scene = line.run.scene;
    if (!commandLine.given.contains("--fps")) run.fps = line.run.fps;
    if (!commandLine.given.contains("--screen-width")) run.screenWidth = line.run.screenWidth;
    // Preferences are stored in list order, so the later value of a key stands: with 5 from the
    // line and 9 from the command line, 5 is written, then 9.
    run.prefs = line.run.prefs;
    run.prefs.insert(run.prefs.end(), commandLine.run.prefs.begin(), commandLine.run.prefs.end());
    merged.given.insert(line.given.begin(), line.given.end());
    return merged;
}

}  // namespace velquora
