#include "cameras/LooseCam.h"

#include "levelplay/GameManager.h"

namespace velquora {

namespace {

constexpr Vec3 StartOffset{-3, 3, -3};  // from the target
constexpr float OrbitRate = 60;         // degrees per second of scaled time

}  // namespace

void LooseCam::start() {
    if (playerCar) gameObject().setPosition(playerCar.position() + StartOffset);
}

void LooseCam::eachFrame() {
    if (!playerCar) return;
    const ObjectRef camera = gameObject();
    const Vec3 centre = playerCar.position();
    camera.lookAt(centre);
    if (gameM->timeUpImage.shown()) camera.rotateAround(centre, Vec3::up(), OrbitRate * deltaTime());
}

}  // namespace velquora
