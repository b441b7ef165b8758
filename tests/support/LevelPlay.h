#pragma once
// Helpers for scenarios in the level scene: starting a level, confirming its instruction card,
// stepping until something holds, and reading the trace.

#include "content/LevelScene.h"
#include "levelplay/GameManager.h"
#include "levelplay/ProgressKeys.h"
#include "support/GameRun.h"

#include <functional>
#include <string>
#include <vector>

namespace velquora::testing {

// Steps until `holds` is true after a frame; the number of frames stepped, or -1 when it did
// not hold within `maxFrames`.
inline int framesUntil(const GameRun& run, const std::function<bool()>& holds, int maxFrames = 20000) {
    for (int frames = 1; frames <= maxFrames; ++frames) {
        run.engine->step();
        if (holds()) return frames;
    }
    return -1;
}

// Steps until a level controller of a newly loaded level scene has started.
inline bool runUntilLevelStarted(const GameRun& run, int maxFrames = 600) {
    return framesUntil(run, [&] { return run.gm() && run.gm()->Level != 0; }, maxFrames) > 0;
}

// The level scene for level index `quest`, after its first frame (the setup). Level 1 opens
// with its instruction card unless `tutorialSeen` is false.
inline GameRun playLevel(int quest, EngineConfig config = {}, bool tutorialSeen = true) {
    GameRun run = launchLevel(quest, std::move(config));
    GameManager::tutorialSeen = tutorialSeen;
    run.engine->step();
    return run;
}

// The player presses OK on the instruction card.
inline void confirmCard(const GameRun& run) { run.gm()->startOk(); }

inline bool shown(const GameRun& run, const std::string& name) { return run.find(name).shown(); }

// Clicks the button `button` that sits directly on `panel`: the same operation name appears on
// several panels ("restart", "Home", "watchVideo"), so the panel says which one is meant.
inline Engine::ClickResult clickOn(const GameRun& run, const std::string& panel, const std::string& button) {
    return run.engine->click(run.find(panel).childNamed(button));
}

// The arguments of the trace lines of `kind` written from line `from` on.
inline std::vector<std::string> traceSince(const GameRun& run, std::size_t from, TraceKind kind) {
    std::vector<std::string> args;
    const auto& lines = run.engine->trace().lines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].kind == kind) args.push_back(lines[i].joinedArgs());
    return args;
}

inline std::size_t traceMark(const GameRun& run) { return run.engine->trace().lines().size(); }

}  // namespace velquora::testing
