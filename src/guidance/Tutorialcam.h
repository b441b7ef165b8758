#pragma once
// A tour camera's script: it holds the level controller and has no behaviour.

#include "platform/Script.h"

namespace velquora {

class GameManager;

class Tutorialcam : public Script<Tutorialcam> {
public:
    ScriptRef<GameManager> GM;
};

}  // namespace velquora
