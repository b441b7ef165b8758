/*
 * Drifts right while facing its target; the forward speed falls from 10 by 2 a second, reversing
 * after 5 s.
 */
#include "movement/TranslateRight.h"

#include "movement/FacingMover.h"

namespace velquora {

namespace {
constexpr float StartSpeed = 10;
constexpr FacingMotion Motion{.sideways = 4, .rate = -2};
}  // namespace

void TranslateRight::start() { a = StartSpeed; }

void TranslateRight::eachFrame() { moveFacing(gameObject(), target, a, Motion, deltaTime()); }

}  // namespace velquora
