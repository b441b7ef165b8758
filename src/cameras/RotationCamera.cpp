#include "cameras/RotationCamera.h"

namespace velquora {

namespace {

constexpr Vec3 StartOffset{-3, 3, -3};  // from the target
constexpr float OrbitRate = 30;         // degrees per second of scaled time

}  // namespace

void RotationCamera::start() {
    if (playerCar) gameObject().setPosition(playerCar.position() + StartOffset);
}

void RotationCamera::eachFrame() {
    if (!playerCar) return;
    const ObjectRef camera = gameObject();
    const Vec3 centre = playerCar.position();
    camera.lookAt(centre);
    camera.rotateAround(centre, Vec3::up(), OrbitRate * deltaTime());
}

}  // namespace velquora
