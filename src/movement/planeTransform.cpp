/*
 * The forward speed falls from 5 to 0 over about 12.5 units of travel, then goes negative without
 * a limit.
 */
#include "movement/planeTransform.h"

#include "movement/FacingMover.h"

namespace velquora {

namespace {
constexpr float StartSpeed = 5;
constexpr FacingMotion Motion{.sideways = 2, .rate = -1};
}  // namespace

void planeTransform::start() { a = StartSpeed; }

void planeTransform::eachFrame() { moveFacing(gameObject(), target, a, Motion, deltaTime()); }

}  // namespace velquora
