#include "content/Catalog.h"

#include "content/LevelScene.h"
#include "content/LoadingScene.h"
#include "content/TerrainScene.h"

namespace velquora {

void registerScenes(SceneCatalog& catalog) {
    catalog.add(LevelSceneName, buildLevelScene);
    catalog.add(SceneNames::Loading, buildLoadingScene);
    catalog.add(TerrainSceneName, buildTerrainScene);
}

std::unique_ptr<Engine> createGameEngine(EngineConfig config) {
    auto engine = std::make_unique<Engine>(std::move(config));
    registerScenes(engine->catalog());
    return engine;
}

}  // namespace velquora
