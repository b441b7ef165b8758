/*
 * Sets the camera's start position once, then aims and orbits around the target's current
 * position. A moving target is not followed, so its distance from the camera can change.
 */
#include "cameras/RotationCamera.h"

#include "cameras/Orbit.h"

namespace velquora {

namespace {

constexpr float OrbitRate = 30;  // degrees per second of scaled time

}  // namespace

void RotationCamera::start() {
    if (playerCar) gameObject().setPosition(playerCar.position() + OrbitStartOffset);
}

void RotationCamera::eachFrame() {
    if (!playerCar) return;
    const ObjectRef camera = gameObject();
    const Vec3 centre = playerCar.position();
    // Aiming comes first; the orbit then turns position and view together, so the target stays
    // centred.
    camera.lookAt(centre);
    orbit(camera, centre, OrbitRate, deltaTime());
}

}  // namespace velquora
