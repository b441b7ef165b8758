/*
 * Turns the program's arguments into a WindowOptions and holds the usage text that describes them.
 * Parsing goes through one CommandLineParser: the options are declared, the arguments parsed, what
 * this program does not take is refused, and only then are the values read out. Bad input leaves
 * as a UsageError, so a caller gets a filled WindowOptions or none. No state is kept between
 * calls.
 */
#include "app/window/WindowOptions.h"

#include "app/run/CommandLineParser.h"
#include "app/run/MessageText.h"

namespace velquora {

namespace {

// "WxH", each side from MinWindowSide to MaxWindowSide pixels.
std::pair<int, int> windowSize(const std::string& text) {
    // Splits at the first lower-case x: "1280x720" gives "1280" and "720", while "800x600x2"
    // leaves "600x2" as the height's text. Without an x both sides stay empty and are refused
    // below.
    const std::size_t x = text.find('x');
    const std::optional<int> width = x == std::string::npos ? std::nullopt : wholeInt(text.substr(0, x));
    const std::optional<int> height = x == std::string::npos ? std::nullopt : wholeInt(text.substr(x + 1));
    // The test for an empty side comes first, so the dereferences are reached only with a value.
    // Both limits are included: 64 and 8192 pass, 63 and 8193 do not.
    const auto fits = [](std::optional<int> side) { return side && *side >= MinWindowSide && *side <= MaxWindowSide; };
    if (!fits(width) || !fits(height))
        throw UsageError("--size " + quoteScenarioText(text) + ": expected WIDTHxHEIGHT in pixels, each from " +
                         std::to_string(MinWindowSide) + " to " + std::to_string(MaxWindowSide) + ", as in 1280x720");
    return {*width, *height};
}

}  // namespace

WindowOptions parseWindowArguments(const std::vector<std::string>& args) {
    CommandLineParser parser;
    addRunOptions(parser);
    parser.addValued("--size", "--size WxH");
    parser.addValued("--screenshot", "--screenshot PATH");
    parser.addValued("--frames", "--frames N");
    parser.addValued("--record", "--record PATH");
    parser.addValued("--play", "--play SCENARIO");
    parser.addFlag("--force");
    parser.addFlag("--mute");
    // Declared with a value so that the check after parsing can recognise it and point to --size.
    parser.addValued("--screen-width", "--screen-width N");
    parser.parse(args);
    if (parser.given("--screen-width"))
        throw UsageError("option --screen-width is the runner's; the window's width is set with --size WxH");
    if (!parser.words().empty())
        throw UsageError("velquora plays no scenario, found " + quoteScenarioText(parser.words().front()) +
                         " (--play SCENARIO plays one off screen; velquora-sim plays scenarios headless)");

    WindowOptions options;
    options.help = parser.given("--help");
    options.version = parser.given("--version");
    // Replaces the whole of run, so the window's width has to be copied into it after this.
    options.run = runOptions(parser);
    // The last --size counts: "--size 800x600 --size 640x480" opens at 640x480. Without one the
    // defaults of WindowOptions stand.
    if (parser.given("--size")) std::tie(options.width, options.height) = windowSize(parser.last("--size"));
    options.run.screenWidth = options.width;
    options.prefsPath = filePath(parser, "--prefs");
    // Keeps the overridden stores too, so that the check for separate files can protect each one
    // named, not just the one opened.
    options.prefsGiven = filePaths(parser, "--prefs");
    options.tracePath = filePath(parser, "--trace");
    options.screenshotPath = filePath(parser, "--screenshot");
    options.recordPath = filePath(parser, "--record");
    options.playPath = filePath(parser, "--play");
    // Left empty when not given, which lets the run tell a requested count from the single frame
    // of a screenshot, and refuse --frames beside --play.
    if (parser.given("--frames"))
        options.frames = wholeNumber("--frames", parser.last("--frames"), 1, 10000000, "the number of frames");
    options.force = parser.given("--force");
    options.mute = parser.given("--mute");
    // Needed when a played scenario has an "# args:" line: options named here win over that line,
    // and the width it asks for applies only when --size is not among them.
    options.given = parser.givenNames();
    return options;
}

// The defaults quoted in the text are plain words, so they must be changed together with the code
// they describe: 1280x720 with the initialisers of WindowOptions, the store's path with
// defaultStorePath.
std::string windowUsage() {
    return std::string(
               "Usage: velquora [OPTIONS]\n"
               "\n"
               "Plays the game in a window with the mouse, a touch screen or the keyboard. The game\n"
               "steps at its fixed frame rate whatever the display's rate.\n"
               "\n"
               "Options:\n") +
           runOptionsHelp("$XDG_DATA_HOME/velquora/prefs.sqlite, or\n"
                          "                     ~/.local/share/velquora/prefs.sqlite when XDG_DATA_HOME is unset") +
           "  --trace PATH       write the trace to PATH as the game runs\n"
           "  --size WxH         the window's size in pixels (default 1280x720)\n"
           "  --screenshot PATH  render --frames frames off screen, write the last one to PATH as\n"
           "                     a PNG and exit\n"
           "  --frames N         run N frames off screen and exit; with --screenshot, the frames\n"
           "                     rendered before the picture (default 1)\n"
           "  --record PATH      write the session to PATH as a scenario that velquora-sim replays\n"
           "                     to the same trace; an existing file needs --force\n"
           "  --force            let --record replace an existing file\n"
           "  --play SCENARIO    play the scenario's commands off screen, checking its expectations\n"
           "                     as velquora-sim does (its \"# args:\" line included), and exit;\n"
           "                     with --screenshot, write the last frame\n"
           "  --mute             start with the sound off\n" +
           helpAndVersionHelp() +
           "\n"
           "Controls: the mouse or a touch presses buttons and drags the joystick; W A S D or the\n"
           "arrow keys steer; Escape is the back key; letters and space reach the game as keys;\n"
           "F2 turns the sound on and off.\n"
           "\n"
           "No output may name the preference store, a file SQLite keeps beside it, the scenario\n"
           "played or another output, by any spelling or link.\n"
           "\n"
           "Exit status: 0 when the game quit, the window was closed or the off-screen run ended;\n"
           "1 when an expectation of the played scenario failed (the message names the line);\n"
           "2 for a usage error, an unreadable or unparsable scenario, or a preference store,\n"
           "trace, recording or screenshot file that cannot be used, also when a write fails or the\n"
           "store fails during the run (which then stops at the end of that frame); 3 when there is\n"
           "no display (DISPLAY and WAYLAND_DISPLAY unset, and no off-screen run asked for) or the\n"
           "window or its graphics could not be started; 128 plus the signal's number when SIGINT or\n"
           "SIGTERM ended the run at the end of a frame.\n";
}

}  // namespace velquora
