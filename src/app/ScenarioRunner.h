#pragma once
// The headless runner: plays a scenario against a program run of the game. It knows nothing of
// the process around it (arguments, files, exit statuses); velquora-sim adds those.

#include "app/Scenario.h"
#include "levelplay/ProgressKeys.h"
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

// The input a run's commands give the engine, told to a recording of the run: what a player's
// hands give, and the runner's own commands that act on the game.
class InputRecord {
public:
    virtual ~InputRecord() = default;
    virtual void key(Key key, bool down) = 0;
    // The move joystick held at `axes`; (0, 0) is its release.
    virtual void stick(Vec2 axes) = 0;
    // A button pressed between frames, by its object's path.
    virtual void click(const std::string& path) = 0;
    virtual void reward() = 0;
    // A command of the runner's language that acts on the game with no player's input ("raise
    // win", "goto DishPoint"), as written.
    virtual void command(const std::string& line) = 0;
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
    std::optional<Vec2> stick_;  // re-applied before every frame while held
    // For each kind and arguments expected, the number of trace lines already passed over.
    std::map<std::pair<TraceKind, std::string>, std::size_t> traceSearchFrom_;
};

// The unqualified class name of a script ("GameManager").
std::string scriptClassName(const ScriptBase& script);

// How a program run is set up, apart from where its store and its trace live.
struct RunOptions {
    std::string scene = SceneNames::MainMenu;        // the first scene to load
    std::vector<std::pair<std::string, int>> prefs;  // stored in order before it loads
    int fps = 60;
    int screenWidth = 1280;
};

// The game's engine for a run with `options`, its first scene not loaded yet. Its store is
// `store` (a fresh in-memory one when null), seeded first with options.prefs: they are setup,
// not effects of the game, so they are not traced. The trace is kept in memory; to stream it
// as it is written, give it an output (engine->trace().setOutput) before playScenario.
// Throws PreferenceStoreError when a seed cannot be stored.
std::unique_ptr<Engine> createRunEngine(const RunOptions& options, std::unique_ptr<PreferenceStore> store = nullptr,
                                        PlatformServices services = {});

// Plays a run on `engine`, fresh from createRunEngine: loads options.scene, then runs the
// scenario's commands. A first scene that no scene has is a request like any other: the trace
// shows it and its error line, and the commands run with nothing loaded. `print` writes to
// `diagnostics`; `stop`, when given, is checked as ScenarioRunner::stopWhen checks it. Returns
// the first failure, or none when every command passed.
std::optional<ScenarioFailure> playScenario(Engine& engine, const RunOptions& options, const Scenario& scenario,
                                            std::ostream& diagnostics, ScenarioRunner::StopCheck stop = {});

}  // namespace velquora
