#pragma once
// Vectors compared component by component.

#include "platform/Math.h"

#include <gtest/gtest.h>

#include <string_view>

namespace velquora::testing {

inline constexpr float VectorTolerance = 1e-4f;

// `where` names the check in a failure message.
inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = VectorTolerance, std::string_view where = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << where;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << where;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << where;
}

}  // namespace velquora::testing
