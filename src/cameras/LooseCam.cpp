/*
 * Places the camera once at a fixed offset, then re-aims it each frame and orbits only while the
 * banner is up. Without a target it does nothing.
 */
#include "cameras/LooseCam.h"

#include "cameras/Orbit.h"
#include "levelplay/GameManager.h"

namespace velquora {

namespace {

// One full circle takes 6 seconds.
constexpr float OrbitRate = 60;  // degrees per second of scaled time

}  // namespace

void LooseCam::start() {
    if (playerCar) gameObject().setPosition(playerCar.position() + OrbitStartOffset);
}

void LooseCam::eachFrame() {
    if (!playerCar) return;
    const ObjectRef camera = gameObject();
    const Vec3 centre = playerCar.position();
    camera.lookAt(centre);
    if (gameM->timeUpImage.shown()) orbit(camera, centre, OrbitRate, deltaTime());
}

}  // namespace velquora
