#include "cabin/CallReady.h"
#include "content/CabinLayout.h"
#include "content/levels/LevelContent.h"

namespace velquora {

namespace {
// Square in front of the phone, a step out from the wall; shallow enough to keep clear of the
// cockpit's order points behind the cockpit wall.
constexpr Vec3 PhonePointAt{layout::CabinHalfWidth - 0.8f, 0, layout::WallPhoneZ};
constexpr Vec3 PhonePointSize{1.2f, 2.5f, 1.0f};
constexpr float FacingRightWall = 90;
}  // namespace

SceneObject& addPhonePoint(const LevelContent& level, const Author& tasks, bool shown) {
    SceneObject& point =
        taskPoint(shown ? tasks.shown("CallReady") : tasks.hidden("CallReady"), PhonePointAt, PhonePointSize);
    point.setRotation(Quat::fromEuler(0, FacingRightWall, 0));
    point.addScript<CallReady>().GM = level.build.self;
    return point;
}

}  // namespace velquora
