#include "app/SimProgram.h"

#include "app/CommandLine.h"
#include "app/FdStreamBuf.h"
#include "app/OutputFiles.h"
#include "app/ScenarioFile.h"
#include "app/ScenarioRunner.h"
#include "app/Usage.h"
#include "app/WatchedStore.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Monkey.h"
#include "platform/SqlitePreferenceStore.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace velquora {

namespace {

// Starts a message of the program's own.
std::ostream& message(std::ostream& err) { return err << SimProgramName << ": "; }

// Refuses a trace or store file that would overwrite another file of the run, the trace on
// standard output included when that is a file. Throws UsageError.
void requireSeparateFiles(const SimOptions& options) {
    RunFiles files;
    files.stores = options.prefsGiven;
    if (options.scenarioPath && *options.scenarioPath != "-") files.scenario = options.scenarioPath;
    if (options.tracePath)
        files.outputs.push_back({"--trace", *options.tracePath, "the trace"});
    else
        files.outputs.push_back({"standard output", {}, "the trace", STDOUT_FILENO});
    velquora::requireSeparateFiles(files);
}

// The SQLite store at `path`, which reports a recovered file on `err`, watched for failures;
// none: a fresh in-memory one. Throws PreferenceStoreError.
std::unique_ptr<PreferenceStore> openStore(const std::optional<std::string>& path, std::ostream& err,
                                           std::optional<std::string>& failure) {
    if (!path) return nullptr;
    SqlitePreferenceStore::Options storeOptions;
    storeOptions.onRecovered = [&err](const std::string& recovered) { message(err) << recovered << '\n'; };
    storeOptions.onUnusableValue = storeOptions.onRecovered;
    return std::make_unique<WatchedStore>(std::make_unique<SqlitePreferenceStore>(*path, std::move(storeOptions)),
                                          failure);
}

// Where the trace goes: the file --trace names, created or emptied, or `out`.
class TraceOutput {
public:
    // Throws OutputFileError.
    TraceOutput(const std::optional<std::string>& path, std::ostream& out) : stream_(&out) {
        if (!path) return;
        file_.emplace(*path, "the trace");
        // From here stream_ borrows from file_ and is good only as long as file_ is.
        stream_ = &file_->stream();
    }

    std::ostream& stream() { return *stream_; }

    // Flushes and closes the trace file (standard output is flushed only).
    void close() {
        if (file_)
            file_->close();
        else
            stream_->flush();
    }

    // Why writing failed, once it has.
    std::optional<std::string> failure() const {
        if (file_) return file_->failure();
        // The stream's state shows only writes that have been tried; an error on buffered text may
        // appear only after close() has flushed it.
        if (*stream_) return std::nullopt;
        std::string text = "writing the trace to standard output failed";
        // Only an FdStreamBuf keeps an error number. With another buffer, such as a string
        // stream's, the cast gives null and the message goes without a reason.
        const auto* fdBuffer = dynamic_cast<const FdStreamBuf*>(stream_->rdbuf());
        if (fdBuffer && fdBuffer->error() != 0) text += std::string(": ") + std::strerror(fdBuffer->error());
        return text;
    }

private:
    std::optional<OutputFile> file_;
    std::ostream* stream_;
};

// The store of the first program run, kept by the monkey for the runs after a quit.
class SharedStore final : public PreferenceStore {
public:
    explicit SharedStore(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) {}
    int getInt(const std::string& key) override { return store_->getInt(key); }
    void setInt(const std::string& key, int value) override { store_->setInt(key, value); }
    bool hasKey(const std::string& key) override { return store_->hasKey(key); }
    void deleteKey(const std::string& key) override { store_->deleteKey(key); }
    int addInt(const std::string& key, int delta) override { return store_->addInt(key, delta); }

private:
    std::shared_ptr<PreferenceStore> store_;
};

// What ends a run from outside the game: the store that failed, or the trace that could not be written.
using StopCheck = std::function<std::optional<std::string>()>;

int autoplay(Engine& engine, const SimOptions& options, std::ostream& err, const StopCheck& stop) {
    const auto began = std::chrono::steady_clock::now();
    engine.trace().keepLines(false);  // the bot reads the screen, never the trace
    engine.launch(options.run.scene);
    const AutoplayResult result = Autoplay(engine, *options.autoplay, err).play(stop);
    if (result.stopped) return ExitUsage;  // the run's end says why
    writeAutoplaySummary(err, result, engine.prefs(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    if (!result.failure) return ExitPassed;
    message(err) << "autoplay: " << *result.failure << '\n';
    return ExitFailed;
}

int monkey(const SimOptions& options, std::unique_ptr<PreferenceStore> store, std::ostream& traceOut,
           std::ostream& err, const StopCheck& stop) {
    std::shared_ptr<PreferenceStore> shared = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
    const StartProgramRun start = [&](bool first) {
        RunOptions run = options.run;
        if (!first) run.prefs.clear();  // the seeds were stored by the first run
        std::unique_ptr<Engine> engine = createRunEngine(run, std::make_unique<SharedStore>(shared));
        engine->trace().setOutput(&traceOut);
        engine->launch(run.scene);
        return engine;
    };
    const MonkeyResult result = playMonkey(start, *options.monkey, err, stop);
    err << "monkey: seed " << options.monkey->seed << ", " << result.frames << " frames in " << result.programRuns
        << (result.programRuns == 1 ? " program run" : " program runs") << ", " << result.errors.size()
        << (result.errors.size() == 1 ? " error line" : " error lines") << '\n';
    for (const std::string& error : result.errors) message(err) << "monkey: error line in " << error << '\n';
    return result.errors.empty() ? ExitPassed : ExitFailed;
}

}  // namespace

int runSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           bool inIsTerminal) {
    SimOptions options;
    try {
        options = parseSimArguments(args);
    } catch (const UsageError& error) {
        message(err) << error.what() << "\nRun '" << SimProgramName << " --help' for usage.\n";
        return ExitUsage;
    }
    if (options.help || options.version) {
        out << (options.help ? simUsage() : simVersion()) << std::flush;
        if (out) return ExitPassed;
        message(err) << "writing to standard output failed\n";
        return ExitUsage;
    }

    // The bots play without a scenario.
    const bool playsScenario = !options.autoplay && !options.monkey;
    Scenario scenario;
    if (playsScenario) {
        if ((!options.scenarioPath || *options.scenarioPath == "-") && inIsTerminal)
            message(err) << "reading the scenario from standard input; end it with Ctrl-D (see --help)\n";
        try {
            scenario = readScenario(options.scenarioPath, in);
        } catch (const ScenarioFileError& problem) {
            message(err) << problem.what() << '\n';
            return ExitUsage;
        } catch (const ScenarioSyntaxError& error) {
            err << error.what() << '\n';
            return ExitUsage;
        }
        try {
            options = withScenarioArgs(options, scenario.args);
        } catch (const UsageError& error) {
            err << scenario.file << ":1: " << error.what() << " (on the line \"# args: ...\")\n";
            return ExitUsage;
        }
    }
    const RunOptions& run = options.run;
    try {
        requireKnownScene(run.scene);
        requireSeparateFiles(options);
    } catch (const UsageError& error) {
        message(err) << error.what() << '\n';
        return ExitUsage;
    }

    std::optional<std::string> storeFailure;
    std::optional<TraceOutput> trace;  // outlives the engine, which may trace while it shuts down
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;  // the monkey makes its own, one per program run
    try {
        store = openStore(options.prefsPath, err, storeFailure);
        if (!options.monkey) engine = createRunEngine(run, std::move(store));
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return ExitUsage;
    }

    try {
        trace.emplace(options.tracePath, out);
    } catch (const OutputFileError& problem) {
        message(err) << problem.what() << '\n';
        return ExitUsage;
    }

    int status = ExitPassed;
    std::optional<ScenarioFailure> failure;
    const StopCheck stop = [&] { return storeFailure ? storeFailure : trace->failure(); };
    try {
        if (options.monkey) {
            status = monkey(options, std::move(store), trace->stream(), err, stop);
        } else {
            engine->trace().setOutput(&trace->stream());
            if (options.autoplay)
                status = autoplay(*engine, options, err, stop);
            else
                failure = playScenario(*engine, run, scenario, err, stop);
        }
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return ExitUsage;
    }

    const std::string stoppedAt =
        engine ? "; the run stopped at frame " + std::to_string(engine->frame()) +
                     (failure ? " (" + scenario.file + ':' + std::to_string(failure->line) + ")" : std::string())
               : std::string();
    engine.reset();  // it may trace while it shuts down
    trace->close();
    if (storeFailure) {
        message(err) << *storeFailure << stoppedAt << '\n';
        return ExitUsage;
    }
    if (const std::optional<std::string> traceFailure = trace->failure()) {
        message(err) << *traceFailure << stoppedAt << '\n';
        return ExitUsage;
    }
    if (status != ExitPassed) return status;
    if (failure) {
        err << scenario.file << ':' << failure->line << ": " << failure->message << '\n';
        return ExitFailed;
    }
    return ExitPassed;
}

}  // namespace velquora
