#pragma once
// Vectors, rotations and angle helpers of the engine layer.
// World axes: x right, y up, z forward (left-handed). Angles are degrees at every interface.

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

namespace velquora {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
    friend bool operator==(const Vec3&, const Vec3&) = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Unit vector in the same direction; the zero vector stays zero.
    Vec3 normalized() const;
};

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product.
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

// Euler angles in degrees: pitch about x, heading about y, roll about z.
struct Euler {
    float pitch = 0, heading = 0, roll = 0;
};

// Unit quaternion. Rotations compose as in `a * b`: b is applied first, then a.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Rotation by `degrees` about `axis` (need not be unit); positive turns follow the
    // left-handed rule: a positive heading turns +z toward +x.
    static Quat angleAxis(float degrees, Vec3 axis);
    // Roll about z first, then pitch about x, then heading about y.
    static Quat fromEuler(Euler e);
    static Quat fromEuler(float pitch, float heading, float roll) { return fromEuler({pitch, heading, roll}); }
    // Rotation whose forward axis points along `forward` with `up` as the up hint.
    // A zero `forward` gives the identity.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;  // rotate a vector
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // Heading in [0, 360), pitch in [-90, 90], roll in [0, 360) for rotations built by fromEuler.
    Euler toEuler() const;
    friend bool operator==(const Quat&, const Quat&) = default;
};

// Normalized linear interpolation along the shorter arc; t is clamped to 0..1.
Quat nlerp(Quat a, Quat b, float t);

// The angle in degrees between two rotations (0 to 180).
float angleBetween(Quat a, Quat b);

float clamp01(float v);
// a + b held at the ends of the int range instead of overflowing (stored values are outside
// input).
constexpr int addSaturated(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
// `value` wrapped into [0, length).
float repeat(float value, float length);
// Shortest signed difference from `current` to `target`, in (-180, 180].
float deltaAngle(float current, float target);

// Critically damped smoothing of an angle toward `target` along the shorter way, with no
// speed limit. `velocity` is the caller's state (degrees per second), kept between calls.
// With dt = 0 neither the angle nor the velocity changes.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

// Equal bit for bit: unlike ==, tells 0 from −0 and a NaN equals itself. What is computed from
// values that are the same bit for bit is the same.
constexpr bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
constexpr bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
constexpr bool sameBits(Quat a, Quat b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace velquora
