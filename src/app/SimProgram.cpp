#include "app/SimProgram.h"

#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "app/Usage.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Monkey.h"
#include "content/Catalog.h"
#include "platform/SqlitePreferenceStore.h"

#include <chrono>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

namespace velquora {

namespace {

// Starts a message of the program's own.
std::ostream& message(std::ostream& err) { return err << SimProgramName << ": "; }

// The scenario of the file at `path`, or of `in` when there is none or it is "-"; none, once the
// reason is reported, when the file cannot be read. Throws ScenarioSyntaxError.
std::optional<Scenario> readScenario(const std::optional<std::string>& path, std::istream& in, std::ostream& err) {
    if (!path || *path == "-") return parseScenario(in, "<stdin>");
    std::error_code ec;
    if (std::filesystem::is_directory(*path, ec)) {
        message(err) << "cannot read the scenario " << quoteScenarioText(*path) << ": it is a directory\n";
        return std::nullopt;
    }
    std::ifstream file(*path);
    if (!file) {
        message(err) << "cannot read the scenario " << quoteScenarioText(*path) << ": " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    return parseScenario(file, *path);
}

// The SQLite store at `path`, which reports a recovered file on `err`; none: a fresh in-memory
// one. Throws PreferenceStoreError.
std::unique_ptr<PreferenceStore> openStore(const std::optional<std::string>& path, std::ostream& err) {
    if (!path) return nullptr;
    SqlitePreferenceStore::Options storeOptions;
    storeOptions.onRecovered = [&err](const std::string& recovered) { message(err) << recovered << '\n'; };
    return std::make_unique<SqlitePreferenceStore>(*path, std::move(storeOptions));
}

// The store of the first program run, kept by the monkey for the runs after a quit.
class SharedStore final : public PreferenceStore {
public:
    explicit SharedStore(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) {}
    int getInt(const std::string& key) override { return store_->getInt(key); }
    void setInt(const std::string& key, int value) override { store_->setInt(key, value); }
    bool hasKey(const std::string& key) override { return store_->hasKey(key); }
    void deleteKey(const std::string& key) override { store_->deleteKey(key); }

private:
    std::shared_ptr<PreferenceStore> store_;
};

int autoplay(Engine& engine, const SimOptions& options, std::ostream& err) {
    const auto began = std::chrono::steady_clock::now();
    engine.launch(options.run.scene);
    const AutoplayResult result = Autoplay(engine, *options.autoplay, err).play();
    writeAutoplaySummary(err, result, engine.prefs(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    if (!result.failure) return ExitPassed;
    message(err) << "autoplay: " << *result.failure << '\n';
    return ExitFailed;
}

int monkey(const SimOptions& options, std::unique_ptr<PreferenceStore> store, std::ostream& traceOut,
           std::ostream& err) {
    std::shared_ptr<PreferenceStore> shared = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
    const StartProgramRun start = [&](bool first) {
        RunOptions run = options.run;
        if (!first) run.prefs.clear();  // the seeds were stored by the first run
        std::unique_ptr<Engine> engine = createRunEngine(run, std::make_unique<SharedStore>(shared));
        engine->trace().setOutput(&traceOut);
        engine->launch(run.scene);
        return engine;
    };
    const MonkeyResult result = playMonkey(start, *options.monkey, err);
    err << "monkey: seed " << options.monkey->seed << ", " << result.frames << " frames in " << result.programRuns
        << (result.programRuns == 1 ? " program run" : " program runs") << ", " << result.errors.size()
        << (result.errors.size() == 1 ? " error line" : " error lines") << '\n';
    for (const std::string& error : result.errors) message(err) << "monkey: error line in " << error << '\n';
    return result.errors.empty() ? ExitPassed : ExitFailed;
}

}  // namespace

int runSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    SimOptions options;
    try {
        options = parseSimArguments(args);
    } catch (const UsageError& error) {
        message(err) << error.what() << "\nRun '" << SimProgramName << " --help' for usage.\n";
        return ExitUsage;
    }
    if (options.help) {
        out << simUsage();
        return ExitPassed;
    }
    if (options.version) {
        out << simVersion();
        return ExitPassed;
    }

    const bool playsScenario = !options.autoplay && !options.monkey;
    std::optional<Scenario> scenario;
    if (playsScenario) {
        try {
            scenario = readScenario(options.scenarioPath, in, err);
        } catch (const ScenarioSyntaxError& error) {
            err << error.what() << '\n';
            return ExitUsage;
        }
        if (!scenario) return ExitUsage;
    }

    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
    try {
        store = openStore(options.prefsPath, err);
        if (!options.monkey) engine = createRunEngine(options.run, std::move(store));
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return ExitUsage;
    }

    std::ofstream traceFile;
    std::ostream* traceOut = &out;
    if (options.tracePath) {
        traceFile.open(*options.tracePath, std::ios::out | std::ios::trunc);
        if (!traceFile) {
            message(err) << "cannot write the trace to " << quoteScenarioText(*options.tracePath) << ": "
                         << std::strerror(errno) << '\n';
            return ExitUsage;
        }
        traceOut = &traceFile;
    }
    // An unknown first scene is a run like any other: the trace shows the request and its error.
    SceneCatalog catalog;
    registerScenes(catalog);
    if (!catalog.find(options.run.scene)) {
        message(err) << "warning: no scene named " << quoteScenarioText(options.run.scene)
                     << " (scenes: " << sceneList(catalog) << "); the run starts with no scene loaded\n";
    }
    int status = ExitPassed;
    std::optional<ScenarioFailure> failure;
    try {
        if (options.monkey) {
            status = monkey(options, std::move(store), *traceOut, err);
        } else {
            engine->trace().setOutput(traceOut);
            if (options.autoplay)
                status = autoplay(*engine, options, err);
            else
                failure = playScenario(*engine, options.run, *scenario, err);
        }
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return ExitUsage;
    }

    traceOut->flush();
    if (!*traceOut) {
        message(err) << "writing the trace"
                     << (options.tracePath ? " to " + quoteScenarioText(*options.tracePath)
                                           : std::string(" to standard output"))
                     << " failed\n";
        return ExitUsage;
    }
    if (status != ExitPassed) return status;
    if (failure) {
        err << scenario->file << ':' << failure->line << ": " << failure->message << '\n';
        return ExitFailed;
    }
    return ExitPassed;
}

}  // namespace velquora
