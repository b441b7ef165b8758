#include "app/CommandLine.h"

#include "levelplay/LevelTable.h"
#include "shop/gameplay.h"

#include <charconv>
#include <limits>

namespace velquora {

namespace {

// The value of `option`: the word after it, or what follows '=' in "--option=value".
std::string optionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& option,
                        const std::optional<std::string>& given, const char* usage) {
    if (given) return *given;
    if (i + 1 >= args.size()) throw UsageError("option " + option + " needs a value (" + usage + ")");
    return args[++i];
}

// `text` as a whole int, every character of it read; none when it is not one.
std::optional<int> wholeInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

int wholeNumber(const std::string& option, const std::string& text, int min, int max, const char* meaning) {
    const std::optional<int> value = wholeInt(text);
    if (!value || *value < min || *value > max)
        throw UsageError(option + " " + quoteScenarioText(text) + ": expected " + meaning + ", a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max));
    return *value;
}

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
    const std::size_t dash = text.find('-');
    const std::optional<int> first = dash == std::string::npos ? std::nullopt : wholeInt(text.substr(0, dash));
    const std::optional<int> last = dash == std::string::npos ? std::nullopt : wholeInt(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last > LevelCount || *first > *last)
        throw UsageError("--autoplay-levels " + quoteScenarioText(text) +
                         ": expected A-B, two level numbers from 1 to " + std::to_string(LevelCount) +
                         " with A not above B, as in 1-10");
    return {*first, *last};
}

}  // namespace

SimOptions parseSimArguments(const std::vector<std::string>& args) {
    SimOptions options;
    std::optional<int> monkeyFrames;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            if (options.scenarioPath)
                throw UsageError("more than one scenario given: " + quoteScenarioText(*options.scenarioPath) + " and " +
                                 quoteScenarioText(arg));
            options.scenarioPath = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string option = arg;
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            option = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        options.given.insert(option);
        const auto flagOnly = [&] {
            if (inlineValue) throw UsageError("option " + option + " takes no value, found " + quoteScenarioText(arg));
        };
        const auto filePath = [&](const char* usage) {
            std::string path = optionValue(args, i, option, inlineValue, usage);
            if (path.empty()) throw UsageError(option + " needs a file path, found an empty one");
            return path;
        };
        if (option == "--help" || option == "-h") {
            flagOnly();
            options.help = true;
        } else if (option == "--version") {
            flagOnly();
            options.version = true;
        } else if (option == "--scene") {
            options.run.scene = optionValue(args, i, option, inlineValue, "--scene NAME");
        } else if (option == "--prefs") {
            options.prefsPath = filePath("--prefs PATH");
        } else if (option == "--pref") {
            options.run.prefs.push_back(keyAndValue(optionValue(args, i, option, inlineValue, "--pref KEY=VALUE")));
        } else if (option == "--fps") {
            options.run.fps =
                wholeNumber(option, optionValue(args, i, option, inlineValue, "--fps N"), 1, 1000, "frames per second");
        } else if (option == "--screen-width") {
            options.run.screenWidth = wholeNumber(option, optionValue(args, i, option, inlineValue, "--screen-width N"),
                                                  1, 100000, "the screen width in pixels");
        } else if (option == "--trace") {
            options.tracePath = filePath("--trace PATH");
        } else if (option == "--autoplay") {
            flagOnly();
            if (!options.autoplay) options.autoplay.emplace();
        } else if (option == "--autoplay-levels") {
            const auto [first, last] = levelRange(optionValue(args, i, option, inlineValue, "--autoplay-levels A-B"));
            if (!options.autoplay) options.autoplay.emplace();
            options.autoplay->firstLevel = first;
            options.autoplay->lastLevel = last;
        } else if (option == "--autoplay-avatar") {
            const int avatar = wholeNumber(option, optionValue(args, i, option, inlineValue, "--autoplay-avatar N"), 0,
                                           gameplay::AvatarCount - 1, "the shop's avatar");
            if (!options.autoplay) options.autoplay.emplace();
            options.autoplay->avatar = avatar;
        } else if (option == "--monkey") {
            const int seed = wholeNumber(option, optionValue(args, i, option, inlineValue, "--monkey SEED"), 0,
                                         std::numeric_limits<int>::max(), "the seed");
            if (!options.monkey) options.monkey.emplace();
            options.monkey->seed = static_cast<std::uint32_t>(seed);
        } else if (option == "--frames") {
            monkeyFrames = wholeNumber(option, optionValue(args, i, option, inlineValue, "--frames N"), 1,
                                       std::numeric_limits<int>::max(), "the number of frames");
        } else {
            throw UsageError("unknown option " + quoteScenarioText(arg));
        }
    }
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
    for (const std::string& option : line.given)
        if (option != "--scene" && option != "--pref" && option != "--fps" && option != "--screen-width")
            throw UsageError("option " + option +
                             " cannot be given in the scenario (only --scene, --pref, --fps and "
                             "--screen-width); give it on the command line");
    if (line.scenarioPath)
        throw UsageError("unexpected " + quoteScenarioText(*line.scenarioPath) + ": the line gives options only");
    SimOptions merged = commandLine;
    RunOptions& run = merged.run;
    if (!commandLine.given.contains("--scene")) run.scene = line.run.scene;
    if (!commandLine.given.contains("--fps")) run.fps = line.run.fps;
    if (!commandLine.given.contains("--screen-width")) run.screenWidth = line.run.screenWidth;
    run.prefs = line.run.prefs;
    run.prefs.insert(run.prefs.end(), commandLine.run.prefs.begin(), commandLine.run.prefs.end());
    merged.given.insert(line.given.begin(), line.given.end());
    return merged;
}

}  // namespace velquora
