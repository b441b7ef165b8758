#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velquora {

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// Below this length a direction is treated as absent.
constexpr float DirectionEpsilon = 1e-5f;

// cos(pitch) below this means pitch is within ~0.02 degrees of +-90: heading and roll then
// turn about the same axis, so the split between them is meaningless and roll is set to 0.
constexpr double GimbalCosine = 3e-4;

struct DVec3 {
    double x, y, z;
};

DVec3 toDouble(Vec3 v) { return {v.x, v.y, v.z}; }

DVec3 crossD(DVec3 a, DVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double lengthD(DVec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Makes `v` unit length; false when it is too short to have a direction.
bool normalizeD(DVec3& v) {
    double len = lengthD(v);
    if (!(len > DirectionEpsilon)) return false;
    v = {v.x / len, v.y / len, v.z / len};
    return true;
}

double repeatD(double value, double length) {
    if (!(length > 0.0) || !std::isfinite(value)) return 0.0;
    return value - std::floor(value / length) * length;
}

// Wraps into [0, length) and keeps the result inside after rounding to float, which can
// otherwise land exactly on `length` for values just below zero.
float repeatF(double value, double length) {
    auto result = static_cast<float>(repeatD(value, length));
    auto top = std::nextafter(static_cast<float>(length), 0.0f);
    return std::clamp(result, 0.0f, std::max(top, 0.0f));
}

double deltaAngleD(double current, double target) {
    double d = repeatD(target - current, 360.0);
    return d > 180.0 ? d - 360.0 : d;
}

}  // namespace

Vec3 Vec3::normalized() const {
    float len = length();
    if (!(len > DirectionEpsilon)) return zero();
    return *this / len;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    DVec3 n = toDouble(axis);
    if (!normalizeD(n)) return identity();
    // With the Hamilton product on the coordinates as given, this sign already turns +z
    // toward +x for a positive angle about +y, which is the left-handed sense we want.
    double half = degrees * RadiansPerDegree * 0.5;
    double s = std::sin(half);
    return {static_cast<float>(n.x * s), static_cast<float>(n.y * s),
            static_cast<float>(n.z * s), static_cast<float>(std::cos(half))};
}

Quat Quat::fromEuler(Euler e) {
    return angleAxis(e.heading, Vec3::up()) * angleAxis(e.pitch, Vec3::right()) *
           angleAxis(e.roll, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    DVec3 f = toDouble(forward);
    if (!normalizeD(f)) return identity();

    // Right is up x forward in this frame; when the hint is parallel to forward (or
    // missing), fall back to world up, and for a vertical forward to world right.
    DVec3 r = crossD(toDouble(up), f);
    if (!normalizeD(r)) {
        r = crossD({0, 1, 0}, f);
        if (!normalizeD(r)) r = {1, 0, 0};
    }
    DVec3 u = crossD(f, r);

    // Rotation matrix with columns right, up, forward, converted to a quaternion by the
    // largest-diagonal branch to stay accurate for every orientation.
    double m00 = r.x, m01 = u.x, m02 = f.x;
    double m10 = r.y, m11 = u.y, m12 = f.y;
    double m20 = r.z, m21 = u.z, m22 = f.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quat{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                static_cast<float>(qw)}
        .normalized();
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // q v q^-1 expanded: v + w t + u x t with t = 2 u x v.
    Vec3 u{x, y, z};
    Vec3 t = 2.0f * cross(u, v);
    return v + w * t + cross(u, t);
}

Quat Quat::normalized() const {
    double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(len > 1e-12) || !std::isfinite(len)) return identity();
    return {static_cast<float>(x / len), static_cast<float>(y / len),
            static_cast<float>(z / len), static_cast<float>(w / len)};
}

Euler Quat::toEuler() const {
    Quat q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;

    // The rotation matrix elements needed for R = Ry(heading) Rx(pitch) Rz(roll).
    double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double r02 = 2.0 * (qx * qz + qy * qw);
    double r10 = 2.0 * (qx * qy + qz * qw);
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double r12 = 2.0 * (qy * qz - qx * qw);
    double r20 = 2.0 * (qx * qz - qy * qw);
    double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // Row y is (cos p sin r, cos p cos r, -sin p); atan2 keeps pitch accurate near +-90
    // where asin would lose precision.
    double cosPitch = std::hypot(r10, r11);
    double pitch, heading, roll;
    if (cosPitch < GimbalCosine) {
        pitch = r12 < 0.0 ? 90.0 : -90.0;
        roll = 0.0;
        // With roll 0 the first column is (cos h, *, -sin h).
        heading = std::atan2(-r20, r00) * DegreesPerRadian;
    } else {
        pitch = std::atan2(-r12, cosPitch) * DegreesPerRadian;
        // Forward column is (sin h cos p, -sin p, cos h cos p).
        heading = std::atan2(r02, r22) * DegreesPerRadian;
        roll = std::atan2(r10, r11) * DegreesPerRadian;
    }
    return {static_cast<float>(pitch), repeatF(heading, 360.0), repeatF(roll, 360.0)};
}

Quat nlerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    t = clamp01(t);
    float s = 1.0f - t;
    return Quat{s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w}
        .normalized();
}

float angleBetween(Quat a, Quat b) {
    a = a.normalized();
    b = b.normalized();
    // The relative rotation a^-1 b has w = dot(a, b); atan2 of its parts stays precise for
    // small angles where acos of the dot would not.
    Quat rel = a.inverse() * b;
    double sinHalf = std::sqrt(double(rel.x) * rel.x + double(rel.y) * rel.y +
                               double(rel.z) * rel.z);
    double cosHalf = std::abs(double(rel.w));
    return static_cast<float>(2.0 * std::atan2(sinHalf, cosHalf) * DegreesPerRadian);
}

float clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

float repeat(float value, float length) { return repeatF(value, length); }

float deltaAngle(float current, float target) {
    return static_cast<float>(deltaAngleD(current, target));
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // A non-positive step would run the integrator backwards (and can divide by zero).
    if (!(dt > 0.0f)) return current;

    double cur = current;
    double goal = cur + deltaAngleD(cur, target);
    double omega = 2.0 / std::max(double(smoothTime), 0.0001);
    double x = omega * dt;
    double e = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
    double change = cur - goal;
    double temp = (velocity + omega * change) * dt;
    double vel = (velocity - omega * temp) * e;
    double result = goal + (change + temp) * e;

    // Never pass the target: stop on it instead.
    if ((goal - cur > 0.0) == (result > goal)) {
        result = goal;
        vel = 0.0;
    }
    velocity = static_cast<float>(vel);
    return static_cast<float>(result);
}

}  // namespace velquora
