#pragma once
// A program run of the game for tests: the authored scenes, the program-start reset, an
// in-memory store seeded with `prefs`, 60 frames per second, and the first scene loaded.

#include "content/Catalog.h"
#include "content/LevelScene.h"
#include "levelplay/GameManager.h"

#include <map>
#include <memory>
#include <string>

namespace velquora::testing {

struct GameRun {
    std::unique_ptr<Engine> engine;

    // The level controller of the loaded level scene (missing when there is none).
    ScriptRef<GameManager> gm() const { return ScriptRef<GameManager>(engine->findFirstScript<GameManager>()); }
    // The first shown-or-hidden object with that name, or a missing reference.
    ObjectRef find(const std::string& name) const {
        ObjectRef found;
        engine->forEachObject([&](SceneObject& object) {
            if (!found && object.name() == name) found = object;
        });
        return found;
    }
    // Clicks the first object named `name` that carries a button; the click's outcome.
    Engine::ClickResult click(const std::string& name) const {
        Engine::ClickResult result = Engine::ClickResult::NoButton;
        bool clicked = false;
        engine->forEachObject([&](SceneObject& object) {
            if (clicked || object.name() != name || !object.component<Button>()) return;
            result = engine->click(object);
            clicked = result == Engine::ClickResult::Clicked;
        });
        return result;
    }
    // Runs frames for `seconds` of real time (the nearest whole number of frames).
    void runFor(double seconds) const { engine->run(static_cast<int>(seconds / engine->frameDuration() + 0.5)); }
};

// Trace lines of `kind` with these arguments, written in `frame` (any frame when negative).
inline int traceCount(const GameRun& run, TraceKind kind, const std::string& args, long frame = -1) {
    int count = 0;
    for (const TraceLine& line : run.engine->trace().lines())
        if (line.kind == kind && line.joinedArgs() == args && (frame < 0 || line.frame == frame)) ++count;
    return count;
}

// Click sounds the level controller has played.
inline int clickCount(const GameRun& run) { return run.gm().object().audioSource().oneShotCount(); }

inline GameRun launchGame(const std::string& scene, const std::map<std::string, int>& prefs = {},
                          EngineConfig config = {}) {
    GameRun run{createGameEngine(std::move(config))};
    for (const auto& [key, value] : prefs) run.engine->prefs().setInt(key, value);
    run.engine->launch(scene);
    return run;
}

// The level scene playing level index `quest` (level quest + 1).
inline GameRun launchLevel(int quest, EngineConfig config = {}) {
    return launchGame(SceneNames::Level, {{"Quest", quest}}, std::move(config));
}

}  // namespace velquora::testing
