#pragma once
// What the orbit cameras share: where they start and how they circle a point.

#include "platform/Math.h"
#include "platform/ObjectRef.h"

namespace velquora {

// The start of RotationCamera and LooseCam, from their target: above and behind-left.
inline constexpr Vec3 OrbitStartOffset{-3, 3, -3};

// Orbits `camera` around `centre` by `degreesPerSecond` × `dt`: a turn about the world's
// vertical axis through the point, in the sense of a positive heading, which moves the camera
// on a circle and turns its view by the same angle.
inline void orbit(const ObjectRef& camera, Vec3 centre, float degreesPerSecond, float dt) {
    camera.rotateAround(centre, Vec3::up(), degreesPerSecond * dt);
}

}  // namespace velquora
