#pragma once
// Reading a level run on its own clock: frames counted from the level's first frame, in which
// its setup runs and its opening starts, at 60 frames per second.

#include "support/GameRun.h"

#include <string>

namespace velquora::testing {

// The frame `seconds` after the level's first frame.
constexpr long levelFrame(double seconds) { return 1 + static_cast<long>(seconds * 60 + 0.5); }

// Runs frames until `frame` has run.
inline void runToFrame(const GameRun& run, long frame) {
    while (run.engine->frame() < frame) run.engine->step();
}

}  // namespace velquora::testing
