#include "cameras/lookPlane.h"

namespace velquora {

namespace {

constexpr float DriftSpeed = 1;  // world units per second along each axis

}  // namespace

void lookPlane::eachFrame() {
    // The drift only makes sense around a target; without one the shot stays put.
    if (!Target) return;
    const ObjectRef camera = gameObject();
    const float step = DriftSpeed * deltaTime();
    camera.lookAt(Target.position());
    camera.translate(Vec3::right() * step, Space::Self);
    camera.translate(Vec3::back() * step, Space::Self);
}

}  // namespace velquora
