#pragma once
// A cut-scene camera's script: it holds the level controller and has no behaviour.

#include "platform/Script.h"

namespace velquora {

class GameManager;

class cutCam : public Script<cutCam> {
public:
    ScriptRef<GameManager> GM;
};

}  // namespace velquora
