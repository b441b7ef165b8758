#pragma once
// A character's pose from its animator's flags and the time: legs swing when walking or running,
// the body sits, arms carry, reach or hold a phone, the head turns while talking. Procedural,
// and a function of its inputs only, so the same frame always draws the same pose.

#include "app/render/Model.h"
#include "platform/RenderList.h"

#include <array>

namespace velquora {

// How much of each activity the figure shows, 0..1 (1: fully).
struct Pose {
    float walk = 0, run = 0, sit = 0, talk = 0, phone = 0, carry = 0, pick = 0;
    double time = 0;  // seconds; the cycles' clock
};

// The pose the named animator flags ask for ("walk", "run", "sit", "talk1", "serve", "phone",
// "pickPhone", "pick"; an idle figure breathes), at `time` seconds.
Pose poseFromFlags(const AnimatorFlags& flags, double time);

// Model space after the pose from model space at rest, one matrix per joint.
using JointMatrices = std::array<glm::mat4, JointCount>;
JointMatrices jointMatrices(const Model& model, const Pose& pose);

}  // namespace velquora
