#include "content/LoadingScene.h"

#include "content/LevelScene.h"
#include "frontend/loadingscene.h"

namespace velquora {

void buildLoadingScene(Scene& scene) {
    SceneObject& loader = scene.create("loadingscene");
    loader.add(Canvas{});

    SceneObject& display = loader.addChild("loadobj");
    display.add(Image{.sprite = "loading"});

    auto& script = loader.addScript<loadingscene>();
    script.loadobj = display;
    script.levelName = LevelSceneName;
}

}  // namespace velquora
