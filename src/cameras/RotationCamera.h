#pragma once
// An orbit camera: starts above and behind-left of its target, then keeps aiming at it while
// circling it at 30 degrees per second of scaled time.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class RotationCamera : public Script<RotationCamera> {
public:
    ObjectRef playerCar;  // what to circle

    void start() override;
    void eachFrame() override;
};

}  // namespace velquora
