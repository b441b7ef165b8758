#include "cameras/VehicleCamera.h"

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <optional>

namespace velquora {

namespace {

// Rate of the turn toward a fixed view, per second of scaled time.
constexpr float FixedViewTurnRate = 5;

}  // namespace

void VehicleCamera::wake() { publishPivot(); }

void VehicleCamera::eachFrame() {
    publishPivot();
    // A wrap back to follow mode falls through to the follow update in the same frame.
    if (input().wentDown(Key::C)) nextView();

    if (Switch >= 1) {
        showFixedView();
        return;
    }
    follow();
}

void VehicleCamera::publishPivot() {
    SceneObject* self = gameObject().get();
    Camera* camera = self ? self->component<Camera>() : nullptr;
    if (!camera) return;
    camera->follows = target;
    camera->pivotHeight = height;
    camera->clearanceMask = lineOfSightMask;
}

void VehicleCamera::CamSwitch() { nextView(); }
void VehicleCamera::AngleChange() { nextView(); }

void VehicleCamera::ManViewSet() {
    smooth = 0.3f;
    distance = 2.75f;
    height = 1.7f;
    Angle = 18.18f;
}

void VehicleCamera::CarViewSet() {
    smooth = 0.3f;
    distance = 7.13f;
    height = 0.97f;
    Angle = 25;
}

void VehicleCamera::nextView() {
    // Same as adding 1 and wrapping above the view count, without overflowing an authored
    // value near the integer limit.
    const long count = static_cast<long>(cameraSwitchView.size());
    Switch = Switch >= count ? 0 : Switch + 1;
}

void VehicleCamera::showFixedView() {
    const ObjectRef view = listElement(cameraSwitchView, static_cast<long>(Switch) - 1);
    // A missing view (a destroyed entry, or Switch set past the list) leaves the camera
    // where it is instead of snapping it to the origin.
    if (!view) return;
    const ObjectRef camera = gameObject();
    camera.setPosition(view.position());
    camera.setRotation(nlerp(camera.rotation(), view.rotation(), std::min(FixedViewTurnRate * deltaTime(), 1.0f)));
}

void VehicleCamera::follow() {
    if (!target) return;
    const ObjectRef camera = gameObject();

    const float heading =
        smoothDampAngle(camera.eulerAngles().heading, target.eulerAngles().heading, yVelocity, smooth, deltaTime());
    const Quat rotation = followRotation(Angle, heading);
    camera.setRotation(rotation);

    const Vec3 pivot = target.position() + Vec3::up() * height;
    const Vec3 back = rotation * Vec3::back();
    float reach = distance;
    // Scenery on the mask between the pivot and the camera pulls the camera in onto it.
    if (const std::optional<float> hit = raycast(pivot, back, distance, lineOfSightMask)) reach = *hit;
    camera.setPosition(pivot + back * reach);
}

Quat VehicleCamera::followRotation(float tilt, float heading) {
    auto& last = followRotation_;
    if (!last.known || !sameBits(last.tilt, tilt) || !sameBits(last.heading, heading)) {
        last = {tilt, heading, Quat::fromEuler(tilt, heading, 0), true};
    }
    return last.rotation;
}

}  // namespace velquora
