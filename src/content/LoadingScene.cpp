/*
 * Builds one root object that carries both the canvas and the script, with the picture as its
 * child in the script's loadobj field.
 */
#include "content/LoadingScene.h"

#include "content/Authoring.h"
#include "content/LevelScene.h"
#include "frontend/loadingscene.h"

namespace velquora {

void buildLoadingScene(Scene& scene) {
    SceneObject& loader = Author(scene).shown("loadingscene");
    loader.add(Canvas{});
    auto& script = loader.addScript<loadingscene>();
    Author(loader).shown(FIELD(script, loadobj)).add(Image{.sprite = "loading"});
    script.levelName = SceneNames::Level;
}

}  // namespace velquora
