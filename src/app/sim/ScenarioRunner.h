#pragma once
// The headless runner: plays a scenario against a program run of the game. It knows nothing of
// the process around it (arguments, files, exit statuses); velquora-sim adds those.

#include "app/run/InputRecord.h"
#include "app/run/RunEngine.h"
#include "app/sim/Scenario.h"
#include "platform/Engine.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velquora {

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
    // What stops a run from outside its commands (a store that failed, a trace that cannot be
    // written, a frame budget): a message to stop with, or none to go on.
    using StopCheck = std::function<std::optional<std::string>()>;

    // `diagnostics` receives the lines that `print` writes.
    ScenarioRunner(Engine& engine, std::ostream& diagnostics);

    // Checks `stop` after every frame and every command; once it gives a message, the run stops
    // at the end of that frame, failing the command in progress with that message.
    void stopWhen(StopCheck stop) { stop_ = std::move(stop); }
    // How the commands run a frame: the engine's step by default; a window steps it its own way
    // and draws it.
    void stepFramesWith(std::function<void()> step) { step_ = std::move(step); }
    // Tells `record` (not owned; null for none) of every input the commands give the engine, in
    // order; the frames are the stepping's to record.
    void recordInputTo(InputRecord* record) { record_ = record; }
    // How `dismiss` closes the service card a shell shows over the game; headless it does
    // nothing.
    void dismissCardsWith(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }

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
    StopCheck stop_;
    std::function<void()> step_;
    InputRecord* record_ = nullptr;
    std::function<void()> dismiss_;
    std::optional<Vec2> stick_;  // re-applied before every frame while held
    // For each kind and arguments expected, the number of trace lines already passed over.
    std::map<std::pair<TraceKind, std::string>, std::size_t> traceSearchFrom_;
};

// The unqualified class name of a script ("GameManager").
std::string scriptClassName(const ScriptBase& script);

// Plays a run on `engine`, fresh from createRunEngine: loads options.scene, then runs the
// scenario's commands. A first scene that no scene has is a request like any other: the trace
// shows it and its error line, and the commands run with nothing loaded. `print` writes to
// `diagnostics`; `stop`, when given, is checked as ScenarioRunner::stopWhen checks it. Returns
// the first failure, or none when every command passed.
std::optional<ScenarioFailure> playScenario(Engine& engine, const RunOptions& options, const Scenario& scenario,
                                            std::ostream& diagnostics, ScenarioRunner::StopCheck stop = {});

}  // namespace velquora
