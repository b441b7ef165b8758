#pragma once

#include "platform/Engine.h"

namespace velquora {

// Adds every authored scene to `catalog` under its name.
void registerScenes(SceneCatalog& catalog);

// An engine for one program run of the game: the program-start reset, every authored scene.
std::unique_ptr<Engine> createGameEngine(EngineConfig config = {});

}  // namespace velquora
