#include "app/SimProgram.h"

#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "app/Usage.h"
#include "platform/SqlitePreferenceStore.h"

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

    std::optional<Scenario> scenario;
    try {
        scenario = readScenario(options.scenarioPath, in, err);
    } catch (const ScenarioSyntaxError& error) {
        err << error.what() << '\n';
        return ExitUsage;
    }
    if (!scenario) return ExitUsage;

    std::unique_ptr<Engine> engine;
    try {
        engine = createRunEngine(options.run, openStore(options.prefsPath, err));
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
    engine->trace().setOutput(traceOut);

    // An unknown first scene is a run like any other: the trace shows the request and its error.
    if (!engine->catalog().find(options.run.scene)) {
        message(err) << "warning: no scene named " << quoteScenarioText(options.run.scene)
                     << " (scenes: " << sceneList(engine->catalog()) << "); the run starts with no scene loaded\n";
    }
    const std::optional<ScenarioFailure> failure = playScenario(*engine, options.run, *scenario, err);

    traceOut->flush();
    if (!*traceOut) {
        message(err) << "writing the trace"
                     << (options.tracePath ? " to " + quoteScenarioText(*options.tracePath)
                                           : std::string(" to standard output"))
                     << " failed\n";
        return ExitUsage;
    }
    if (failure) {
        err << scenario->file << ':' << failure->line << ": " << failure->message << '\n';
        return ExitFailed;
    }
    return ExitPassed;
}

}  // namespace velquora
