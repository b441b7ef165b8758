#pragma once
// The washroom passenger's trigger volume: the avatar walking up offers the conversation, in
// which the passenger asks for the washroom and then walks off along her path.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class GameManager;

class GoWashroom : public Script<GoWashroom> {
public:
    ObjectRef WashroomBtn;  // starts the conversation; stays shown until pressed
    ScriptRef<GameManager> GM;

    // The avatar shows WashroomBtn; nothing hides it when the avatar leaves.
    void onTriggerEnter(const ObjectRef& other) override;

    // Bound to WashroomBtn.
    void GoToWashroom();
    // The conversation, 9 s of scaled game time with the joystick hidden throughout: her line
    // after 1 s, the attendant's answer 4 s later, and 4 s after that she walks off, the next
    // task is shown and this trigger removed.
    Sequence Talk();
};

}  // namespace velquora
