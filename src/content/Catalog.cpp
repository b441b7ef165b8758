#include "content/Catalog.h"

#include "content/LevelScene.h"
#include "content/LevelSelectScene.h"
#include "content/LoadingScene.h"
#include "content/MainMenuScene.h"
#include "content/ShopScene.h"
#include "content/StartGameScene.h"
#include "content/TerrainScene.h"

namespace velquora {

void registerScenes(SceneCatalog& catalog) {
    catalog.add(SceneNames::MainMenu, buildMainMenuScene);
    catalog.add(SceneNames::LevelSelect, buildLevelSelectScene);
    catalog.add(SceneNames::Loading, buildLoadingScene);
    // "MainScene", which StartGameManager's loading sequence names, is the loading scene once
    // more: the level scene is entered only through its loader.
    catalog.add(SceneNames::MainScene, buildLoadingScene);
    catalog.add(SceneNames::Level, buildLevelScene);
    catalog.add(SceneNames::StartGame, buildStartGameScene);
    catalog.add(SceneNames::Shop, buildShopScene);
    catalog.add(SceneNames::Terrain, buildTerrainScene);
}

std::unique_ptr<Engine> createGameEngine(EngineConfig config) {
    auto engine = std::make_unique<Engine>(std::move(config));
    registerScenes(engine->catalog());
    return engine;
}

}  // namespace velquora
