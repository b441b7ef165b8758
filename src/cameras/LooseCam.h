#pragma once
// The time-up camera: starts above and behind-left of its target and keeps aiming at it;
// while the time-up banner is shown it also circles the target at 60 degrees per second of
// scaled time.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class GameManager;

class LooseCam : public Script<LooseCam> {
public:
    ObjectRef playerCar;           // what to aim at and circle
    ScriptRef<GameManager> gameM;  // the level controller; its time-up banner starts the orbit

    void wake() override;
    void start() override;
    void eachFrame() override;

private:
    // Tells a front end what the shot is about (Camera::follows), so that walls stay out of it.
    void publishPivot();
};

}  // namespace velquora
