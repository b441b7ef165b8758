#include "app/window/WindowProgram.h"

#include "app/Scenario.h"
#include "app/Usage.h"
#include "app/player/SessionRecorder.h"
#include "app/window/GameWindow.h"
#include "app/window/SoundPlayer.h"
#include "app/window/WindowOptions.h"
#include "platform/SqlitePreferenceStore.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>

#ifndef VELQUORA_VERSION
#define VELQUORA_VERSION "unknown"
#endif

namespace velquora {

namespace {

std::ostream& message(std::ostream& err) { return err << WindowProgramName << ": "; }

// The real clock of the frame pacer, in seconds.
double realSeconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// The store the window plays on, or null for a fresh in-memory one. A store that cannot be
// opened is left as it is: `problem` says why.
std::unique_ptr<PreferenceStore> openStore(const WindowOptions& options, std::ostream& err, std::string& problem) {
    std::optional<std::filesystem::path> path;
    if (options.prefsPath)
        path = *options.prefsPath;
    else if (!options.recordPath && !options.screenshotPath && !options.frames)
        path = defaultStorePath();  // a recording or an off-screen run starts fresh, as its replay will
    if (!path) return nullptr;
    try {
        if (!options.prefsPath) std::filesystem::create_directories(path->parent_path());
        SqlitePreferenceStore::Options storeOptions;
        storeOptions.onRecovered = [&err](const std::string& recovered) { message(err) << recovered << '\n'; };
        return std::make_unique<SqlitePreferenceStore>(*path, std::move(storeOptions));
    } catch (const std::exception& error) {
        problem = "cannot use the preference store " + quoteScenarioText(path->string()) + ": " + error.what();
        return nullptr;
    }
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
    try {
        options = parseWindowArguments(args);
    } catch (const UsageError& error) {
        message(err) << error.what() << "\nRun '" << WindowProgramName << " --help' for usage.\n";
        return WindowExitUsage;
    }
    if (options.help) {
        out << windowUsage();
        return WindowExitOk;
    }
    if (options.version) {
        out << WindowProgramName << ' ' << VELQUORA_VERSION << '\n';
        return WindowExitOk;
    }
    const bool offscreen = options.screenshotPath || options.frames;

    std::string storeProblem;
    std::unique_ptr<PreferenceStore> store = openStore(options, err, storeProblem);
    if (!storeProblem.empty()) {
        // A player is told in the window too, and plays on without saving; an off-screen run stops.
        message(err) << storeProblem << (offscreen ? "\n" : "; playing without saving\n");
        if (offscreen) return WindowExitUsage;
    }
    // The window's services outlive the engine that calls them.
    ServiceOverlay overlay;
    std::optional<SoundPlayer> sound;
    if (!offscreen) {
        sound.emplace();
        sound->setMuted(options.mute);
    }
    std::unique_ptr<Engine> engine;
    try {
        engine = createRunEngine(options.run, std::move(store),
                                 {.ads = &overlay, .phone = &overlay, .sound = sound ? &*sound : nullptr});
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return WindowExitUsage;
    }

    std::ofstream traceFile;
    if (options.tracePath) {
        traceFile.open(*options.tracePath, std::ios::out | std::ios::trunc);
        if (!traceFile) {
            message(err) << "cannot write the trace to " << quoteScenarioText(*options.tracePath) << ": "
                         << std::strerror(errno) << '\n';
            return WindowExitUsage;
        }
        engine->trace().setOutput(&traceFile);
    }
    std::ofstream recordFile;
    std::optional<SessionRecorder> recorder;
    if (options.recordPath) {
        recordFile.open(*options.recordPath, std::ios::out | std::ios::trunc);
        if (!recordFile) {
            message(err) << "cannot write the recording to " << quoteScenarioText(*options.recordPath) << ": "
                         << std::strerror(errno) << '\n';
            return WindowExitUsage;
        }
        recorder.emplace(recordFile, options.run);
    }
    if (!engine->catalog().find(options.run.scene))
        message(err) << "warning: no scene named " << quoteScenarioText(options.run.scene)
                     << " (scenes: " << sceneList(engine->catalog()) << "); the game starts with no scene loaded\n";

    // Off screen needs no display.
    if (offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine->launch(options.run.scene);
    try {
        GameWindow window(*engine, overlay,
                          {.width = options.width,
                           .height = options.height,
                           .offscreen = offscreen,
                           .sound = sound ? &*sound : nullptr,
                           .recorder = recorder ? &*recorder : nullptr});
        if (!storeProblem.empty())
            window.view().showError("The game " + storeProblem + ".\nThis session's progress will not be saved.");
        if (offscreen) {
            const int frames = options.frames.value_or(1);
            for (int i = 0; i < frames && !window.closed(); ++i) window.player().singleFrame();
            if (options.screenshotPath && !window.view().savePng(*options.screenshotPath)) {
                message(err) << "cannot write the screenshot to " << quoteScenarioText(*options.screenshotPath) << '\n';
                return WindowExitUsage;
            }
        } else {
            // The game steps at its own rate; the display shows the latest frame at its own.
            double last = realSeconds();
            while (!window.closed()) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) window.handleEvent(event);
                const double now = realSeconds();
                window.player().frame(now - last);
                last = now;
                window.present();
            }
        }
    } catch (const WindowError& error) {
        message(err) << error.what() << '\n';
        return WindowExitNoWindow;
    }
    SDL_Quit();
    return WindowExitOk;
}

}  // namespace velquora
