#include "movement/GiveWay.h"

#include "platform/Math.h"

namespace velquora {

namespace {
// How far ahead a step is probed: less than a frame's walk at any rate the walkers go.
constexpr float StepProbe = 0.05f;

float acrossTheFloor(Vec3 a, Vec3 b) { return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }
}  // namespace

void GiveWay::eachFrame() {
    const ObjectRef self = gameObject();
    const Vec3 at = self.position();
    // A walker faces the way it walks, so its next step lies along its forward axis.
    const Vec3 next = at + self.rotation() * Vec3::forward() * StepProbe;
    bool blocked = false;
    for (const ObjectRef& other : others) {
        if (!other.shown()) continue;
        const Vec3 there = other.position();
        const float after = acrossTheFloor(next, there);
        blocked = blocked || (after < keep && after < acrossTheFloor(at, there));
    }
    self.pathMover().setEnabled(!blocked);
}

}  // namespace velquora
