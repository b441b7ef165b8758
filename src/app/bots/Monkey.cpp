#include "app/bots/Monkey.h"

#include "app/bots/PlayerView.h"
#include "cabin/JoystickEvent.h"

#include <ostream>
#include <random>

namespace velquora {

namespace {

// Chances per frame, one in N: a press, a new stick position, a key tap.
constexpr std::uint32_t PressOneIn = 20, StickOneIn = 30, KeyOneIn = 240;
// A quarter of the stick changes let it go; half the key taps are the back key.
constexpr std::uint32_t ReleaseOneIn = 4, BackOneIn = 2;

// Random choices made from the generator's raw output, so that a seed gives the same run with
// every standard library.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : generator_(seed) {}
    bool oneIn(std::uint32_t n) { return generator_() % n == 0; }
    std::uint32_t below(std::uint32_t n) { return generator_() % n; }
    // −1 to 1 in steps of 0.1.
    float axis() { return static_cast<float>(static_cast<int>(below(21)) - 10) / 10; }

private:
    std::mt19937 generator_;
};

// Adds `line` to the result's errors when it is an error line, with its program run and frame.
void noteError(MonkeyResult& result, const TraceLine& line) {
    if (line.kind == TraceKind::Error)
        result.errors.push_back("run " + std::to_string(result.programRuns) + ", frame " + std::to_string(line.frame) +
                                ": " + line.joinedArgs());
}

}  // namespace

MonkeyResult playMonkey(const StartProgramRun& start, const MonkeyOptions& options, std::ostream& log,
                        const std::function<std::optional<std::string>()>& stop) {
    MonkeyResult result;
    Dice dice(options.seed);
    while (result.frames < options.frames) {
        std::unique_ptr<Engine> engine = start(result.programRuns == 0);
        ++result.programRuns;
        const PlayerView view(*engine);
        // The error lines are all the monkey reads of the trace; the rest is written out only.
        const std::size_t keptBefore = engine->trace().lines().size();
        for (std::size_t i = 0; i < keptBefore; ++i) noteError(result, engine->trace().lines()[i]);
        engine->trace().keepLines(false);
        engine->trace().setListener([&result](const TraceLine& line) { noteError(result, line); });
        std::optional<Vec2> stick;
        std::optional<Key> tapped;
        while (result.frames < options.frames && !engine->programEnded()) {
            if (tapped) engine->setKeyHeld(*tapped, false);
            tapped.reset();
            if (dice.oneIn(PressOneIn)) {
                const std::vector<SceneObject*> buttons = view.buttons();
                if (!buttons.empty()) engine->click(*buttons[dice.below(static_cast<std::uint32_t>(buttons.size()))]);
            }
            if (dice.oneIn(StickOneIn)) {
                if (dice.oneIn(ReleaseOneIn)) {
                    stick.reset();
                    engine->releaseJoystick(SteeringJoystick);
                } else {
                    const float x = dice.axis();
                    stick = Vec2{x, dice.axis()};
                }
            }
            if (dice.oneIn(KeyOneIn)) {
                tapped = dice.oneIn(BackOneIn)
                             ? Key::Back
                             : static_cast<Key>(1 + dice.below(static_cast<std::uint32_t>(Key::Count) - 1));
                engine->setKeyHeld(*tapped, true);
            }
            if (engine->programEnded()) break;  // a press quit at once
            if (stick) engine->holdJoystick(SteeringJoystick, *stick);
            engine->step();
            ++result.frames;
            if (stop && (result.stopped = stop())) return result;
        }
        if (engine->programEnded() && result.frames < options.frames)
            log << "monkey: program run " << result.programRuns << " quit after " << engine->frame()
                << " frames; the next one continues its store\n";
    }
    return result;
}

}  // namespace velquora
