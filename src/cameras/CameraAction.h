#pragma once
// The mover of the level controller's cut-scene camera: moves along its own forward axis at
// `a` units per second of scaled time.

#include "platform/Script.h"

namespace velquora {

class GameManager;

class CameraAction : public Script<CameraAction> {
public:
    ScriptRef<GameManager> GM;  // the level controller
    float a = 0;                // forward speed, world units per second; 0 on start

    void start() override;
    void eachFrame() override;
};

}  // namespace velquora
