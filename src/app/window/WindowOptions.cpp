#include "app/window/WindowOptions.h"

#include "app/Scenario.h"
#include "app/Usage.h"
#include "content/Catalog.h"

#include <charconv>

namespace velquora {

namespace {

std::optional<int> wholeInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "WxH", each side 64 to 8192 pixels.
std::pair<int, int> windowSize(const std::string& text) {
    const std::size_t x = text.find('x');
    const std::optional<int> width =
        x == std::string::npos ? std::nullopt : wholeInt(std::string_view(text).substr(0, x));
    const std::optional<int> height =
        x == std::string::npos ? std::nullopt : wholeInt(std::string_view(text).substr(x + 1));
    if (!width || !height || *width < 64 || *height < 64 || *width > 8192 || *height > 8192)
        throw UsageError("--size " + quoteScenarioText(text) +
                         ": expected WIDTHxHEIGHT in pixels, each from 64 to 8192, as in 1280x720");
    return {*width, *height};
}

}  // namespace

WindowOptions parseWindowArguments(const std::vector<std::string>& args) {
    WindowOptions options;
    // The window's own options are taken here; the rest are the runner's and parsed as it does.
    std::vector<std::string> runnerArgs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1);
            option.resize(equals);
        }
        const auto value = [&](const char* usage) {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError("option " + option + " needs a value (" + usage + ")");
            return args[++i];
        };
        const auto filePath = [&](const char* usage) {
            std::string path = value(usage);
            if (path.empty()) throw UsageError(option + " needs a file path, found an empty one");
            return path;
        };
        if (option == "--size") {
            std::tie(options.width, options.height) = windowSize(value("--size WxH"));
        } else if (option == "--screenshot") {
            options.screenshotPath = filePath("--screenshot PATH");
        } else if (option == "--frames") {
            const std::string text = value("--frames N");
            const std::optional<int> frames = wholeInt(text);
            if (!frames || *frames < 1 || *frames > 10000000)
                throw UsageError("--frames " + quoteScenarioText(text) +
                                 ": expected the number of frames, a whole number from 1 to 10000000");
            options.frames = *frames;
        } else if (option == "--record") {
            options.recordPath = filePath("--record PATH");
        } else if (option == "--mute") {
            if (inlineValue) throw UsageError("option --mute takes no value, found " + quoteScenarioText(args[i]));
            options.mute = true;
        } else if (option == "--screen-width") {
            throw UsageError("option --screen-width is the runner's; the window's width is set with --size WxH");
        } else {
            runnerArgs.push_back(args[i]);
        }
    }
    SimOptions runner = parseSimArguments(runnerArgs);
    if (runner.scenarioPath)
        throw UsageError("velquora plays no scenario, found " + quoteScenarioText(*runner.scenarioPath) +
                         " (velquora-sim plays scenarios headless)");
    options.run = runner.run;
    options.run.screenWidth = options.width;
    options.prefsPath = runner.prefsPath;
    options.tracePath = runner.tracePath;
    options.help = runner.help;
    options.version = runner.version;
    return options;
}

std::string windowUsage() {
    SceneCatalog catalog;
    registerScenes(catalog);
    return std::string(
               "Usage: velquora [OPTIONS]\n"
               "\n"
               "Plays the game in a window with the mouse, a touch screen or the keyboard. The game\n"
               "steps at its fixed frame rate whatever the display's rate.\n"
               "\n"
               "Options:\n"
               "  --scene NAME       the first scene to load (default MainMenu)\n"
               "                     scenes: ") +
           sceneList(catalog) +
           "\n"
           "  --prefs PATH       use the SQLite preference store at PATH, created when absent\n"
           "                     (default: $XDG_DATA_HOME/velquora/prefs.sqlite, or\n"
           "                     ~/.local/share/velquora/prefs.sqlite when XDG_DATA_HOME is unset)\n"
           "  --pref KEY=VALUE   store the integer VALUE under KEY before the first scene loads;\n"
           "                     repeatable\n"
           "  --fps N            game frames per real second, 1 to 1000 (default 60)\n"
           "  --trace PATH       write the trace to PATH as the game runs\n"
           "  --size WxH         the window's size in pixels (default 1280x720)\n"
           "  --screenshot PATH  render --frames frames off screen, write the last one to PATH as\n"
           "                     a PNG and exit\n"
           "  --frames N         run N frames off screen and exit; with --screenshot, the frames\n"
           "                     rendered before the picture (default 1)\n"
           "  --record PATH      write the session to PATH as a scenario that velquora-sim replays\n"
           "                     to the same trace\n"
           "  --mute             start with the sound off\n"
           "  --help             print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Controls: the mouse or a touch presses buttons and drags the joystick; W A S D or the\n"
           "arrow keys steer; Escape is the back key; letters and space reach the game as keys;\n"
           "F2 turns the sound on and off.\n"
           "\n"
           "Exit status: 0 when the game quit or the window was closed; 2 for a usage error, or a\n"
           "preference store, trace, recording or screenshot file that cannot be used; 3 when the\n"
           "window or its graphics could not be started.\n";
}

}  // namespace velquora
