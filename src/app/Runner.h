#pragma once
// The headless runner: plays a scenario against a program run, and the command line of
// velquora-sim around it.

#include "app/Scenario.h"
#include "platform/Engine.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velquora {

// Exit statuses of velquora-sim.
enum ExitStatus : int {
    ExitPassed = 0,  // the scenario ran to its end with every expectation met
    ExitFailed = 1,  // an expectation failed, or a click, stick or raise found nothing to act on
    ExitUsage = 2,   // a usage error, an unparsable line, or a store or trace file that cannot be used
};

// The first command that failed: its line and what was expected and found.
struct ScenarioFailure {
    int line = 0;
    std::string message;  // "COMMAND: expected …, found …"
};

// Plays commands against an engine, between and across frames. Object names in commands match
// an object's name, or, when they hold a '/', the end of its path on a name boundary
// ("winGameImage/restart").
class ScenarioRunner {
public:
    static constexpr const char* MoveJoystick = "Move_Turn_Joystick";

    // `diagnostics` receives the lines that `print` writes.
    ScenarioRunner(Engine& engine, std::ostream& diagnostics);

    // Runs the commands in order; stops at the first failure.
    std::optional<ScenarioFailure> run(const Scenario& scenario);
    // Runs one command; the failure message when it fails.
    std::optional<std::string> execute(const ScenarioCommand& command);

private:
    struct Visitor;

    void runFrames(long frames);
    // Every live object that `name` matches, in creation order.
    std::vector<SceneObject*> matching(const std::string& name) const;

    Engine& engine_;
    std::ostream& diagnostics_;
    std::optional<Vec2> stick_;  // re-applied before every frame while held
    // For each kind and arguments expected, the number of trace lines already passed over.
    std::map<std::pair<TraceKind, std::string>, std::size_t> traceSearchFrom_;
};

// The unqualified class name of a script ("GameManager").
std::string scriptClassName(const ScriptBase& script);

// --- velquora-sim ---

struct SimOptions {
    std::string scene = "MainMenu";
    std::optional<std::string> prefsPath;
    std::vector<std::pair<std::string, int>> prefs;  // written in order before the first scene
    int fps = 60;
    int screenWidth = 1280;
    std::optional<std::string> tracePath;
    std::optional<std::string> scenarioPath;  // standard input when absent or "-"
    bool help = false;
    bool version = false;
};

// A command-line argument that cannot be used; the message names it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Throws UsageError.
SimOptions parseSimArguments(const std::vector<std::string>& args);

// The text of --help.
std::string simUsage();

// The whole program: the trace goes to `out` unless --trace names a file, messages to `err`,
// and the scenario comes from `in` when no file is named. Returns the exit status.
int runSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velquora
