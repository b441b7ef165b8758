#pragma once
// The monkey: the autoplay bot's hands without its head. Each frame it may press a random
// button the player sees, hold the joystick at random axes or let it go, or tap a random key
// (the back key among them), across every scene it reaches. The same seed gives the same run.

#include "platform/Engine.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velquora {

struct MonkeyOptions {
    std::uint32_t seed = 0;
    long frames = 20000;
};

struct MonkeyResult {
    long frames = 0;                  // frames run, over every program run
    int programRuns = 0;              // a quit ends one; the monkey starts the next
    std::vector<std::string> errors;  // the error lines of the traces, each with its run and frame
    std::optional<std::string> stopped;  // what stopped the run from outside the game
};

// Starts a program run with its first scene loaded; `first` is false for the runs that follow
// a quit, which continue the first run's store.
using StartProgramRun = std::function<std::unique_ptr<Engine>(bool first)>;

// Plays `options.frames` frames of random input, starting a new program run after each quit,
// and stops after the first frame at whose end `stop` gives a message (a store or trace that
// failed). `log` receives one line per quit.
MonkeyResult playMonkey(const StartProgramRun& start, const MonkeyOptions& options, std::ostream& log,
                        const std::function<std::optional<std::string>()>& stop = {});

}  // namespace velquora
