#include "cameras/CamBack.h"

namespace velquora {

namespace {

constexpr float DriftSpeed = 0.25f;  // world units per second to the left

}  // namespace

void CamBack::start() { value = 0; }

void CamBack::eachFrame() {
    const ObjectRef camera = gameObject();
    const float dt = deltaTime();
    // Moving before the speed grows makes the distance after t seconds t²/2, less half a
    // frame's worth.
    camera.translate(Vec3::back() * (value * dt), Space::Self);
    camera.translate(Vec3::left() * (DriftSpeed * dt), Space::Self);
    value += dt;
}

}  // namespace velquora
