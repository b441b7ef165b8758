/*
 * Authors the play camera, two cut-away cameras, the camera action object and two tour cameras,
 * named after the GameManager fields that hold them. Scripts with a GM field get build.self, so
 * they can reach the controller. The play camera starts shown, while the cut-aways and the tour's
 * parent start hidden.
 */
#include "cameras/CameraAction.h"
#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "content/LevelSceneParts.h"
#include "guidance/Tutorialcam.h"

namespace velquora {

void buildCameras(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author roots = build.roots();

    SceneObject& mainCamera = roots.shown(FIELD(gm, MainCamera));
    mainCamera.setPosition({0, 2, -6});
    mainCamera.add(Camera{});
    // A walking attendant in a cabin: close behind and low, and only walls pull it in.
    VehicleCamera& follow = mainCamera.addScript<VehicleCamera>();
    follow.ManViewSet();
    follow.lineOfSightMask = layerBit(WallLayer);
    SuccessCamera& orbit = mainCamera.addScript<SuccessCamera>();
    orbit.GM = build.self;
    // Both scripts sit on the same camera, so the orbit starts switched off to keep it from
    // competing with the follow script.
    orbit.setEnabled(false);

    roots.hidden(FIELD(gm, CameraOne)).add(Camera{.priority = Camera::CutAwayPriority});
    roots.hidden(FIELD(gm, CameraTwo)).add(Camera{.priority = Camera::CutAwayPriority});
    roots.hidden(FIELD(gm, cameraAction)).addScript<CameraAction>().GM = build.self;

    const Author tour = build.under(roots.hidden(FIELD(gm, TutorialCameras)));
    // Shown inside a hidden parent, so this one appears when TutorialCameras is shown.
    SceneObject& first = tour.shown("TutorialCamera0");
    first.setPosition({-10, 8, -10});
    first.add(Camera{.priority = Camera::CutAwayPriority});
    first.addScript<Tutorialcam>().GM = build.self;
    SceneObject& second = tour.hidden("TutorialCamera1");
    second.setPosition({10, 8, 10});
    second.add(Camera{.priority = Camera::CutAwayPriority});
    second.addScript<Tutorialcam>().GM = build.self;
}

}  // namespace velquora
