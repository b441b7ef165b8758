#include "app/window/WindowProgram.h"

#include "app/player/SessionRecorder.h"
#include "app/run/OutputFiles.h"
#include "app/run/RunEngine.h"
#include "app/run/StopReasons.h"
#include "app/sim/CommandLine.h"
#include "app/sim/ScenarioFile.h"
#include "app/sim/ScenarioRunner.h"
#include "app/window/GameWindow.h"
#include "app/window/PngFile.h"
#include "app/window/SoundPlayer.h"
#include "app/window/WindowOptions.h"
#include "platform/SqlitePreferenceStore.h"

#include <SDL.h>

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <ostream>

namespace velquora {

namespace {

std::ostream& message(std::ostream& err) { return err << WindowProgramName << ": "; }

// The real clock of the frame pacer, in seconds.
double realSeconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// SIGINT or SIGTERM once one has arrived: the run ends at the end of its frame.
volatile std::sig_atomic_t stopSignal = 0;

void noteStopSignal(int signal) { stopSignal = signal; }

// Ends the run on SIGINT and SIGTERM at a frame's end, instead of SDL turning them into a close
// request that an off-screen run never reads.
void catchStopSignals() {
    stopSignal = 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
}

// Whether a display is there to open a window on; without one SDL would pick its off-screen
// driver and run a window nobody sees.
bool displayAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

// The scenario --play names, with the options of its "# args:" line merged into `options` as
// the runner merges them: the command line wins. The run's screen width is the window's width
// unless the line gives one and --size does not. Throws ScenarioFileError, ScenarioSyntaxError
// and UsageError (the latter naming the line).
Scenario readPlayedScenario(WindowOptions& options) {
    Scenario scenario = readScenario(options.playPath, std::cin);
    SimOptions commandLine;
    commandLine.run = options.run;
    commandLine.given = options.given;
    SimOptions merged;
    try {
        merged = withScenarioArgs(commandLine, scenario.args);
    } catch (const UsageError& error) {
        throw UsageError(scenario.file + ":1: " + error.what() + " (on the line \"# args: ...\")");
    }
    options.run = merged.run;
    if (!options.given.contains("--size") && merged.given.contains("--screen-width"))
        options.width = std::clamp(options.run.screenWidth, MinWindowSide, MaxWindowSide);
    else
        options.run.screenWidth = options.width;
    return scenario;
}

// The store file the window plays on; none for a fresh in-memory one. A recording or an off-screen
// run starts fresh unless --prefs is given, as its replay will.
std::optional<std::filesystem::path> storePath(const WindowOptions& options, bool offscreen) {
    if (options.prefsPath) return std::filesystem::path(*options.prefsPath);
    if (options.recordPath || offscreen) return std::nullopt;
    return defaultStorePath();
}

// The store at `path`, or null for a fresh in-memory one. A store that cannot be opened is left
// as it is: `problem` says why.
std::unique_ptr<PreferenceStore> openStore(const std::optional<std::filesystem::path>& path, bool given,
                                           std::ostream& err, std::string& problem) {
    if (!path) return nullptr;
    try {
        if (!given) std::filesystem::create_directories(path->parent_path());
        SqlitePreferenceStore::Options storeOptions;
        storeOptions.onRecovered = [&err](const std::string& recovered) { message(err) << recovered << '\n'; };
        storeOptions.onUnusableValue = storeOptions.onRecovered;
        return std::make_unique<SqlitePreferenceStore>(*path, std::move(storeOptions));
    } catch (const std::exception& error) {
        problem = "cannot use the preference store " + quoteScenarioText(path->string()) + ": " + error.what();
        return nullptr;
    }
}

// Refuses an output that would overwrite a store (each --prefs given, and the desktop's own
// even when this run does not open it), the scenario played or another output. Throws UsageError.
void requireSeparateFiles(const WindowOptions& options) {
    RunFiles files;
    files.stores = options.prefsGiven;
    if (const std::optional<std::filesystem::path> desktopStore = defaultStorePath())
        files.stores.push_back(desktopStore->string());
    files.scenario = options.playPath;
    if (options.tracePath) files.outputs.push_back({"--trace", *options.tracePath, "the trace"});
    if (options.recordPath) files.outputs.push_back({"--record", *options.recordPath, "the recording"});
    if (options.screenshotPath) files.outputs.push_back({"--screenshot", *options.screenshotPath, "the screenshot"});
    velquora::requireSeparateFiles(files);
}

// What a run is checked for before it opens anything: the options that cannot go together, the
// scenario --play names (read into `played`, its "# args:" line merged into `options`), the first
// scene, the store (its path set in `store`) and the outputs, and a display to open the window on.
// The exit status when the run cannot start.
std::optional<int> checkRun(WindowOptions& options, bool offscreen, Scenario& played,
                            std::optional<std::filesystem::path>& store, std::ostream& err) {
    try {
        if (options.playPath && options.frames)
            throw UsageError("--frames and --play cannot be combined: the scenario says which frames run");
        if (options.playPath) played = readPlayedScenario(options);
        requireKnownScene(options.run.scene);
        store = storePath(options, offscreen);
        requireSeparateFiles(options);
    } catch (const UsageError& error) {
        message(err) << error.what() << '\n';
        return WindowExitUsage;
    } catch (const ScenarioFileError& error) {
        message(err) << error.what() << '\n';
        return WindowExitUsage;
    } catch (const ScenarioSyntaxError& error) {
        err << error.what() << '\n';
        return WindowExitUsage;
    }
    if (!offscreen && !displayAvailable()) {
        message(err) << "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); to run off "
                        "screen, give --screenshot, --frames or --play, or set SDL_VIDEODRIVER\n";
        return WindowExitNoWindow;
    }
    return std::nullopt;
}

// Runs the frames the run asks for in `window`: the scenario --play names, --frames off screen (one
// for a screenshot), or the player's session at the display's pace until the window closes or
// `stopReason` gives one. A played scenario's input goes to `recorder` when there is one, so that
// the recording replays to the played trace. The played scenario's first failure.
std::optional<ScenarioFailure> playFrames(Engine& engine, GameWindow& window, ServiceOverlay& overlay,
                                          const WindowOptions& options, bool offscreen, const Scenario& played,
                                          const StopReasons& stopReason, SessionRecorder* recorder,
                                          std::ostream& err) {
    // Off screen, each game frame is drawn and finished before the next.
    const auto offscreenFrame = [&] {
        window.player().singleFrame();
        window.present();
    };
    if (options.playPath) {
        ScenarioRunner runner(engine, err);
        bool drawn = false;
        runner.stepFramesWith([&] {
            offscreenFrame();
            drawn = true;
        });
        runner.dismissCardsWith([&] {
            overlay.closeInterstitial();
            overlay.closeRewardedVideo();
        });
        runner.stopWhen(stopReason);
        runner.recordInputTo(recorder);
        const std::optional<ScenarioFailure> failure = runner.run(played);
        if (!drawn) offscreenFrame();  // a scenario that ran no frame is given one, for its picture
        return failure;
    }
    if (offscreen) {
        const int frames = options.frames.value_or(1);
        for (int i = 0; i < frames && !window.closed() && !stopReason(); ++i) offscreenFrame();
        return std::nullopt;
    }
    // The game steps at its own rate; the display shows the latest frame at its own.
    double last = realSeconds();
    while (!window.closed() && !stopReason()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) window.handleEvent(event);
        const double now = realSeconds();
        window.player().frame(now - last);
        last = now;
        window.present();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> defaultStorePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / "velquora" / "prefs.sqlite";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return std::filesystem::path(home) / ".local" / "share" / "velquora" / "prefs.sqlite";
}

int runWindow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    WindowOptions options;
    if (const std::optional<int> status = beginProgram(
            options, [&] { return parseWindowArguments(args); }, WindowProgramName, windowUsage, out, err))
        return *status;
    const bool offscreen = options.screenshotPath || options.frames || options.playPath;
    Scenario played;
    std::optional<std::filesystem::path> store;
    if (const std::optional<int> status = checkRun(options, offscreen, played, store, err)) return *status;

    std::string storeProblem;
    std::optional<std::string> storeFailure;  // the store failed during the run
    std::unique_ptr<PreferenceStore> openedStore = openStore(store, options.prefsPath.has_value(), err, storeProblem);
    if (openedStore) openedStore = noteFirstFailure(std::move(openedStore), storeFailure);
    if (!storeProblem.empty()) {
        // A player is told in the window too, and plays on without saving; an off-screen run stops.
        message(err) << storeProblem << (offscreen ? "\n" : "; playing without saving\n");
        if (offscreen) return WindowExitUsage;
    }
    // The outputs and the window's services outlive the engine, which may trace and call them
    // while it shuts down.
    std::optional<OutputFile> traceFile;
    std::optional<OutputFile> recordFile;
    ServiceOverlay overlay;
    // Off screen there is sound only when an audio driver is named (SDL_AUDIODRIVER=disk writes
    // a file); it is then fed frame by frame, so that it lines up with the trace's frames.
    std::optional<SoundPlayer> sound;
    if (!offscreen || std::getenv("SDL_AUDIODRIVER")) {
        sound.emplace(err, offscreen);
        sound->setMuted(options.mute);
    }
    std::unique_ptr<Engine> engine;
    try {
        engine = createRunEngine(options.run, std::move(openedStore),
                                 {.ads = &overlay, .phone = &overlay, .sound = sound ? &*sound : nullptr});
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return WindowExitUsage;
    }
    try {
        if (options.tracePath) traceFile.emplace(*options.tracePath, "the trace");
        if (options.recordPath) recordFile.emplace(*options.recordPath, "the recording", options.force);
    } catch (const OutputFileError& error) {
        message(err) << error.what() << (error.exists() ? "; give --force to replace it" : "") << '\n';
        return WindowExitUsage;
    }
    if (traceFile) engine->trace().setOutput(&traceFile->stream());
    // Only a played scenario reads the trace back (its expectations); a session keeps no line,
    // so that its memory stays flat however long it is played.
    if (!options.playPath) engine->trace().keepLines(false);
    std::optional<SessionRecorder> recorder;
    if (recordFile) recorder.emplace(recordFile->stream(), options.run);
    // What ends the run from outside the game: a signal, or an output that could not be written.
    StopReasons stopReason;
    stopReason.add([]() -> std::optional<std::string> {
        if (!stopSignal) return std::nullopt;
        return std::string("interrupted by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
    });
    stopReason.add([&] { return storeFailure; });
    for (std::optional<OutputFile>* file : {&traceFile, &recordFile})
        stopReason.add([file]() -> std::optional<std::string> { return *file ? (*file)->failure() : std::nullopt; });

    catchStopSignals();
    // Off screen needs no display.
    if (offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine->launch(options.run.scene);
    std::optional<ScenarioFailure> expectationFailed;
    std::optional<std::string> screenshotFailure;
    // What cut the run short, noted when its last frame has run: a signal that comes later, while
    // the picture is written or the files closed, ends nothing, for every frame has run.
    std::optional<std::string> cutShort;
    int endingSignal = 0;
    try {
        GameWindow window(*engine, overlay,
                          {.width = options.width,
                           .height = options.height,
                           .offscreen = offscreen,
                           .invisibleDriverAllowed = std::getenv("SDL_VIDEODRIVER") != nullptr,
                           .sound = sound ? &*sound : nullptr,
                           .recorder = recorder ? &*recorder : nullptr});
        if (!storeProblem.empty())
            window.view().showError("The game " + storeProblem + ".\nThis session's progress will not be saved.");
        expectationFailed = playFrames(*engine, window, overlay, options, offscreen, played, stopReason,
                                       recorder ? &*recorder : nullptr, err);
        endingSignal = stopSignal;
        cutShort = stopReason();
        // The last frame's picture, unless the run was cut short.
        if (options.screenshotPath && !cutShort)
            screenshotFailure = writePng(*options.screenshotPath, window.view().pixels(), window.player().width(),
                                         window.player().height());
    } catch (const WindowError& error) {
        message(err) << error.what() << '\n';
        return WindowExitNoWindow;
    }
    if (sound) sound->finish();  // an off-screen run's audio goes out through its last frame
    SDL_Quit();

    // The recording's last frames and the engine's last trace lines are written before the
    // files are closed; a write, flush or close that failed ends the run with exit 2.
    const long lastFrame = engine->frame();
    recorder.reset();
    engine.reset();
    std::optional<std::string> failure = storeFailure ? storeFailure : screenshotFailure;
    for (std::optional<OutputFile>* file : {&traceFile, &recordFile})
        if (*file)
            if (std::optional<std::string> closing = (*file)->close(); closing && !failure) failure = closing;
    if (failure) {
        message(err) << *failure << "; the run stopped at frame " << lastFrame << '\n';
        return WindowExitUsage;
    }
    if (endingSignal) {
        message(err) << *cutShort << "; the run stopped at frame " << lastFrame << '\n';
        return 128 + endingSignal;
    }
    if (expectationFailed) {
        err << played.file << ':' << expectationFailed->line << ": " << expectationFailed->message << '\n';
        return WindowExitFailed;
    }
    return WindowExitOk;
}

}  // namespace velquora
