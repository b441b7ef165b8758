#include "cameras/CameraAction.h"
#include "cameras/LookPlayer.h"
#include "cameras/LooseCam.h"
#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "cameras/lookPlane.h"
#include "content/LevelSceneParts.h"
#include "guidance/Tutorialcam.h"

#include <string>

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

void buildShots(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const ObjectRef rig = gm.avatarRig();

    // The tour opens on the attendant in the terminal and then looks at the aircraft.
    gm.TutorialCameras.child(0).get()->addScript<LookPlayer>().Target = rig;
    gm.TutorialCameras.child(1).get()->addScript<LookPlayer>().Target = gm.Plane;

    // At time-up a camera that shows with the time-up banner circles the attendant.
    SceneObject& timeUpCamera = build.under(*gm.timeUpImage.get()).shown("TimeUpCamera");
    timeUpCamera.add(Camera{.priority = Camera::CutAwayPriority});
    LooseCam& timeUpShot = timeUpCamera.addScript<LooseCam>();
    timeUpShot.playerCar = rig;
    timeUpShot.gameM = build.self;

    // The opening cut scenes look at the aircraft: in levels 3 and 5 the shot circles away from
    // it; in level 7 the set's own drift carries the camera back while it keeps the aircraft
    // in view.
    for (const int level : {3, 5, 7}) {
        SceneObject* set =
            gm.levels[static_cast<std::size_t>(level - 1)].get()->childNamed("CutSceneSet" + std::to_string(level));
        SceneObject* camera = set ? set->childNamed("CutSceneCamera") : nullptr;
        if (!camera) continue;
        if (level == 7)
            camera->addScript<LookPlayer>().Target = gm.Plane;
        else
            camera->addScript<lookPlane>().Target = gm.Plane;
    }
}

}  // namespace velquora
