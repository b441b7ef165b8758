#pragma once
// Pose checks shared by the camera tests.

#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "support/VectorExpect.h"

#include <gtest/gtest.h>

namespace velquora::testing {

inline constexpr float PoseTolerance = 1e-3f;

// Headings compared the short way round, so 359.9 and -0.1 agree.
inline void expectHeadingNear(float actual, float expected, float tolerance = PoseTolerance) {
    EXPECT_NEAR(deltaAngle(expected, actual), 0.0f, tolerance) << "heading " << actual << ", expected " << expected;
}

inline void expectSameRotation(Quat actual, Quat expected, float degrees = 0.01f) {
    EXPECT_LE(angleBetween(actual, expected), degrees);
}

// The object's forward axis points at `point`.
inline void expectAimsAt(const ObjectRef& object, Vec3 point) {
    const Vec3 toPoint = (point - object.position()).normalized();
    EXPECT_GT(dot(object.forward(), toPoint), 1 - 1e-5f) << "forward does not point at the target";
}

}  // namespace velquora::testing
