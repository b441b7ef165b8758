/*
 * Assembles the level scene in one pass. The controller object and its scripts come first, then
 * the canvas, and then each part builder fills the controller's fields through one shared
 * LevelSceneBuild. Both public builders run this same code and differ only in whether the authored
 * fields are logged.
 */
#include "content/LevelScene.h"

#include "content/LevelSceneParts.h"
#include "guidance/CutScenes.h"
#include "levelplay/CLProgress.h"
#include "shop/watchvideo.h"

namespace velquora {

namespace {

void authorLevelScene(Scene& scene, FieldLog* fields) {
    SceneObject& controller = scene.create("GameManager");
    controller.add(AudioSource{.clip = "levelMusic", .loop = true, .volume = 1});  // the level theme, and the click
    GameManager& gm = controller.addScript<GameManager>();
    controller.addScript<CLProgress>();
    controller.addScript<watchvideo>();
    CutScenes& cutScenes = controller.addScript<CutScenes>();
    const LevelSceneBuild build{.scene = scene, .gm = gm, .self = ScriptRef<GameManager>(gm), .fields = fields};
    cutScenes.GM = build.self;
    gm.CS = cutScenes;
    gm.click = "click";

    SceneObject& canvas = build.roots().shown("Canvas");
    canvas.add(Canvas{});
    buildHud(build, canvas);
    buildPanels(build, canvas);
    buildWalkthrough(build, canvas);
    buildCameras(build);
    buildAvatarRig(build);
    buildLevels(build);
    buildCabin(build);
    buildLayout(build);
    // Comes last because it dereferences fields such as TutorialCameras, timeUpImage and levels,
    // which must be filled by then.
    buildShots(build);
}

}  // namespace

void buildLevelScene(Scene& scene) { authorLevelScene(scene, nullptr); }

void buildLevelSceneNoting(Scene& scene, FieldLog& fields) { authorLevelScene(scene, &fields); }

}  // namespace velquora
