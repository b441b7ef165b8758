#include "app/render/Pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <numbers>

namespace velquora {

namespace {

constexpr float Degrees = std::numbers::pi_v<float> / 180;

// Turns about `axis` through `pivot`.
glm::mat4 about(glm::vec3 pivot, float degrees, glm::vec3 axis) {
    return glm::translate(glm::mat4(1), pivot) * glm::rotate(glm::mat4(1), degrees * Degrees, axis) *
           glm::translate(glm::mat4(1), -pivot);
}

// Joint angles in degrees: a limb's swing is positive forward (toward +z), a knee's bend
// positive backward, an elbow's bend positive forward, an arm's spread positive away from the
// body.
struct Angles {
    float thigh[2]{}, knee[2]{}, arm[2]{}, spread[2]{}, elbow[2]{};
    float headTurn = 0, headNod = 0, lean = 0, drop = 0, bob = 0;
};

Angles anglesOf(const Pose& pose) {
    Angles a;
    const float t = static_cast<float>(pose.time);
    // Walking and running: legs in opposite phase, arms against the legs.
    const float stride = pose.run > 0 ? 2.6f : 1.7f;
    const float phase = 2 * std::numbers::pi_v<float> * stride * t;
    const float legSwing = 25 * pose.walk + 45 * pose.run, armSwing = 20 * pose.walk + 40 * pose.run;
    for (int side = 0; side < 2; ++side) {
        const float s = std::sin(phase + (side ? std::numbers::pi_v<float> : 0));
        a.thigh[side] = legSwing * s;
        a.knee[side] = (20 * pose.walk + 55 * pose.run) * std::max(0.0f, -s);
        a.arm[side] = -armSwing * s;
        a.spread[side] = 4;
    }
    a.bob = (0.02f * pose.walk + 0.05f * pose.run) * std::abs(std::sin(phase));
    a.lean = 8 * pose.run;
    // Idle: breathing and a slow look around.
    a.bob += 0.006f * std::sin(2.1f * t);
    a.headTurn = 12 * std::sin(0.6f * t);
    // Talking: nods and a hand that gestures.
    if (pose.talk > 0) {
        a.headNod = pose.talk * 6 * std::sin(5.5f * t);
        a.arm[1] = pose.talk * (35 + 15 * std::sin(3.1f * t));
    }
    if (pose.sit > 0) {
        for (int side = 0; side < 2; ++side) {
            a.thigh[side] = 90 * pose.sit;
            a.knee[side] = 90 * pose.sit;
            a.arm[side] = 30 * pose.sit;
        }
        a.drop = 0.3f * pose.sit;
        a.bob = 0.004f * std::sin(2.1f * t);
    }
    // Carrying: the right hand holds the tray up at head height (Model.h, HeldTrayTop).
    if (pose.carry > 0) {
        a.arm[1] = 106 * pose.carry;
        a.spread[1] = 4;
    }
    if (pose.pick > 0) {
        a.lean = 35 * pose.pick;
        for (int side = 0; side < 2; ++side) a.arm[side] = 60 * pose.pick;
    }
    // On the phone: the right elbow out in front, the forearm folded up to hold the phone at the
    // ear (Models.cpp, handPhone).
    if (pose.phone > 0) {
        a.arm[1] = 69 * pose.phone;
        a.spread[1] = 24 * pose.phone;
        a.elbow[1] = 144 * pose.phone;
        a.headTurn = 0;
    }
    return a;
}

}  // namespace

Pose poseFromFlags(const AnimatorFlags& flags, double time) {
    Pose pose;
    pose.time = time;
    pose.run = flagSet(flags, "run") ? 1.0f : 0.0f;
    pose.walk = pose.run > 0 ? 0.0f : flagSet(flags, "walk") ? 1.0f : 0.0f;
    pose.sit = flagSet(flags, "sit") ? 1.0f : 0.0f;
    pose.talk = flagSet(flags, "talk1") ? 1.0f : 0.0f;
    pose.phone = flagSet(flags, "phone") || flagSet(flags, "pickPhone") ? 1.0f : 0.0f;
    pose.carry = flagSet(flags, "serve") ? 1.0f : 0.0f;
    pose.pick = flagSet(flags, "pick") ? 1.0f : 0.0f;
    return pose;
}

JointMatrices jointMatrices(const Model& model, const Pose& pose) {
    JointMatrices matrices;
    matrices.fill(glm::mat4(1));
    if (!model.character) return matrices;
    const Angles a = anglesOf(pose);
    const auto pivot = [&](Joint joint) { return model.pivots[static_cast<size_t>(joint)]; };
    const auto set = [&](Joint joint, const glm::mat4& local) {
        matrices[static_cast<size_t>(joint)] = matrices[static_cast<size_t>(parentJoint(joint))] * local;
    };
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    matrices[static_cast<size_t>(Joint::Root)] = glm::translate(glm::mat4(1), {0, a.bob - a.drop, 0});
    set(Joint::Body, about(pivot(Joint::Body), a.lean, x));
    set(Joint::Head, about(pivot(Joint::Head), a.headTurn, y) * about(pivot(Joint::Head), a.headNod, x));
    // Left is index 0 (−x): a spread turns it toward −x, the right one toward +x.
    const Joint arms[] = {Joint::LeftArm, Joint::RightArm}, forearms[] = {Joint::LeftForearm, Joint::RightForearm},
                thighs[] = {Joint::LeftThigh, Joint::RightThigh}, shins[] = {Joint::LeftShin, Joint::RightShin};
    for (int side = 0; side < 2; ++side) {
        const float outward = side ? 1.0f : -1.0f;
        set(arms[side],
            about(pivot(arms[side]), outward * a.spread[side], z) * about(pivot(arms[side]), -a.arm[side], x));
        set(forearms[side], about(pivot(forearms[side]), -a.elbow[side], x));
        set(thighs[side], about(pivot(thighs[side]), -a.thigh[side], x));
        set(shins[side], about(pivot(shins[side]), a.knee[side], x));
    }
    return matrices;
}

}  // namespace velquora
