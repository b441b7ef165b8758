#pragma once
// Sends the avatar rig walking to an authored destination through its navigation agent
// (the level-1 walkthrough), setting the walk flag of the rig's first avatar model.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class GameManager;

class navmeshTest : public Script<navmeshTest> {
public:
    NavAgentRef agent;
    ObjectRef Destination;
    ScriptRef<GameManager> GM;

    void start() override;
};

}  // namespace velquora
