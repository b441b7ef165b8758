#pragma once
// The one rule of the movers that keep facing a target: each frame they drift along their own
// right axis, move along their own forward axis at their speed `a`, turn to face the target,
// and then change `a` by its rate. All of it scales with the frame's scaled time.

#include "platform/ObjectRef.h"

namespace velquora {

struct FacingMotion {
    float sideways;  // units per second along the own right axis
    float rate;      // change of the forward speed per second
};

// Moves `self` one frame of `dt` seconds and updates its forward speed `a`. A missing target
// leaves the facing as it is.
void moveFacing(const ObjectRef& self, const ObjectRef& target, float& a, FacingMotion motion, float dt);

}  // namespace velquora
