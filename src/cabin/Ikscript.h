#pragma once
// Makes both hands (and optionally the head) of the avatar model follow target points, so that
// a carried tray or parachute sits in the hands. A task enables it and sets ikActive.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class Ikscript : public Script<Ikscript> {
public:
    AnimatorRef animator;
    bool ikActive = false;  // true: the hands follow their targets
    ObjectRef rightHandObj;  // the grip of the carried prop
    ObjectRef LeftHandObj;   // driven only when a right-hand target exists
    ObjectRef lookObj;       // optional look-at target for the head

    void onInverseKinematics() override { followTargets(); }
    void eachFrame() override { followTargets(); }

private:
    void followTargets();
};

}  // namespace velquora
