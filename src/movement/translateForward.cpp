/*
 * Without sideways drift it gains about half a unit in 1 s, and towards a still target loses it by
 * 2 s.
 */
#include "movement/translateForward.h"

#include "movement/FacingMover.h"

namespace velquora {

namespace {
constexpr float StartSpeed = 1;
constexpr FacingMotion Motion{.sideways = 0, .rate = -1};
}  // namespace

void translateForward::start() { a = StartSpeed; }

void translateForward::eachFrame() { moveFacing(gameObject(), target, a, Motion, deltaTime()); }

}  // namespace velquora
