#pragma once
// The orbit camera of an outcome: circles the avatar rig at 30 degrees per second of scaled
// time, keeping the view direction the follow camera left.

#include "platform/Script.h"

namespace velquora {

class GameManager;

class SuccessCamera : public Script<SuccessCamera> {
public:
    ScriptRef<GameManager> GM;

    void eachFrame() override;
};

}  // namespace velquora
