/*
 * Plays a parsed scenario against the engine and wraps that in a command-line program. runSim
 * reads the arguments and the scenario, opens the store and the trace, builds and launches the
 * engine, then hands the commands to ScenarioRunner. Each command goes through std::visit to a
 * Visitor overload, which acts on the engine or compares its state and returns either nothing or a
 * failure text; the first failure ends the run. What must last from one command to the next, the
 * held stick and the trace search positions, lives in the runner.
 */
#include "app/Runner.h"

#include "content/Catalog.h"
#include "levelplay/GameManager.h"
#include "platform/SqlitePreferenceStore.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <typeinfo>

#ifndef VELQUORA_VERSION
// A build may define the version itself; without that, --version prints "unknown".
#define VELQUORA_VERSION "unknown"
#endif

namespace velquora {

namespace {

// Three decimals; a value that rounds to zero is written 0.000, never -0.000.
std::string fixed(double value) {
    // The limit is half a unit of the third decimal: -0.0004 becomes 0.000, while -0.0006 still
    // prints as -0.001.
    if (std::fabs(value) < 0.0005) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string vector3(Vec3 v, const char* separator) {
    return fixed(v.x) + separator + fixed(v.y) + separator + fixed(v.z);
}

// For scales and tolerances in messages: %g keeps six significant digits and drops trailing zeros,
// so 0.5 reads "0.5" and 1 reads "1".
std::string number(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Keeps messages short: fifteen items with the default limit give the first twelve, then ", and 3
// more". An empty list gives an empty string, so callers that need a word such as "none" supply it
// themselves.
std::string join(const std::vector<std::string>& items, std::size_t limit = 12) {
    std::string joined;
    for (std::size_t i = 0; i < items.size() && i < limit; ++i) {
        if (i > 0) joined += ", ";
        joined += items[i];
    }
    if (items.size() > limit) joined += ", and " + std::to_string(items.size() - limit) + " more";
    return joined;
}

std::vector<std::string> paths(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> described;
    for (const SceneObject* object : objects) described.push_back(object->path());
    return described;
}

// A name without '/' must equal the object's own name. One with '/' must be the end of the path
// and start at a segment boundary: "winGameImage/restart" matches "UI/winGameImage/restart", but
// not "UI/bigwinGameImage/restart", where the character before the match is 'g' and not '/'.
bool nameMatches(const SceneObject& object, const std::string& name) {
    if (name.find('/') == std::string::npos) return object.name() == name;
    const std::string path = object.path();
    if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0) return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

// The one test of what a click may press, used both to choose the target and to list the
// alternatives in a failure message, so that the list names only buttons a click would accept.
bool clickable(SceneObject& object) {
    const Button* button = object.component<Button>();
    return button && object.shown() && button->enabled && button->interactable;
}

}  // namespace

// Gives the class name a scenario writes in "expect enabled" and "expect disabled": the demangled
// type name without its enclosing namespaces. __cxa_demangle returns memory from malloc, hence
// std::free as the deleter.
std::string scriptClassName(const ScriptBase& script) {
    const char* mangled = typeid(script).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails, the mangled name goes through the same steps, so the caller still
    // gets some text to compare and print.
    const std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // The part after the last "::" outside template arguments.
    std::size_t start = 0;
    // Counts open template brackets, so that a "::" inside them is passed over. For
    // "velquora::Foo<velquora::Bar>" start moves to 10 at the first "::", the second is met at
    // depth 1, and the result is "Foo<velquora::Bar>".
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

// The commands after a failed one are not run, since they would act on a state the scenario did
// not expect. The failure carries the command's line and puts its source text before the reason; a
// scenario without commands passes.
std::optional<ScenarioFailure> ScenarioRunner::run(const Scenario& scenario) {
    for (const ScenarioCommand& command : scenario.commands)
        if (std::optional<std::string> failure = execute(command))
            return ScenarioFailure{command.line, command.source + ": " + *failure};
    return std::nullopt;
}

// The commands that let time pass (wait, frames, tap) come through here, so the stick is renewed
// before each step whichever of them runs. The result of holdJoystick is ignored: a scene without
// the joystick is no failure while frames run. A count of zero or less runs nothing.
void ScenarioRunner::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        // A held stick stays held across scene loads, as a finger on the screen would.
        if (stick_) engine_.holdJoystick(MoveJoystick, *stick_);
        engine_.step();
    }
}

// Does not filter by visibility: callers that care ask shown() themselves, and several of them
// name hidden matches in their messages.
std::vector<SceneObject*> ScenarioRunner::matching(const std::string& name) const {
    std::vector<SceneObject*> found;
    engine_.forEachObject([&](SceneObject& object) {
        if (nameMatches(object, name)) found.push_back(&object);
    });
    return found;
}

// One overload for each kind of action. std::visit needs a call for every alternative of the
// variant, so a new action does not compile until it has an overload here. An empty Result means
// success; a text says what was expected and what was found.
struct ScenarioRunner::Visitor {
    using Result = std::optional<std::string>;

    explicit Visitor(ScenarioRunner& owner) : runner(owner), engine(owner.engine_) {}

    // A Visitor lasts for one command only, as execute makes a new one each time. State that a
    // later command needs belongs in the runner, not in a member here.
    ScenarioRunner& runner;
    Engine& engine;

    // The one object `name` matches, or null with `failure` set.
    SceneObject* unique(const std::string& name, std::string& failure) const {
        const std::vector<SceneObject*> objects = runner.matching(name);
        if (objects.size() == 1) return objects.front();
        // failure is written only when null is returned. With several matches it lists their
        // paths, because a name holding a '/' is compared with paths and can so pick out one of
        // them.
        if (objects.empty())
            failure = "expected one object matching " + quoteScenarioText(name) + ", found none";
        else
            failure = "expected one object matching " + quoteScenarioText(name) + ", found " +
                      std::to_string(objects.size()) + ": " + join(paths(objects)) + "; name one by its path";
        return nullptr;
    }

    Result operator()(const WaitSeconds& wait) const {
        // Rounded to the nearest whole frame: with a frame duration of 1/60 s, a wait of 0.01 s is
        // 0.6 frames and runs one, while 0.005 s is 0.3 frames and runs none.
        const double frames = std::round(wait.seconds / engine.frameDuration());
        // Converting a double that does not fit into long is undefined. With a 64-bit long the
        // largest value is about 9.22e18, so anything from 9e18 up is replaced by the maximum
        // before the cast.
        runner.runFrames(frames < 9e18 ? static_cast<long>(frames) : std::numeric_limits<long>::max());
        return {};
    }

    Result operator()(const RunFrames& frames) const {
        runner.runFrames(frames.frames);
        return {};
    }

    // Sorts the matches into those that can be pressed and those that cannot, with a reason for
    // each. Only the first group has to hold exactly one object, so a hidden button of the same
    // name does not make a click ambiguous.
    Result operator()(const ClickButton& click) const {
        const std::vector<SceneObject*> objects = runner.matching(click.name);
        std::vector<SceneObject*> ready;
        std::vector<std::string> candidates;
        for (SceneObject* object : objects) {
            // Only the first reason that applies is given: no button, then hidden, then not
            // interactable. The last one also covers a button component that is not enabled.
            const Button* button = object->component<Button>();
            if (clickable(*object))
                ready.push_back(object);
            else if (!button)
                candidates.push_back(object->path() + " (no button)");
            else if (!object->shown())
                candidates.push_back(object->path() + " (hidden)");
            else
                candidates.push_back(object->path() + " (not interactable)");
        }
        const std::string expected =
            "expected one shown, interactable button matching " + quoteScenarioText(click.name);
        if (ready.size() == 1) {
            engine.click(*ready.front());
            return {};
        }
        if (ready.size() > 1)
            return expected + ", found " + std::to_string(ready.size()) + ": " + join(paths(ready)) +
                   "; name one by its path";
        // Something has the name but cannot be pressed, so the message explains each match instead
        // of listing other buttons.
        if (!objects.empty()) return expected + ", found none; candidates: " + join(candidates);
        // Nothing has the name at all, as after a typing slip: the message offers the buttons that
        // could be pressed at this moment, up to the limit of join.
        std::vector<std::string> buttons;
        engine.forEachObject([&](SceneObject& object) {
            if (clickable(object)) buttons.push_back(object.path());
        });
        return expected + ", found no object of that name; shown buttons: " +
               (buttons.empty() ? std::string("none") : join(buttons));
    }

    // Runs no frame itself; the key keeps this state until a later key or tap command changes it.
    Result operator()(const SetKey& key) const {
        engine.setKeyHeld(key.key, key.down);
        return {};
    }

    // The key is down for exactly one step. It is released afterwards even if an earlier "key
    // down" was holding it, so a tap ends such a hold.
    Result operator()(const TapKey& tap) const {
        engine.setKeyHeld(tap.key, true);
        runner.runFrames(1);
        engine.setKeyHeld(tap.key, false);
        return {};
    }

    Result operator()(const HoldStick& stick) const {
        if (stick.axes.x == 0 && stick.axes.y == 0) {
            // The stored stick has to go as well as the engine's hold, or runFrames would take
            // hold of the joystick again before the next step.
            runner.stick_.reset();
            engine.releaseJoystick(MoveJoystick);
            return {};
        }
        // Tried at once, so that a scene without the joystick fails this command and not some
        // later one. The axes are stored only after it succeeds; from then on runFrames repeats
        // the hold.
        if (!engine.holdJoystick(MoveJoystick, stick.axes))
            return std::string("expected a joystick named ") + MoveJoystick + ", found none";
        runner.stick_ = stick.axes;
        return {};
    }

    Result operator()(const EarnReward&) const {
        engine.reportRewardEarned();
        return {};
    }

    // Sets the field on the first GameManager the engine finds and runs no frame, so a scenario
    // needs a later wait, frames or tap for the game to step with the flag set.
    Result operator()(const RaiseFlag& raise) const {
        GameManager* controller = engine.findFirstScript<GameManager>();
        if (!controller) return "expected a level controller (GameManager) on a shown object, found none";
        (raise.flag == RaiseFlag::Flag::Win ? controller->win : controller->damage) = true;
        return {};
    }

    // The three states treat a missing object differently. Shown and hidden both fail when nothing
    // matches, so that a misspelt name is not taken for a hidden object; only absent passes.
    Result operator()(const ExpectVisibility& expect) const {
        const std::vector<SceneObject*> objects = runner.matching(expect.name);
        std::vector<std::string> shown;
        for (SceneObject* object : objects)
            if (object->shown()) shown.push_back(object->path());
        switch (expect.state) {
            case ExpectVisibility::State::Shown: {
                // unique counts hidden matches too: one shown and one hidden object of the same
                // name fail here, although a click on that name could succeed.
                std::string failure;
                SceneObject* object = unique(expect.name, failure);
                if (!object) return failure;
                if (!object->shown()) return "expected " + object->path() + " shown, found it hidden";
                return {};
            }
            case ExpectVisibility::State::Hidden:
                if (objects.empty())
                    return "expected " + quoteScenarioText(expect.name) + " hidden, found no object matching it";
                if (!shown.empty())
                    return "expected " + quoteScenarioText(expect.name) + " hidden, found shown: " + join(shown);
                return {};
            case ExpectVisibility::State::Absent:
                // A hidden match is still a match and fails this state; the message marks each one
                // as shown or hidden, so the reader can tell whether "expect hidden" was meant.
                if (objects.empty()) return {};
                std::vector<std::string> found;
                for (SceneObject* object : objects)
                    found.push_back(object->path() + (object->shown() ? " (shown)" : " (hidden)"));
                return "expected no object matching " + quoteScenarioText(expect.name) + ", found " + join(found);
        }
        return {};
    }

    Result operator()(const ExpectText& expect) const {
        std::string failure;
        SceneObject* object = unique(expect.name, failure);
        if (!object) return failure;
        // Reads the widget whether or not the object is shown. The texts must be equal in full,
        // with no trimming of spaces or line ends; a scenario that also cares about visibility
        // needs a separate "expect shown".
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
        const int value = engine.prefs().getInt(expect.key);
        if (value == expect.value) return {};
        // Asked only for the message. The verdict rests on what getInt returns, so an absent key
        // passes when that value is the expected one.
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
        std::string failure = "expected a trace line " + kind + " " + quoteScenarioText(expect.args);
        // from is unchanged when nothing matched, so a value above 0 means that line from - 1
        // satisfied the previous expectation; its frame tells the reader where this search began.
        if (from > 0) failure += " after the one matched before (frame " + std::to_string(lines[from - 1].frame) + ")";
        std::vector<std::string> since;
        // Lines of the same kind with other arguments show what happened instead of the expected
        // effect.
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].kind == expect.kind) since.push_back(quoteScenarioText(lines[i].joinedArgs()));
        if (since.empty()) return failure + ", found no " + kind + " line" + (from > 0 ? " since" : "");
        // The latest lines say most about where the run went.
        if (since.size() > 12) since.erase(since.begin(), since.end() - 12);
        // At most twelve lines are left, which is the default limit of join, so it adds no count
        // of further ones.
        return failure + ", found " + kind + " lines " + join(since);
    }

    Result operator()(const ExpectTimeScale& expect) const {
        // Compared with a slack of one millionth and not for equality, so that a scale reached by
        // float arithmetic still matches the decimal written in the scenario.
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
        // Each axis is checked on its own, so the tolerance describes a box and not a sphere: with
        // a tolerance of 1, an offset of 0.9 on all three axes passes though the distance is about
        // 1.56. A NaN coordinate fails every comparison and so fails the command.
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
        const char* wanted = expect.value ? "true" : "false";
        const Animator* animator = object->component<Animator>();
        // A missing animator fails even when false is expected, unlike a missing flag on an
        // animator that is there.
        if (!animator)
            return "expected animator flag " + quoteScenarioText(expect.flag) + " on " + object->path() + " " + wanted +
                   ", found no animator";
        const auto flag = animator->flags.find(expect.flag);
        // A flag that was never set counts as false, so expecting false passes for it. find is
        // used because the animator is const and must not gain an entry by being asked.
        const bool value = flag != animator->flags.end() && flag->second;
        if (value == expect.value) return {};
        return "expected animator flag " + quoteScenarioText(expect.flag) + " on " + object->path() + " " + wanted +
               ", found " + (value ? "true" : "false");
    }

    Result operator()(const ExpectScript& expect) const {
        std::string failure;
        SceneObject* object = unique(expect.name, failure);
        if (!object) return failure;
        const char* wanted = expect.enabled ? "enabled" : "disabled";
        std::vector<std::string> names;
        for (const auto& script : object->scripts()) {
            const std::string name = scriptClassName(*script);
            // Compared without namespaces, as scriptClassName returns it. The names passed over
            // are kept for the message, in case the type was misspelt. The first script of the
            // right type decides; a second one of that type on the same object is not looked at.
            if (name != expect.type) {
                names.push_back(name);
                continue;
            }
            if (script->enabled() == expect.enabled) return {};
            return "expected " + expect.type + " on " + object->path() + " " + wanted + ", found it " +
                   (script->enabled() ? "enabled" : "disabled");
        }
        return "expected " + expect.type + " on " + object->path() + " " + wanted + ", found no such script" +
               (names.empty() ? std::string(" (it has none)") : "; its scripts: " + join(names));
    }

    // A testing aid that cannot fail a scenario: even a name without a match only leaves a note.
    // It writes to the diagnostics stream, so the trace stays free of it.
    Result operator()(const PrintObject& print) const {
        const std::vector<SceneObject*> objects = runner.matching(print.name);
        if (objects.empty()) runner.diagnostics_ << print.name << ": no object matches\n";
        for (SceneObject* object : objects) {
            // A single match is labelled as the scenario named it; several are labelled by path,
            // since their names alone would not tell them apart.
            std::string line = objects.size() == 1 ? print.name : object->path();
            line += std::string(" shown=") + (object->shown() ? "true" : "false");
            line += " pos=" + vector3(object->position(), ",");
            // Put into a Vec3 only to share its format: pitch, heading and roll stand in the
            // places of x, y and z.
            const Euler euler = object->rotation().toEuler();
            line += " euler=" + vector3({euler.pitch, euler.heading, euler.roll}, ",");
            if (const Text* text = object->component<Text>()) line += " text=" + quoteScenarioText(text->content);
            if (const Animator* animator = object->component<Animator>()) {
                line += " flags=";
                bool first = true;
                for (const auto& [name, value] : animator->flags) {  // a std::map: sorted by name
                    line += (first ? "" : ",") + name + (value ? ":1" : ":0");
                    first = false;
                }
            }
            runner.diagnostics_ << line << '\n';
        }
        return {};
    }
};

std::optional<std::string> ScenarioRunner::execute(const ScenarioCommand& command) {
    return std::visit(Visitor{*this}, command.action);
}

// --- velquora-sim ---

namespace {

constexpr const char* Program = "velquora-sim";

// The value of `option`: the word after it, or what follows '=' in "--option=value".
std::string optionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& option,
                        const std::optional<std::string>& given, const char* usage) {
    // An inline value counts even when it is empty, and the next word is then left alone; it is up
    // to the caller to refuse an empty value.
    if (given) return *given;
    if (i + 1 >= args.size()) throw UsageError("option " + option + " needs a value (" + usage + ")");
    // Moves the caller's index on, so that its loop does not read the value as an argument of its
    // own. The word is taken whatever it looks like, even when it starts with '-', which lets a
    // value be negative or resemble an option.
    return args[++i];
}

int wholeNumber(const std::string& option, const std::string& text, int min, int max, const char* meaning) {
    int value = 0;
    // from_chars accepts neither leading spaces nor a '+', and stops at the first character that
    // does not fit. "60x" ends before the x and is refused by the end check; an empty text or one
    // beyond the range of int sets error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw UsageError(option + " " + quoteScenarioText(text) + ": expected " + meaning + ", a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max));
    return value;
}

// Raises the limit of join from 12 to 100, so that a longer catalog is still listed by name in the
// help and in the warning about an unknown scene.
std::string sceneList(const SceneCatalog& catalog) { return join(catalog.names(), 100); }

}  // namespace

// Reads the words once from left to right, and the first bad one throws. --help does not end the
// reading, so a bad option after it is still an error. A repeated option replaces its earlier
// value, except --pref, which collects them.
SimOptions parseSimArguments(const std::vector<std::string>& args) {
    SimOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty word are taken as the scenario, not as options. After "--" every
        // word is, which is how a scenario file whose name starts with '-' can be given.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            if (options.scenarioPath)
                throw UsageError("more than one scenario given: " + quoteScenarioText(*options.scenarioPath) + " and " +
                                 quoteScenarioText(arg));
            options.scenarioPath = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string option = arg;
        std::optional<std::string> inlineValue;
        // Only long options are split, and only at the first '=': "--pref=Quest=1" gives the
        // option --pref and the value "Quest=1". A short form such as "-h=1" stays whole and ends
        // up as an unknown option.
        if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            option = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const auto flagOnly = [&] {
            if (inlineValue) throw UsageError("option " + option + " takes no value, found " + quoteScenarioText(arg));
        };
        if (option == "--help" || option == "-h") {
            flagOnly();
            options.help = true;
        } else if (option == "--version") {
            flagOnly();
            options.version = true;
        } else if (option == "--scene") {
            options.scene = optionValue(args, i, option, inlineValue, "--scene NAME");
        } else if (option == "--prefs") {
            options.prefsPath = optionValue(args, i, option, inlineValue, "--prefs PATH");
            // An empty path can come from "--prefs=" or from an empty quoted word; it is refused
            // here, before anything tries to open it.
            if (options.prefsPath->empty()) throw UsageError("--prefs needs a file path, found an empty one");
        } else if (option == "--pref") {
            const std::string value = optionValue(args, i, option, inlineValue, "--pref KEY=VALUE");
            // The first '=' ends the key, so a key cannot hold one: "Quest=1" splits at 5 into
            // Quest and 1, while "Quest=1=2" leaves "1=2", which is refused as no integer.
            // Position 0 would mean an empty key.
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError("--pref " + quoteScenarioText(value) + ": expected KEY=VALUE, as in Quest=1");
            const std::string number = value.substr(equals + 1);
            int stored = 0;
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), stored);
            if (error != std::errc() || end != number.data() + number.size() || number.empty())
                throw UsageError("--pref " + quoteScenarioText(value) +
                                 ": VALUE must be an integer from -2147483648 to "
                                 "2147483647, found " +
                                 quoteScenarioText(number));
            // Kept in the order given, repeated keys included; runSim stores them in that same
            // order.
            options.prefs.emplace_back(value.substr(0, equals), stored);
        } else if (option == "--fps") {
            options.fps =
                wholeNumber(option, optionValue(args, i, option, inlineValue, "--fps N"), 1, 1000, "frames per second");
        } else if (option == "--screen-width") {
            options.screenWidth = wholeNumber(option, optionValue(args, i, option, inlineValue, "--screen-width N"), 1,
                                              100000, "the screen width in pixels");
        } else if (option == "--trace") {
            options.tracePath = optionValue(args, i, option, inlineValue, "--trace PATH");
            if (options.tracePath->empty()) throw UsageError("--trace needs a file path, found an empty one");
        } else {
            throw UsageError("unknown option " + quoteScenarioText(arg));
        }
    }
    return options;
}

// The option limits, defaults and command descriptions are written out by hand, so a change to
// parseSimArguments or to a command has to be made in this text too.
std::string simUsage() {
    // A catalog of its own, filled only for the scene names, so that the help needs no engine and
    // no store.
    SceneCatalog catalog;
    registerScenes(catalog);
    return std::string(
               "Usage: velquora-sim [OPTIONS] [SCENARIO]\n"
               "\n"
               "Plays the game headless: starts a program run, loads the first scene, runs the\n"
               "scenario's commands at a fixed frame rate and writes the trace, one line per\n"
               "observable effect. The scenario is read from the file SCENARIO, or from standard\n"
               "input when it is absent or \"-\".\n"
               "\n"
               "Options:\n"
               "  --scene NAME       the first scene to load (default MainMenu)\n"
               "                     scenes: ") +
           sceneList(catalog) +
           "\n"
           "  --prefs PATH       use the SQLite preference store at PATH, created when absent\n"
           "                     (default: a fresh in-memory store)\n"
           "  --pref KEY=VALUE   store the integer VALUE under KEY before the first scene loads;\n"
           "                     repeatable\n"
           "  --fps N            frames per real second, 1 to 1000 (default 60)\n"
           "  --screen-width N   the screen width in pixels (default 1280)\n"
           "  --trace PATH       write the trace to PATH instead of standard output\n"
           "  --help             print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Scenario commands, one per line; '#' starts a comment; times are real seconds;\n"
           "quoted texts may hold \\\" \\\\ \\n \\t:\n"
           "  wait S                  run frames for S seconds (the nearest whole number of frames)\n"
           "  frames N                run N frames\n"
           "  click NAME              press the one shown, interactable button whose object is\n"
           "                          named NAME, or whose path ends in NAME when NAME holds a '/'\n"
           "                          (winGameImage/restart); the click runs between frames\n"
           "  key down K, key up K    hold or release key K from the next frame on;\n"
           "                          keys: back, space, a to z\n"
           "  tap K                   hold K for one frame, then release it\n"
           "  stick X Y               hold the joystick Move_Turn_Joystick at axes X, Y (-1 to 1)\n"
           "                          until the next stick; stick 0 0 releases it\n"
           "  reward                  the advertising service reports the rewarded video's reward\n"
           "  raise win, raise damage\n"
           "                          set the level controller's win or damage flag, as a task\n"
           "                          would (a testing aid)\n"
           "  expect shown NAME       exactly one object matches NAME (as for click), and it is shown\n"
           "  expect hidden NAME      at least one object matches NAME, and none is shown\n"
           "  expect absent NAME      no object matches NAME\n"
           "  expect text NAME \"TEXT\" the one matching object's text widget shows exactly TEXT\n"
           "  expect pref KEY VALUE   the store holds VALUE under KEY (absent reads 0)\n"
           "  expect trace KIND \"ARGS\"\n"
           "                          a trace line of kind KIND whose arguments, joined by single\n"
           "                          spaces, equal ARGS was written after the line that the previous\n"
           "                          expect trace of the same KIND and ARGS matched; ARGS may be\n"
           "                          left out for a line without arguments\n"
           "  expect timescale V      the time scale is V\n"
           "  expect position NAME X Y Z TOL\n"
           "                          the object's world position lies within TOL of (X, Y, Z)\n"
           "  expect flag NAME FLAG true|false\n"
           "                          the animator on NAME has FLAG set (an unset flag reads false)\n"
           "  expect enabled NAME TYPE, expect disabled NAME TYPE\n"
           "                          the script of class TYPE on NAME is enabled / disabled\n"
           "  print NAME              write the object's state to standard error:\n"
           "                          NAME shown=… pos=X,Y,Z euler=P,H,R [text=\"…\"] [flags=F:0|1,…]\n"
           "\n"
           "Exit status: 0 when the scenario ran to its end with every expectation met; 1 when an\n"
           "expectation failed or a click, stick or raise found nothing to act on (the message names\n"
           "the line, what was expected and what was found); 2 for a usage error, a scenario line\n"
           "that cannot be parsed, or a preference store or trace file that cannot be used.\n"
           "Messages go to standard error; the trace to standard output unless --trace.\n";
}

// The order of the steps protects the user's files. The scenario is parsed completely before the
// store is opened or the trace file emptied, so a syntax error leaves both as they were. Setup
// problems give ExitUsage, a failed command ExitFailed.
int runSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    SimOptions options;
    try {
        options = parseSimArguments(args);
    } catch (const UsageError& error) {
        err << Program << ": " << error.what() << "\nRun 'velquora-sim --help' for usage.\n";
        return ExitUsage;
    }
    // Answered before any file is opened; when both are given, help comes first and the version is
    // not printed.
    if (options.help) {
        out << simUsage();
        return ExitPassed;
    }
    if (options.version) {
        out << Program << ' ' << VELQUORA_VERSION << '\n';
        return ExitPassed;
    }

    Scenario scenario;
    try {
        if (options.scenarioPath && *options.scenarioPath != "-") {
            const std::string& path = *options.scenarioPath;
            std::error_code ec;
            // On Linux a directory can be opened for reading and fails only when it is read, which
            // would pass for an empty scenario. If the check itself fails, it returns false and
            // the open below reports the reason.
            if (std::filesystem::is_directory(path, ec)) {
                err << Program << ": cannot read the scenario " << quoteScenarioText(path) << ": it is a directory\n";
                return ExitUsage;
            }
            std::ifstream file(path);
            if (!file) {
                err << Program << ": cannot read the scenario " << quoteScenarioText(path) << ": "
                    << std::strerror(errno) << '\n';
                return ExitUsage;
            }
            scenario = parseScenario(file, path);
        } else {
            scenario = parseScenario(in, "<stdin>");
        }
    } catch (const ScenarioSyntaxError& error) {
        err << error.what() << '\n';
        return ExitUsage;
    }

    std::unique_ptr<PreferenceStore> store;
    try {
        if (options.prefsPath) {
            SqlitePreferenceStore::Options storeOptions;
            // The callback refers to err, which belongs to the caller and so outlives the store,
            // wherever the store is moved within this function.
            storeOptions.onRecovered = [&err](const std::string& message) {
                err << Program << ": " << message << '\n';
            };
            store = std::make_unique<SqlitePreferenceStore>(*options.prefsPath, std::move(storeOptions));
        } else {
            store = std::make_unique<MemoryPreferenceStore>();
        }
        // Seeded values are the run's setup, not effects of the game: written before the trace starts.
        for (const auto& [key, value] : options.prefs) store->setInt(key, value);
    } catch (const PreferenceStoreError& error) {
        // Reached by a failure to open the store and also by one while the --pref values are
        // written, since both happen inside the same try.
        err << Program << ": " << error.what() << '\n';
        return ExitUsage;
    }

    // Declared before the engine and so destroyed after it: the engine is given a pointer to this
    // stream and must not be left with a dangling one.
    std::ofstream traceFile;
    std::ostream* traceOut = &out;
    if (options.tracePath) {
        traceFile.open(*options.tracePath, std::ios::out | std::ios::trunc);
        if (!traceFile) {
            err << Program << ": cannot write the trace to " << quoteScenarioText(*options.tracePath) << ": "
                << std::strerror(errno) << '\n';
            return ExitUsage;
        }
        traceOut = &traceFile;
    }

    EngineConfig config;
    config.framesPerSecond = options.fps;
    config.screenWidth = options.screenWidth;
    // Ownership passes to the engine's configuration here, and store is null afterwards; this is
    // why the --pref values are written before this point.
    config.store = std::move(store);
    config.traceOut = traceOut;
    const std::unique_ptr<Engine> engine = createGameEngine(std::move(config));
    // An unknown first scene is a run like any other: the trace shows the request and its error.
    if (!engine->catalog().find(options.scene)) {
        err << Program << ": warning: no scene named " << quoteScenarioText(options.scene)
            << " (scenes: " << sceneList(engine->catalog()) << "); the run starts with no scene loaded\n";
    }
    // Comes after the store has been filled, so the first scene already finds the --pref values
    // when it loads.
    engine->launch(options.scene);

    // The runner prints to err, which keeps the output of print commands apart from a trace on
    // standard output.
    ScenarioRunner runner(*engine, err);
    const std::optional<ScenarioFailure> failure = runner.run(scenario);

    // Flushed before the check, because a failed write may show only when the buffered text is
    // passed on, as on a full disk.
    traceOut->flush();
    // Checked before the scenario's result: when the trace could not be written, the run ends with
    // ExitUsage, and a failed command is not reported as well.
    if (!*traceOut) {
        err << Program << ": writing the trace"
            << (options.tracePath ? " to " + quoteScenarioText(*options.tracePath) : std::string(" to standard output"))
            << " failed\n";
        return ExitUsage;
    }
    if (failure) {
        err << scenario.file << ':' << failure->line << ": " << failure->message << '\n';
        return ExitFailed;
    }
    return ExitPassed;
}

}  // namespace velquora
