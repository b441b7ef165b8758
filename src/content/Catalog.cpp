#include "content/Catalog.h"

#include "content/LevelScene.h"
#include "content/LevelSelectScene.h"
#include "content/LoadingScene.h"
#include "content/MainMenuScene.h"
#include "content/Screens.h"
#include "content/ShopScene.h"
#include "content/StartGameScene.h"
#include "content/TerrainScene.h"

namespace velquora {

namespace {

// A scene's builder followed by its table of captions and places.
SceneBuild presented(void (*build)(Scene&), std::vector<WidgetLook> (*looks)()) {
    return [build, looks](Scene& scene) {
        build(scene);
        present(scene, looks());
    };
}

}  // namespace

void registerScenes(SceneCatalog& catalog) {
    catalog.add(SceneNames::MainMenu, presented(buildMainMenuScene, mainMenuLooks));
    catalog.add(SceneNames::LevelSelect, presented(buildLevelSelectScene, levelSelectLooks));
    catalog.add(SceneNames::Loading, presented(buildLoadingScene, loadingLooks));
    // "MainScene", which StartGameManager's loading sequence names, is the loading scene once
    // more: the level scene is entered only through its loader.
    catalog.add(SceneNames::MainScene, presented(buildLoadingScene, loadingLooks));
    catalog.add(SceneNames::Level, presented(buildLevelScene, levelLooks));
    catalog.add(SceneNames::StartGame, presented(buildStartGameScene, startGameLooks));
    catalog.add(SceneNames::Shop, presented(buildShopScene, shopLooks));
    catalog.add(SceneNames::Terrain, buildTerrainScene);
}

std::unique_ptr<Engine> createGameEngine(EngineConfig config) {
    auto engine = std::make_unique<Engine>(std::move(config));
    registerScenes(engine->catalog());
    return engine;
}

}  // namespace velquora
