#include "platform/Math.h"
#include "support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace velquora {
namespace {

constexpr float Tolerance = 1e-4f;

using testing::expectNear;

bool isFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Angles compared on the circle, so 359.99 and 0 agree.
void expectSameAngle(float actual, float expected, float tol) {
    EXPECT_NEAR(deltaAngle(expected, actual), 0.0f, tol) << actual << " vs " << expected;
}

// --- Handedness -------------------------------------------------------------------------

TEST(MathRotation, PositiveHeadingTurnsForwardTowardRight) {
    expectNear(Quat::angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right());
    expectNear(Quat::fromEuler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::fromEuler(0, 90, 0) * Vec3::right(), Vec3::back());
    // A small positive heading already leans toward +x, ruling out a 270-degree turn.
    EXPECT_GT((Quat::fromEuler(0, 10, 0) * Vec3::forward()).x, 0.0f);
}

TEST(MathRotation, PositivePitchTiltsForwardDownward) {
    Vec3 v = Quat::fromEuler(20, 0, 0) * Vec3::forward();
    expectNear(v, {0, -std::sin(20 * std::numbers::pi_v<float> / 180),
                   std::cos(20 * std::numbers::pi_v<float> / 180)});
    expectNear(Quat::fromEuler(90, 0, 0) * Vec3::forward(), Vec3::down());
    expectNear(Quat::fromEuler(-90, 0, 0) * Vec3::forward(), Vec3::up());
}

TEST(MathRotation, AngleAxisNormalizesTheAxisAndIgnoresAZeroAxis) {
    expectNear(Quat::angleAxis(90, {0, 5, 0}) * Vec3::forward(), Vec3::right());
    Quat q = Quat::angleAxis(45, Vec3::zero());
    EXPECT_EQ(q, Quat::identity());
}

TEST(MathRotation, EulerAppliesRollThenPitchThenHeading) {
    // Roll first: right rolls to up, and the later heading leaves up alone. The other order
    // would carry right to back first.
    expectNear(Quat::fromEuler(0, 90, 90) * Vec3::right(), Vec3::up());
    // Pitch before heading: forward dips, then swings to the right. The other order would
    // leave it pointing straight right.
    expectNear(Quat::fromEuler(30, 90, 0) * Vec3::forward(), {std::sqrt(3.0f) / 2, -0.5f, 0});
}

TEST(MathRotation, ProductAppliesRightOperandFirst) {
    Quat heading = Quat::angleAxis(90, Vec3::up());
    Quat pitch = Quat::angleAxis(90, Vec3::right());
    Vec3 v{0.3f, -0.7f, 0.2f};
    expectNear((heading * pitch) * v, heading * (pitch * v));
    expectNear(heading.inverse() * (heading * v), v);
}

// --- Euler read-back --------------------------------------------------------------------

TEST(MathEuler, FromEulerThenToEulerReturnsTheSameAngles) {
    const std::vector<Euler> cases = {
        {0, 0, 0},      {0, 90, 0},    {0, 180, 0},    {0, 270, 0},   {0, 359, 0},
        {10, 0, 0},     {-45, 0, 0},   {89, 0, 0},     {-89, 0, 0},   {0, 0, 30},
        {0, 0, 200},    {0, 0, 359},   {30, 90, 45},   {-60, 180, 300}, {89, 270, 120},
        {-89, 359, 10}, {45, 123, 250}, {-10, 0.5f, 0.5f},
    };
    for (const Euler& in : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << in.pitch << " heading " << in.heading << " roll " << in.roll);
        Euler out = Quat::fromEuler(in).toEuler();
        EXPECT_NEAR(out.pitch, in.pitch, 1e-2f);
        expectSameAngle(out.heading, in.heading, 1e-2f);
        expectSameAngle(out.roll, in.roll, 1e-2f);
        EXPECT_GE(out.heading, 0.0f);
        EXPECT_LT(out.heading, 360.0f);
        EXPECT_GE(out.roll, 0.0f);
        EXPECT_LT(out.roll, 360.0f);
    }
}

TEST(MathEuler, NegativeAnglesReadBackWrappedIntoRange) {
    Euler out = Quat::fromEuler(0, -90, -30).toEuler();
    EXPECT_NEAR(out.heading, 270.0f, 1e-2f);
    EXPECT_NEAR(out.roll, 330.0f, 1e-2f);
}

TEST(MathEuler, StraightUpOrDownReadsBackWithZeroRollAndTheSameRotation) {
    const std::vector<Euler> cases = {
        {90, 30, 40}, {-90, 30, 40}, {90, 0, 0}, {-90, 300, 170}, {89.999f, 10, 60},
    };
    for (const Euler& in : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << in.pitch << " heading " << in.heading << " roll " << in.roll);
        Quat q = Quat::fromEuler(in);
        Euler out = q.toEuler();
        ASSERT_TRUE(std::isfinite(out.pitch) && std::isfinite(out.heading) &&
                    std::isfinite(out.roll));
        EXPECT_NEAR(out.pitch, in.pitch, 1e-2f);
        EXPECT_EQ(out.roll, 0.0f);
        EXPECT_LT(angleBetween(Quat::fromEuler(out), q), 0.05f);
    }
}

// --- lookRotation -----------------------------------------------------------------------

TEST(MathLookRotation, ForwardFollowsTheDirectionAndUpStaysInItsPlane) {
    const std::vector<Vec3> directions = {
        {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {3, 4, 0}, {1, -2, 3}, {0.001f, 1, 0.002f},
    };
    for (Vec3 dir : directions) {
        SCOPED_TRACE(::testing::Message() << dir.x << ", " << dir.y << ", " << dir.z);
        Quat q = Quat::lookRotation(dir);
        Vec3 f = dir.normalized();
        expectNear(q * Vec3::forward(), f);
        Vec3 up = q * Vec3::up();
        // Up lies in the plane of forward and world up, on the world-up side.
        EXPECT_NEAR(dot(up, cross(Vec3::up(), f).normalized()), 0.0f, Tolerance);
        EXPECT_GT(up.y, 0.0f);
        EXPECT_NEAR(dot(up, f), 0.0f, Tolerance);
    }
}

TEST(MathLookRotation, MatchesHeadingAndPitchOfTheDirection) {
    Euler e = Quat::lookRotation({-1, -1, 0}).toEuler();
    EXPECT_NEAR(e.heading, 270.0f, 1e-2f);
    EXPECT_NEAR(e.pitch, 45.0f, 1e-2f);
    EXPECT_NEAR(deltaAngle(0, e.roll), 0.0f, 1e-2f);
}

TEST(MathLookRotation, UsesTheGivenUpHint) {
    // Looking forward with right as up means a roll that carries +y onto +x.
    Quat q = Quat::lookRotation(Vec3::forward(), Vec3::right());
    expectNear(q * Vec3::forward(), Vec3::forward());
    expectNear(q * Vec3::up(), Vec3::right());
}

TEST(MathLookRotation, DegenerateInputsGiveFiniteRotations) {
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    EXPECT_EQ(Quat::lookRotation({1e-7f, 0, 0}), Quat::identity());

    // Forward parallel to the hint, or no hint at all: forward must still be honoured.
    const std::vector<std::pair<Vec3, Vec3>> cases = {
        {Vec3::up(), Vec3::up()},       {Vec3::down(), Vec3::up()},
        {Vec3::right(), Vec3::right()}, {{0, 0, 2}, Vec3::zero()},
        {Vec3::up(), Vec3::zero()},
    };
    for (auto [dir, hint] : cases) {
        SCOPED_TRACE(::testing::Message() << dir.x << ", " << dir.y << ", " << dir.z);
        Quat q = Quat::lookRotation(dir, hint);
        ASSERT_TRUE(isFinite(q));
        expectNear(q * Vec3::forward(), dir.normalized());
        expectNear(q * Vec3::up(), (q * Vec3::up()).normalized());
    }
    // Straight up reads as pitching the nose up, so the top faces backward.
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::up(), Vec3::back());
}

// --- nlerp and angleBetween -------------------------------------------------------------

TEST(MathInterpolation, NlerpTakesTheShorterArc) {
    // 10 and 350 degrees are 20 apart through 0; the long way would meet at 180.
    Quat a = Quat::angleAxis(10, Vec3::up());
    Quat b = Quat::angleAxis(350, Vec3::up());
    ASSERT_LT(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w, 0.0f);
    Quat mid = nlerp(a, b, 0.5f);
    EXPECT_LT(angleBetween(mid, Quat::identity()), 1e-2f);
    EXPECT_NEAR(std::sqrt(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w),
                1.0f, 1e-5f);
}

TEST(MathInterpolation, NlerpClampsT) {
    Quat a = Quat::angleAxis(0, Vec3::up());
    Quat b = Quat::angleAxis(90, Vec3::up());
    EXPECT_LT(angleBetween(nlerp(a, b, -2.0f), a), 1e-2f);
    EXPECT_LT(angleBetween(nlerp(a, b, 5.0f), b), 1e-2f);
    expectNear(nlerp(a, b, 0.5f) * Vec3::forward(), Vec3{1, 0, 1}.normalized());
}

TEST(MathInterpolation, AngleBetweenIsTheShorterTurnAndIgnoresQuaternionSign) {
    Quat id = Quat::identity();
    EXPECT_NEAR(angleBetween(id, Quat::angleAxis(90, Vec3::up())), 90.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(id, Quat::angleAxis(270, Vec3::up())), 90.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(id, Quat::angleAxis(180, Vec3::right())), 180.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(Quat::fromEuler(0, 30, 0), Quat::fromEuler(0, 31, 0)), 1.0f,
                1e-3f);
    Quat q = Quat::fromEuler(20, 40, 60);
    EXPECT_NEAR(angleBetween(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
}

// --- Vectors and scalar helpers ---------------------------------------------------------

TEST(MathVector, NormalizedGivesUnitLengthAndKeepsZeroAtZero) {
    expectNear(Vec3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f});
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    EXPECT_EQ((Vec3{1e-7f, -1e-7f, 0}).normalized(), Vec3::zero());
}

TEST(MathScalar, RepeatWrapsIntoHalfOpenRange) {
    struct Case {
        float value, length, expected;
    };
    const std::vector<Case> cases = {
        {370, 360, 10}, {-10, 360, 350}, {360, 360, 0},    {0, 360, 0},
        {-360, 360, 0}, {725, 360, 5},   {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(repeat(c.value, c.length), c.expected, 1e-4f) << c.value << " % " << c.length;
    }
    // A value just below zero must not round up onto the length itself.
    EXPECT_LT(repeat(-1e-6f, 360), 360.0f);
    EXPECT_GE(repeat(-1e-6f, 360), 0.0f);
    EXPECT_EQ(repeat(5, 0), 0.0f);
}

TEST(MathScalar, Clamp01LimitsToUnitRange) {
    EXPECT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_EQ(clamp01(3.0f), 1.0f);
}

TEST(MathScalar, DeltaAngleIsShortestSignedTurnAcrossZero) {
    struct Case {
        float current, target, expected;
    };
    const std::vector<Case> cases = {
        {350, 10, 20},  {10, 350, -20}, {0, 0, 0},     {0, 180, 180}, {180, 0, 180},
        {90, 270, 180}, {0, 181, -179}, {720, 10, 10}, {-10, 370, 20}, {359, 1, 2},
        {1, 359, -2},   {0, -90, -90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

// --- smoothDampAngle --------------------------------------------------------------------

TEST(MathSmoothDamp, SingleStepsMatchTheCriticallyDampedStep) {
    // smoothTime 1 gives omega 2; dt 0.5 gives x 1 and e = 1 / (1 + 1 + 0.48 + 0.235)
    // = 1 / 2.715 = 0.368324.
    struct Case {
        const char* what;
        float current, target, velocity, smoothTime, dt;
        float expected, expectedVelocity;
    };
    const std::vector<Case> cases = {
        // c = -10, t = (0 - 20) * 0.5 = -10; v = (0 + 20) e = 7.366483;
        // result = 10 - 20 e = 2.633517.
        {"from rest", 0, 10, 0, 1, 0.5f, 2.633517f, 7.366483f},
        // c = -10, t = (10 - 20) * 0.5 = -5; v = (10 + 10) e = 7.366483;
        // result = 10 - 15 e = 4.475138.
        {"carries velocity", 0, 10, 10, 1, 0.5f, 4.475138f, 7.366483f},
        // Target becomes 370: c = -20, t = -20; v = 40 e = 14.732965; result = 370 - 40 e
        // = 355.267035, moving up through 360 rather than down.
        {"shorter way up across 360", 350, 10, 0, 1, 0.5f, 355.267035f, 14.732965f},
        // Target becomes -10: c = 20, t = 20; v = -40 e; result = -10 + 40 e = 4.732965.
        {"shorter way down across 0", 10, 350, 0, 1, 0.5f, 4.732965f, -14.732965f},
        // c = -10, t = (100 - 20) * 0.5 = 40; result = 10 + 30 e = 21.05 passes 10, so it
        // stops on the target with no velocity.
        {"overshoot stops on target", 0, 10, 100, 1, 0.5f, 10, 0},
        // smoothTime 0 is raised to 0.0001: omega 20000, x 10000,
        // e = 1 / 235048010001 = 4.25445e-12; t = -100000; result = 10 - 100010 e
        // = 9.9999996; v = 2e9 e = 0.0085089.
        {"zero smooth time", 0, 10, 0, 0, 0.5f, 10, 0.0085089f},
        {"zero dt keeps angle and velocity", 37, 100, 5, 1, 0, 37, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float velocity = c.velocity;
        float result = smoothDampAngle(c.current, c.target, velocity, c.smoothTime, c.dt);
        EXPECT_NEAR(result, c.expected, 1e-4f);
        EXPECT_NEAR(velocity, c.expectedVelocity, 1e-5f);
    }
}

TEST(MathSmoothDamp, ZeroDtLeavesAngleAndVelocityExactlyUnchanged) {
    float velocity = -12.5f;
    EXPECT_EQ(smoothDampAngle(123.25f, 10, velocity, 0.3f, 0), 123.25f);
    EXPECT_EQ(velocity, -12.5f);
    // Already on target with some velocity: the overshoot stop must not zero it either.
    EXPECT_EQ(smoothDampAngle(10, 10, velocity, 0.3f, 0), 10.0f);
    EXPECT_EQ(velocity, -12.5f);
}

TEST(MathSmoothDamp, HalfTurnAtSixtyFpsSettlesWithinAFewSmoothTimes) {
    const float smoothTime = 0.3f;
    const float dt = 1.0f / 60.0f;
    float angle = 0;
    float velocity = 0;
    float previous = angle;
    int frames = static_cast<int>(std::lround(5 * smoothTime / dt));
    for (int i = 1; i <= frames; ++i) {
        angle = smoothDampAngle(angle, 180, velocity, smoothTime, dt);
        ASSERT_TRUE(std::isfinite(angle) && std::isfinite(velocity));
        // Critically damped: approaches monotonically and never passes the target.
        EXPECT_GE(angle, previous);
        EXPECT_LE(angle, 180.0f);
        previous = angle;
        if (i == static_cast<int>(std::lround(smoothTime / dt))) {
            // After one smooth time about 40% of the turn remains: not a snap.
            EXPECT_GT(180 - angle, 50.0f);
            EXPECT_LT(180 - angle, 100.0f);
        }
    }
    EXPECT_NEAR(angle, 180.0f, 0.2f);
    EXPECT_LT(std::abs(velocity), 5.0f);
}

}  // namespace
}  // namespace velquora
