#pragma once
// The transforms the models are placed with: a shift, and a turn in degrees about an axis.

#include <glm/gtc/matrix_transform.hpp>

#include <numbers>

namespace velquora {

inline constexpr float Degrees = std::numbers::pi_v<float> / 180;

inline glm::mat4 translation(glm::vec3 offset) { return glm::translate(glm::mat4(1), offset); }
inline glm::mat4 turn(float degrees, glm::vec3 axis) { return glm::rotate(glm::mat4(1), degrees * Degrees, axis); }

}  // namespace velquora
