#pragma once
// Scenarios: the input and the expectations of a headless program run, one command a line.
// `#` starts a comment outside quotes; blank lines are ignored. A quoted word is written in
// double quotes with \" \\ \n \t escapes. Parsing checks every line before anything runs.

#include "app/run/MessageText.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Trace.h"

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velquora {

// The longest run one `wait` or `frames` may ask for: ten days of real time (in frames, at the
// highest frame rate), so that a mistyped number fails at once instead of running for ever.
inline constexpr double MaxWaitSeconds = 864000;
inline constexpr long MaxRunFrames = 864000000;
// The longest line a scenario may hold; a longer one is no scenario (a binary file, a stray paste).
inline constexpr std::size_t MaxLineBytes = 65536;

// Runs frames for `seconds` of real time, the nearest whole number of frames.
struct WaitSeconds {
    double seconds = 0;
};
struct RunFrames {
    long frames = 0;
};
// Presses the one shown, interactable button that `name` matches (see ScenarioRunner).
struct ClickButton {
    std::string name;
};
struct SetKey {
    Key key = Key::Space;
    bool down = false;
};
// Holds `key` for one frame, then releases it (the release latches at the next frame).
struct TapKey {
    Key key = Key::Space;
};
// Holds the move joystick at `axes` (each −1..1) until the next stick; (0, 0) releases it.
struct HoldStick {
    Vec2 axes{};
};
struct EarnReward {};
// Closes the service card a shell shows over the game (the interstitial; the rewarded video
// without its reward). Headless there is none, and it does nothing.
struct DismissCard {};
// Sets a flag of the level controller: a testing aid that stands in for the task scripts.
struct RaiseFlag {
    enum class Flag { Win, Damage };
    Flag flag = Flag::Win;
};
// Places the avatar rig at the world position of the one shown object `name` matches: a
// testing aid that stands in for steering there.
struct GotoObject {
    std::string name;
};
struct ExpectVisibility {
    enum class State { Shown, Hidden, Absent };
    State state = State::Shown;
    std::string name;
};
struct ExpectText {
    std::string name;
    std::string text;
};
struct ExpectPref {
    std::string key;
    int value = 0;
};
struct ExpectTrace {
    TraceKind kind = TraceKind::Log;
    std::string args;  // unquoted, joined by single spaces
};
struct ExpectTimeScale {
    float scale = 1;
};
struct ExpectPosition {
    std::string name;
    Vec3 position{};
    float tolerance = 0;
};
struct ExpectFlag {
    std::string name;
    std::string flag;
    bool value = false;
};
struct ExpectScript {
    std::string name;
    std::string type;  // the script's unqualified class name
    bool enabled = true;
};
struct PrintObject {
    std::string name;
};

using ScenarioAction = std::variant<WaitSeconds, RunFrames, ClickButton, SetKey, TapKey, HoldStick, EarnReward,
                                    DismissCard, RaiseFlag, GotoObject, ExpectVisibility, ExpectText, ExpectPref, ExpectTrace, ExpectTimeScale,
                                    ExpectPosition, ExpectFlag, ExpectScript, PrintObject>;

struct ScenarioCommand {
    int line = 0;        // 1-based line number in its file
    std::string source;  // the command as written, without its comment and outer blanks
    ScenarioAction action;
};

struct Scenario {
    std::string file;  // the name messages give it: the path, or "<stdin>"
    // The runner's options its first line gives, "# args: --scene Loading --pref Quest=1", as
    // words; a word may be quoted as in a command.
    std::vector<std::string> args;
    std::vector<ScenarioCommand> commands;
};

// A line that cannot be parsed. what() reads "FILE:LINE: problem", naming the offending word.
class ScenarioSyntaxError : public std::runtime_error {
public:
    ScenarioSyntaxError(const std::string& file, int line, std::string word, const std::string& problem);
    int line() const { return line_; }
    const std::string& word() const { return word_; }

private:
    int line_;
    std::string word_;
};

// Parses every line of `in`; `file` names it in messages. Throws ScenarioSyntaxError at the
// first line that cannot be parsed, holds a NUL byte or is longer than MaxLineBytes.
Scenario parseScenario(std::istream& in, const std::string& file);

}  // namespace velquora
