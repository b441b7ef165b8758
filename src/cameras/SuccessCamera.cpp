#include "cameras/SuccessCamera.h"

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
    gameObject().rotateAround(rig.position(), Vec3::up(), OrbitRate * deltaTime());
}

}  // namespace velquora
