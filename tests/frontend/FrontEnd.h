#pragma once
// Helpers for the front-end scenes: opening the main menu to the point where it has started,
// and reading what the player sees.

#include "levelplay/ProgressKeys.h"
#include "support/GameRun.h"

#include <map>
#include <string>
#include <vector>

namespace velquora::testing {

// The trace lines written from line `from` on, as "KIND ARGS".
inline std::vector<std::string> effectsSince(const GameRun& run, std::size_t from) {
    std::vector<std::string> effects;
    const auto& lines = run.engine->trace().lines();
    for (std::size_t i = from; i < lines.size(); ++i)
        effects.push_back(std::string(traceKindName(lines[i].kind)) + " " + lines[i].joinedArgs());
    return effects;
}

inline bool visible(const GameRun& run, const std::string& name) { return run.find(name).visibleToPlayer(); }

// Steps until the loading bar has handed over to the main canvas; the frames stepped, or -1.
inline int framesUntilMenuShown(const GameRun& run, int maxFrames = 600) {
    for (int frames = 1; frames <= maxFrames; ++frames) {
        run.engine->step();
        if (run.find("MainCanvas").shown()) return frames;
    }
    return -1;
}

// "MainMenu" for a returning player (the notice accepted, plus `prefs`), stepped to the first
// frame of the main menu: its start has run.
inline GameRun openMenu(std::map<std::string, int> prefs = {}) {
    prefs.emplace(PrefKeys::PrivacyPolicy, 1);
    GameRun run = launchGame(SceneNames::MainMenu, prefs);
    framesUntilMenuShown(run);
    run.engine->step();
    return run;
}

}  // namespace velquora::testing
