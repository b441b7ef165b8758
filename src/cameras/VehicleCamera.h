#pragma once
// The play camera: trails its target behind and above at a fixed downward tilt, turns with
// the target's heading after a smooth delay, pulls in when scenery blocks the line of sight,
// and can be switched through a list of fixed views.

#include "platform/Components.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

#include <vector>

namespace velquora {

class VehicleCamera : public Script<VehicleCamera> {
public:
    ObjectRef target;
    float smooth = 0.3f;    // seconds
    float distance = 6;     // world units behind the pivot when nothing is in the way
    float height = 2;       // of the pivot above the target's origin
    float Angle = 20;       // downward tilt, degrees
    std::vector<ObjectRef> cameraSwitchView;
    LayerMask lineOfSightMask = 0;
    float yVelocity = 0;    // heading smoothing state, degrees per second
    int Switch = 0;         // 0 follows the target; k shows fixed view k

    void wake() override;
    void eachFrame() override;

    void CamSwitch();
    void AngleChange();
    void ManViewSet();
    void CarViewSet();

    // Places the camera behind and above its target at once, as each frame's update does: a
    // target moved after this frame's update is then seen from where it stands.
    void follow();

private:
    // Tells a front end, through this object's camera, what the view follows: the pivot
    // `height` above the target, kept clear of `lineOfSightMask`.
    void publishPivot();
    // Steps to the next view: 1, 2, ..., N, then back to follow mode.
    void nextView();
    void showFixedView();
    // Quat::fromEuler(tilt, heading, 0), kept for the last tilt and heading: a camera settled
    // behind a target that stands still asks for the same one frame after frame.
    Quat followRotation(float tilt, float heading);

    struct {
        float tilt = 0, heading = 0;
        Quat rotation;
        bool known = false;
    } followRotation_;
};

}  // namespace velquora
