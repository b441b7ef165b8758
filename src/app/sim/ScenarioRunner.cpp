/*
 * Plays parsed commands against an engine, one after another, and turns the first unmet
 * expectation into a failure message. run hands each command to execute, which dispatches on the
 * type held in its variant; an empty result means that it passed. Commands that let time pass go
 * through runFrames, so the held stick, a replaced step and the stop check apply to them alike.
 * Two things carry over from command to command: the stick being held, and how far the trace has
 * been searched for each expected line. playScenario launches the first scene before any command
 * runs.
 */
#include "app/sim/ScenarioRunner.h"

#include "app/bots/PlayerView.h"
#include "cabin/JoystickEvent.h"
#include "levelplay/GameManager.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <typeinfo>

namespace velquora {

namespace {

// Three decimals; a value that rounds to zero is written 0.000, never -0.000.
std::string fixed(double value) {
    // Half of the last decimal: -0.0004 would otherwise be formatted as -0.000, while -0.0006
    // still comes out as -0.001.
    if (std::fabs(value) < 0.0005) value = 0;
    return fmt::format("{:.3f}", value);
}

std::string vector3(Vec3 v, const char* separator) {
    return fixed(v.x) + separator + fixed(v.y) + separator + fixed(v.z);
}

// For scales and tolerances in messages: at most six significant digits and no trailing zeros, so
// 1 reads "1" and 0.5 reads "0.5".
std::string number(double value) { return fmt::format("{:g}", value); }

std::vector<std::string> paths(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> described;
    for (const SceneObject* object : objects) described.push_back(object->path());
    return described;
}

// Why the player cannot press `object`.
std::string notClickableBecause(SceneObject& object) {
    // The last answer is reached by elimination, so this is meant for an object that pressable()
    // has already turned down. The order decides which reason is given when several hold: a hidden
    // object without a button is reported as "no button".
    const Button* button = object.component<Button>();
    if (!button) return "no button";
    if (!object.shown()) return "hidden";
    if (!object.visibleToPlayer()) return "under a disabled canvas";
    return "not interactable";
}

}  // namespace

// Demangles the type name and cuts off its scopes, so velquora::GameManager becomes GameManager.
// ExpectScript compares the result with the name written in the scenario.
std::string scriptClassName(const ScriptBase& script) {
    const char* mangled = typeid(script).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so std::free has to release it, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails, the mangled name stands in, so the caller still gets a name to print.
    const std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // The part after the last "::" outside template arguments.
    std::size_t start = 0;
    // Counts open angle brackets, so that a "::" inside template arguments does not move `start`.
    // For a::Box<b::C> the first "::" sets start to 3, the second is met at depth 1 and skipped,
    // and the result is Box<b::C>.
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full.compare(i, 2, "::") == 0) start = i + 2;
    }
    return full.substr(start);
}

// --- ScenarioRunner ---

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& diagnostics)
    : engine_(engine), diagnostics_(diagnostics) {}

// Returns at the first failure, so later commands do not run; the line number and the command's
// source text let the message point back into the file.
std::optional<ScenarioFailure> ScenarioRunner::run(const Scenario& scenario) {
    for (const ScenarioCommand& command : scenario.commands) {
        std::optional<std::string> failure = execute(command);
        // runFrames breaks off on a stop without saying so, and the message is fetched here. A
        // stop check must therefore go on giving its message once it has one. A failure of the
        // command itself takes precedence over it.
        if (!failure && stop_) failure = stop_();
        if (failure) return ScenarioFailure{command.line, command.source + ": " + *failure};
    }
    return std::nullopt;
}

void ScenarioRunner::runFrames(long frames) {
    // After a quit the program run is over: no frame runs.
    for (long i = 0; i < frames && !engine_.programEnded(); ++i) {
        // A held stick stays held across scene loads, as a finger on the screen would.
        if (stick_) engine_.holdJoystick(SteeringJoystick, *stick_);
        // A step set through stepFramesWith replaces the engine's step altogether, so it has to
        // advance the engine itself.
        if (step_)
            step_();
        else
            engine_.step();
        // Checked after the step, so the frame that brought the stop is complete and only the
        // frames still to come are dropped.
        if (stop_ && stop_()) return;
    }
}

// Looked up afresh for each command and never kept between commands, because frames and scene
// loads may create and destroy objects.
std::vector<SceneObject*> ScenarioRunner::matching(const std::string& name) const {
    return PlayerView(engine_).matching(name);
}

// Carries out one command, with one overload for each type in ScenarioAction; std::visit does not
// compile when a type has none. An empty Result means the command passed, a string is its failure
// message. It holds references to the runner and the command, so it must not outlive the call to
// execute.
struct ScenarioRunner::Visitor {
    using Result = std::optional<std::string>;

    Visitor(ScenarioRunner& owner, const ScenarioCommand& command)
        : runner(owner), engine(owner.engine_), record(owner.record_), source(command.source) {}

    ScenarioRunner& runner;
    Engine& engine;
    // Null when nothing is being recorded, so each use tests it first.
    InputRecord* record;
    // The command's text, recorded as it stands for `raise` and `goto`, which act on the game
    // directly instead of through an input.
    const std::string& source;

    // For a command that acts on the game: a failure naming the quit once it has ended the run.
    Result programEnded() const {
        if (!engine.programEnded()) return {};
        // The earliest quit line kept in the trace gives the frame; when the kept lines hold none,
        // the current frame stands in.
        long frame = engine.frame();
        for (const TraceLine& line : engine.trace().lines())
            if (line.kind == TraceKind::Quit) {
                frame = line.frame;
                break;
            }
        return "expected a running program, found it ended by the quit in frame " + std::to_string(frame);
    }

    // The one object `name` matches, or null with `failure` set.
    SceneObject* unique(const std::string& name, std::string& failure) const {
        // Hidden objects count as well, so a hidden namesake makes a name ambiguous. The message
        // then lists the paths to choose from.
        const std::vector<SceneObject*> objects = runner.matching(name);
        if (objects.size() == 1) return objects.front();
        if (objects.empty())
            failure = "expected one object matching " + quoteScenarioText(name) + ", found none";
        else
            failure = "expected one object matching " + quoteScenarioText(name) + ", found " +
                      std::to_string(objects.size()) + ": " + commaList(paths(objects)) + "; name one by its path";
        return nullptr;
    }

    Result operator()(const WaitSeconds& wait) const {
        // With frames of 1/60 s, 0.51 s makes 30.6 and thus runs 31 frames; a wait shorter than
        // half a frame runs none.
        const double frames = std::round(wait.seconds / engine.frameDuration());
        // Converting a double that does not fit into a long is undefined behaviour, so larger
        // counts are clamped. 9e18 lies just below the 64-bit limit of about 9.22e18; infinity
        // fails the comparison too and takes the clamp.
        runner.runFrames(frames < 9e18 ? static_cast<long>(frames) : std::numeric_limits<long>::max());
        return {};
    }

    Result operator()(const RunFrames& frames) const {
        // Like WaitSeconds, this passes after a quit: runFrames then runs no frame, and neither
        // handler asks programEnded.
        runner.runFrames(frames.frames);
        return {};
    }

    Result operator()(const ClickButton& click) const {
        if (Result ended = programEnded()) return ended;
        // Matches are split into those the player can press and those they cannot, with the
        // reason. Only the first group has to hold exactly one object, so hidden namesakes do no
        // harm here, unlike in unique.
        const std::vector<SceneObject*> objects = runner.matching(click.name);
        std::vector<SceneObject*> ready;
        std::vector<std::string> candidates;
        for (SceneObject* object : objects) {
            if (pressable(*object))
                ready.push_back(object);
            else
                candidates.push_back(object->path() + " (" + notClickableBecause(*object) + ")");
        }
        const std::string expected =
            "expected one shown, interactable button matching " + quoteScenarioText(click.name);
        if (ready.size() == 1) {
            // Copied before the click, since what the click sets off may move or destroy the
            // object.
            const std::string path = ready.front()->path();
            // Only a click that the engine reports as Clicked enters the record; any other result
            // still passes the command.
            if (engine.click(*ready.front()) == Engine::ClickResult::Clicked && record) record->click(path);
            return {};
        }
        if (ready.size() > 1)
            return expected + ", found " + std::to_string(ready.size()) + ": " + commaList(paths(ready)) +
                   "; name one by its path";
        if (!objects.empty()) return expected + ", found none; candidates: " + commaList(candidates);
        // The name matches nothing at all, so the message offers every pressable button, which
        // helps to spot a misspelt name.
        std::vector<std::string> buttons;
        engine.forEachObject([&](SceneObject& object) {
            if (pressable(object)) buttons.push_back(object.path());
        });
        return expected + ", found no object of that name; shown buttons: " +
               (buttons.empty() ? std::string("none") : commaList(buttons));
    }

    Result operator()(const SetKey& key) const {
        // No frame runs here, so the game meets the new state only in the frames of a later
        // command.
        engine.setKeyHeld(key.key, key.down);
        if (record) record->key(key.key, key.down);
        return {};
    }

    Result operator()(const TapKey& tap) const {
        engine.setKeyHeld(tap.key, true);
        if (record) record->key(tap.key, true);
        // The frame has to lie between press and release; without it the release would replace the
        // press before any frame had seen the key down. A key that was already held by an earlier
        // command also ends up released.
        runner.runFrames(1);
        engine.setKeyHeld(tap.key, false);
        if (record) record->key(tap.key, false);
        return {};
    }

    Result operator()(const HoldStick& stick) const {
        if (Result ended = programEnded()) return ended;
        if (stick.axes.x == 0 && stick.axes.y == 0) {
            // Forgetting the axes is what ends the hold: while stick_ is set, runFrames would
            // apply it again before the next frame. A release passes whether or not there is a
            // joystick.
            runner.stick_.reset();
            engine.releaseJoystick(SteeringJoystick);
            if (record) record->stick(stick.axes);
            return {};
        }
        // Holding at once shows whether the joystick exists. The axes are stored for runFrames
        // only after that succeeds, so a failed command leaves an earlier hold in place.
        if (!engine.holdJoystick(SteeringJoystick, stick.axes))
            return std::string("expected a joystick named ") + SteeringJoystick + ", found none";
        runner.stick_ = stick.axes;
        if (record) record->stick(stick.axes);
        return {};
    }

    Result operator()(const EarnReward&) const {
        if (Result ended = programEnded()) return ended;
        engine.reportRewardEarned();
        if (record) record->reward();
        return {};
    }

    // The card belongs to the shell, not to the game: closing it reaches no script and is no
    // failure after a quit.
    Result operator()(const DismissCard&) const {
        // With no handler set the command still passes and is still recorded.
        if (runner.dismiss_) runner.dismiss_();
        if (record) record->dismiss();
        return {};
    }

    Result operator()(const RaiseFlag& raise) const {
        if (Result ended = programEnded()) return ended;
        // The flag is written straight into the controller and no frame runs, so a scenario has to
        // run frames before it can expect the game to react.
        GameManager* controller = engine.findFirstScript<GameManager>();
        if (!controller) return "expected a level controller (GameManager) on a shown object, found none";
        (raise.flag == RaiseFlag::Flag::Win ? controller->win : controller->damage) = true;
        if (record) record->command(source);
        return {};
    }

    Result operator()(const GotoObject& place) const {
        if (Result ended = programEnded()) return ended;
        GameManager* controller = engine.findFirstScript<GameManager>();
        if (!controller) return "expected a level controller (GameManager) on a shown object, found none";
        const ObjectRef rig = controller->avatarRig();
        if (!rig) return "expected the level controller to hold an avatar rig (Character[0]), found none";
        std::vector<SceneObject*> shown;
        // Tests shown(), not visibleToPlayer(), so an object under a disabled canvas is still a
        // valid target.
        for (SceneObject* object : runner.matching(place.name))
            if (object->shown()) shown.push_back(object);
        const std::string expected = "expected one shown object matching " + quoteScenarioText(place.name);
        if (shown.empty()) {
            // None of the matches was shown, so whatever matches the name now is hidden and can be
            // listed as such.
            const std::vector<SceneObject*> hidden = runner.matching(place.name);
            return expected + ", found none" +
                   (hidden.empty() ? std::string() : "; hidden candidates: " + commaList(paths(hidden)));
        }
        if (shown.size() > 1)
            return expected + ", found " + std::to_string(shown.size()) + ": " + commaList(paths(shown)) +
                   "; name one by its path";
        // Takes over all three coordinates, height included; the target's rotation is not copied.
        rig.setPosition(shown.front()->position());
        if (record) record->command(source);
        return {};
    }

    // Shown and hidden as the player sees them: an object under a disabled canvas is hidden.
    Result operator()(const ExpectVisibility& expect) const {
        const std::vector<SceneObject*> objects = runner.matching(expect.name);
        std::vector<std::string> shown;
        for (SceneObject* object : objects)
            if (object->visibleToPlayer()) shown.push_back(object->path());
        // The three states count matches differently: shown needs exactly one, hidden needs at
        // least one and none of them visible, absent needs none. With two matches of which one is
        // visible, all three fail: shown as ambiguous, hidden naming the visible one, absent
        // listing both.
        switch (expect.state) {
            case ExpectVisibility::State::Shown: {
                std::string failure;
                SceneObject* object = unique(expect.name, failure);
                if (!object) return failure;
                // Told apart from the canvas case below, so that the message says whether to look
                // at the object itself or at a canvas above it.
                if (!object->shown()) return "expected " + object->path() + " shown, found it hidden";
                if (!object->visibleToPlayer())
                    return "expected " + object->path() + " shown, found it hidden under a disabled canvas";
                return {};
            }
            case ExpectVisibility::State::Hidden:
                // A missing object does not pass as hidden; otherwise a misspelt name would go
                // unnoticed.
                if (objects.empty())
                    return "expected " + quoteScenarioText(expect.name) + " hidden, found no object matching it";
                if (!shown.empty())
                    return "expected " + quoteScenarioText(expect.name) + " hidden, found shown: " + commaList(shown);
                return {};
            case ExpectVisibility::State::Absent:
                if (objects.empty()) return {};
                std::vector<std::string> found;
                for (SceneObject* object : objects)
                    found.push_back(object->path() + (object->visibleToPlayer() ? " (shown)" : " (hidden)"));
                return "expected no object matching " + quoteScenarioText(expect.name) + ", found " + commaList(found);
        }
        return {};
    }

    Result operator()(const ExpectText& expect) const {
        std::string failure;
        // The object need not be shown, so a text can be checked while its widget is still hidden.
        SceneObject* object = unique(expect.name, failure);
        if (!object) return failure;
        const Text* text = object->component<Text>();
        if (!text)
            return "expected " + object->path() + " to show " + quoteScenarioText(expect.text) +
                   ", found no text widget";
        if (text->content != expect.text)
            return "expected " + object->path() + " to show " + quoteScenarioText(expect.text) + ", found " +
                   quoteScenarioText(text->content);
        return {};
    }

    Result operator()(const ExpectPref& expect) const {
        // Presence is not part of the check: an absent key passes when getInt's answer for it
        // equals the expected value. The "(absent)" mark only explains a mismatch.
        const int value = engine.prefs().getInt(expect.key);
        if (value == expect.value) return {};
        const bool present = engine.prefs().hasKey(expect.key);
        return "expected " + expect.key + " = " + std::to_string(expect.value) + " in the store, found " +
               std::to_string(value) + (present ? "" : " (absent)");
    }

    Result operator()(const ExpectTrace& expect) const {
        const std::vector<TraceLine>& lines = engine.trace().lines();
        std::size_t& from = runner.traceSearchFrom_[{expect.kind, expect.args}];
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].kind == expect.kind && lines[i].joinedArgs() == expect.args) {
                from = i + 1;
                return {};
            }
        }
        const std::string kind(traceKindName(expect.kind));
        std::string failure = "expected a trace line " + kind;
        if (!expect.args.empty()) failure += " " + quoteScenarioText(expect.args);
        // `from` is one past the line matched last, so from - 1 is that line.
        if (from > 0) failure += " after the one matched before (frame " + std::to_string(lines[from - 1].frame) + ")";
        std::vector<std::string> since;
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].kind == expect.kind) since.push_back(quoteScenarioText(lines[i].joinedArgs()));
        if (since.empty()) return failure + ", found no " + kind + " line" + (from > 0 ? " since" : "");
        // The latest lines say most about where the run went.
        if (since.size() > 12) since.erase(since.begin(), since.end() - 12);
        return failure + ", found " + kind + " lines " + commaList(since);
    }

    Result operator()(const ExpectTimeScale& expect) const {
        // Leaves room for float rounding: against an expected 1, a scale of 1.0000005 passes and
        // 1.00001 fails.
        if (std::fabs(engine.timeScale() - expect.scale) <= 1e-6f) return {};
        return "expected time scale " + number(expect.scale) + ", found " + number(engine.timeScale());
    }

    Result operator()(const ExpectPosition& expect) const {
        std::string failure;
        SceneObject* object = unique(expect.name, failure);
        if (!object) return failure;
        const Vec3 at = object->position();
        // A little slack for the rounding of positions that are sums of frame steps.
        const float tolerance = expect.tolerance + 1e-6f;
        // Each axis is compared by itself, so the tolerance spans a box and not a sphere: with a
        // tolerance of 1, an offset of 0.9 on all three axes passes, although it is about 1.56
        // away.
        if (std::fabs(at.x - expect.position.x) <= tolerance && std::fabs(at.y - expect.position.y) <= tolerance &&
            std::fabs(at.z - expect.position.z) <= tolerance)
            return {};
        return "expected " + object->path() + " within " + number(expect.tolerance) + " of (" +
               vector3(expect.position, ", ") + "), found (" + vector3(at, ", ") + ")";
    }

    Result operator()(const ExpectFlag& expect) const {
        std::string failure;
        SceneObject* object = unique(expect.name, failure);
        if (!object) return failure;
        const std::string expected = "expected animator flag " + quoteScenarioText(expect.flag) + " on " +
                                     object->path() + (expect.value ? " true" : " false");
        const Animator* animator = object->component<Animator>();
        if (!animator) return expected + ", found no animator";
        const auto flag = animator->flags.find(expect.flag);
        // A flag the animator does not hold counts as false, so expecting false passes for it.
        const bool value = flag != animator->flags.end() && flag->second;
        if (value == expect.value) return {};
        return expected + ", found " + (value ? "true" : "false");
    }

    Result operator()(const ExpectScript& expect) const {
        std::string failure;
        SceneObject* object = unique(expect.name, failure);
        if (!object) return failure;
        const std::string expected =
            "expected " + expect.type + " on " + object->path() + (expect.enabled ? " enabled" : " disabled");
        std::vector<std::string> names;
        for (const auto& script : object->scripts()) {
            const std::string name = scriptClassName(*script);
            if (name != expect.type) {
                names.push_back(name);
                continue;
            }
            // The first script of that class decides; a second one of the same class on the object
            // is not looked at.
            if (script->enabled() == expect.enabled) return {};
            return expected + ", found it " + (script->enabled() ? "enabled" : "disabled");
        }
        return expected + ", found no such script" +
               (names.empty() ? std::string(" (it has none)") : "; its scripts: " + commaList(names));
    }

    Result operator()(const PrintObject& print) const {
        const std::vector<SceneObject*> objects = runner.matching(print.name);
        // A missing object is reported in the output and not as a failure, so `print` itself never
        // ends a run.
        if (objects.empty()) runner.diagnostics_ << print.name << ": no object matches\n";
        for (SceneObject* object : objects) {
            // A single match is labelled with the name as written; several are labelled with their
            // paths, which tell them apart.
            std::string line = objects.size() == 1 ? print.name : object->path();
            line += std::string(" shown=") + (object->shown() ? "true" : "false");
            line += " pos=" + vector3(object->position(), ",");
            const Euler euler = object->rotation().toEuler();
            line += " euler=" + vector3({euler.pitch, euler.heading, euler.roll}, ",");
            if (const Text* text = object->component<Text>()) line += " text=" + quoteScenarioText(text->content);
            if (const Animator* animator = object->component<Animator>()) {
                line += " flags=";
                bool first = true;
                for (const auto& [name, value] : animator->flags) {  // a std::map: sorted by name
                    // Gives, for instance, flags=jump:0,run:1.
                    line += (first ? "" : ",") + name + (value ? ":1" : ":0");
                    first = false;
                }
            }
            runner.diagnostics_ << line << '\n';
        }
        return {};
    }
};

// Makes no stop check after the command; run adds that. A direct caller whose command was cut
// short by a stop therefore gets no failure from here.
std::optional<std::string> ScenarioRunner::execute(const ScenarioCommand& command) {
    return std::visit(Visitor{*this, command}, command.action);
}

std::optional<ScenarioFailure> playScenario(Engine& engine, const RunOptions& options, const Scenario& scenario,
                                            std::ostream& diagnostics, ScenarioRunner::StopCheck stop) {
    // Has to come first, since a command may look up objects before any frame has run.
    engine.launch(options.scene);
    ScenarioRunner runner(engine, diagnostics);
    // An empty `stop` is fine, because run and runFrames test it before calling it.
    runner.stopWhen(std::move(stop));
    return runner.run(scenario);
}

}  // namespace velquora
