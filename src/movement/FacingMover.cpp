/*
 * The frame's step uses the old facing and speed; the turn and the changed speed count from the
 * next.
 */
#include "movement/FacingMover.h"

namespace velquora {

void moveFacing(const ObjectRef& self, const ObjectRef& target, float& a, FacingMotion motion, float dt) {
    self.translate(Vec3::right() * (motion.sideways * dt));
    self.translate(Vec3::forward() * (a * dt));
    if (target) self.lookAt(target.position());
    a += motion.rate * dt;
}

}  // namespace velquora
