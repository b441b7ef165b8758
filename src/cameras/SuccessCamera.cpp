#include "cameras/SuccessCamera.h"

#include "cameras/Orbit.h"

#include "levelplay/GameManager.h"

namespace velquora {

namespace {

constexpr float OrbitRate = 30;  // degrees per second of scaled time

}  // namespace

void SuccessCamera::eachFrame() {
    // Without the rig there is no centre to circle; orbiting the origin instead would swing
    // the camera away from the level.
    const ObjectRef rig = listElement(GM->Character, 0);
    if (!rig) return;
    orbit(gameObject(), rig.position(), OrbitRate, deltaTime());
}

}  // namespace velquora
