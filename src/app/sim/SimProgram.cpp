/*
 * Takes a headless run from its arguments to an exit status. runSim settles the options, including
 * those the scenario itself gives, then opens the store, the engine and the trace in that order,
 * and hands over to a bot or the scenario player. Store and trace failures are gathered in
 * StopReasons, which is passed to whichever of them plays, and they outrank the run's own verdict.
 * The engine is destroyed and the trace closed before the final status is chosen, since both steps
 * can still write and so fail.
 */
#include "app/sim/SimProgram.h"

#include "app/bots/Autoplay.h"
#include "app/bots/Monkey.h"
#include "app/run/FdStreamBuf.h"
#include "app/run/OutputFiles.h"
#include "app/run/RunEngine.h"
#include "app/run/StopReasons.h"
#include "app/sim/CommandLine.h"
#include "app/sim/ScenarioFile.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/Usage.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/WatchedPreferenceStore.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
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
    // "-" means standard input, which is no path to compare with the others.
    if (options.scenarioPath && *options.scenarioPath != "-") files.scenario = options.scenarioPath;
    // Standard output has no known path, so it is entered by its descriptor instead.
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
    // `failure` is filled while the store is in use, so the caller's variable has to outlive the
    // store.
    return noteFirstFailure(std::make_unique<SqlitePreferenceStore>(*path, std::move(storeOptions)), failure);
}

// Where the trace goes: the file --trace names, created or emptied, or `out`.
class TraceOutput {
public:
    // Throws OutputFileError.
    TraceOutput(const std::optional<std::string>& path, std::ostream& out) : stream_(&out) {
        if (!path) return;
        file_.emplace(*path, "the trace");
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
        // Without a file, the stream's own state is the only sign of a failure. The reason can be
        // added only when the stream writes through an FdStreamBuf.
        if (*stream_) return std::nullopt;
        std::string text = "writing the trace to standard output failed";
        const auto* fdBuffer = dynamic_cast<const FdStreamBuf*>(stream_->rdbuf());
        if (fdBuffer && fdBuffer->error() != 0) text += std::string(": ") + std::strerror(fdBuffer->error());
        return text;
    }

private:
    std::optional<OutputFile> file_;
    // Points at `out` or into file_, so a copied or moved TraceOutput would go on pointing into
    // the old one. runSim builds it in place with emplace.
    std::ostream* stream_;
};

int autoplay(Engine& engine, const SimOptions& options, std::ostream& err, const StopReasons& stop) {
    const auto began = std::chrono::steady_clock::now();
    engine.trace().keepLines(false);  // the bot reads the screen, never the trace
    engine.launch(options.run.scene);
    const AutoplayResult result = Autoplay(engine, *options.autoplay, err).play(stop);
    // No summary is written for a stopped run. runSim finds the store or trace failure and prints
    // it before it looks at this status.
    if (result.stopped) return ExitUsage;  // the run's end says why
    writeAutoplaySummary(err, result, engine.prefs(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    if (!result.failure) return ExitPassed;
    message(err) << "autoplay: " << *result.failure << '\n';
    return ExitFailed;
}

int monkey(const SimOptions& options, std::unique_ptr<PreferenceStore> store, std::ostream& traceOut,
           std::ostream& err, const StopReasons& stop) {
    // One store serves all program runs, so what the game saves in one run is there in the next.
    std::shared_ptr<PreferenceStore> shared = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
    const StartProgramRun start = [&](bool first) {
        // A copy, so that clearing the seeds leaves the options as they were. Seeding again would
        // overwrite what the game has stored since the first run.
        RunOptions run = options.run;
        if (!first) run.prefs.clear();  // the seeds were stored by the first run
        // Each run's engine owns a store over the one the first run used.
        std::unique_ptr<Engine> engine =
            createRunEngine(run, std::make_unique<WatchedPreferenceStore>(shared, WatchedPreferenceStore::Actions{}));
        engine->trace().setOutput(&traceOut);
        engine->launch(run.scene);
        return engine;
    };
    const MonkeyResult result = playMonkey(start, *options.monkey, err, stop);
    err << "monkey: seed " << options.monkey->seed << ", " << result.frames << " frames in " << result.programRuns
        << (result.programRuns == 1 ? " program run" : " program runs") << ", " << result.errors.size()
        << (result.errors.size() == 1 ? " error line" : " error lines") << '\n';
    for (const std::string& error : result.errors) message(err) << "monkey: error line in " << error << '\n';
    // Only error lines decide. A monkey run cut short by a stop can give ExitPassed here; runSim
    // checks the store and the trace before it uses the status.
    return result.errors.empty() ? ExitPassed : ExitFailed;
}

}  // namespace

int runSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           bool inIsTerminal) {
    SimOptions options;
    // A status here means that the program is done before any run begins, and it becomes the exit
    // status as it is.
    if (const std::optional<int> status =
            beginProgram(options, [&] { return parseSimArguments(args); }, SimProgramName, simUsage, out, err))
        return *status;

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
            // Printed without the program's name, because the text already begins with the file
            // and line.
            err << error.what() << '\n';
            return ExitUsage;
        }
        try {
            // Replaces the options with the ones merged from the scenario's first line, so
            // whatever depends on them has to come after this.
            options = withScenarioArgs(options, scenario.args);
        } catch (const UsageError& error) {
            err << scenario.file << ":1: " << error.what() << " (on the line \"# args: ...\")\n";
            return ExitUsage;
        }
    }
    const RunOptions& run = options.run;
    try {
        // Checked after the merge, since the scenario's own arguments count too, and before
        // anything is opened, so a refused run leaves the trace file untouched.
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
        // For the monkey, `engine` stays null and the store waits in `store` until it is handed
        // over below.
        if (!options.monkey) engine = createRunEngine(run, std::move(store));
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return ExitUsage;
    }

    try {
        // Comes after the store and the engine, because it empties an existing trace file; when
        // either of them fails, the earlier trace survives.
        trace.emplace(options.tracePath, out);
    } catch (const OutputFileError& problem) {
        message(err) << problem.what() << '\n';
        return ExitUsage;
    }

    StopReasons stopReasons;
    // Both checks capture by reference, so they see a failure noted at any later time, even when
    // StopReasons is copied.
    stopReasons.add([&] { return storeFailure; });
    stopReasons.add([&] { return trace->failure(); });
    int status = ExitPassed;
    std::optional<ScenarioFailure> failure;
    try {
        if (options.monkey) {
            status = monkey(options, std::move(store), trace->stream(), err, stopReasons);
        } else {
            engine->trace().setOutput(&trace->stream());
            if (options.autoplay)
                status = autoplay(*engine, options, err, stopReasons);
            else
                failure = playScenario(*engine, run, scenario, err, stopReasons);
        }
    } catch (const PreferenceStoreError& error) {
        message(err) << error.what() << '\n';
        return ExitUsage;
    }

    // Put together while the engine still exists, since the frame is read from it. It stays empty
    // for the monkey, whose engines are gone by now.
    const std::string stoppedAt =
        engine ? "; the run stopped at frame " + std::to_string(engine->frame()) +
                     (failure ? " (" + scenario.file + ':' + std::to_string(failure->line) + ")" : std::string())
               : std::string();
    engine.reset();  // it may trace while it shuts down
    // Closing flushes what is still buffered, and a full disk may show only then, so the trace's
    // failure is asked for afterwards.
    trace->close();
    // Comes before the scenario's failure: a stop also fails the command in progress with the same
    // text, and returning here keeps it from being printed twice.
    if (storeFailure) {
        message(err) << *storeFailure << stoppedAt << '\n';
        return ExitUsage;
    }
    if (const std::optional<std::string> traceFailure = trace->failure()) {
        message(err) << *traceFailure << stoppedAt << '\n';
        return ExitUsage;
    }
    // Only the bots change `status` and only a scenario sets `failure`, so at most one of these
    // two checks applies.
    if (status != ExitPassed) return status;
    if (failure) {
        err << scenario.file << ':' << failure->line << ": " << failure->message << '\n';
        return ExitFailed;
    }
    return ExitPassed;
}

}  // namespace velquora
