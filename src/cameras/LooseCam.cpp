#include "cameras/LooseCam.h"

#include "cameras/Orbit.h"
#include "levelplay/GameManager.h"
#include "platform/SceneObject.h"

namespace velquora {

namespace {

constexpr float OrbitRate = 60;  // degrees per second of scaled time
// The shot is about the figure's chest, above the seat rows, for a front end keeping walls out
// of the view.
constexpr float PivotHeight = 1.2f;

}  // namespace

void LooseCam::wake() { publishPivot(); }

void LooseCam::publishPivot() {
    SceneObject* self = gameObject().get();
    Camera* camera = self ? self->component<Camera>() : nullptr;
    if (!camera) return;
    camera->follows = playerCar;
    camera->pivotHeight = PivotHeight;
    camera->turnsToPivot = true;
}

void LooseCam::start() {
    if (playerCar) gameObject().setPosition(playerCar.position() + OrbitStartOffset);
}

void LooseCam::eachFrame() {
    publishPivot();
    if (!playerCar) return;
    const ObjectRef camera = gameObject();
    const Vec3 centre = playerCar.position();
    camera.lookAt(centre);
    if (gameM->timeUpImage.shown()) orbit(camera, centre, OrbitRate, deltaTime());
}

}  // namespace velquora
