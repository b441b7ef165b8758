#pragma once
// The phone point: a trigger volume at the cabin phone where the attendant may answer the
// captain's call. Its own copy of the call is for scenes that bind the answer button to it.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class GameManager;

class CallReady : public Script<CallReady> {
public:
    ScriptRef<GameManager> GM;

    // While the avatar stands here: the answer button shown, the avatar held to the point's
    // facing (on every physics step), and this point noted as GM.temp.
    void onTriggerStay(const ObjectRef& other) override;
    // The avatar leaving hides the answer button.
    void onTriggerExit(const ObjectRef& other) override;

    // The call, switching off this point's volume; after the captain's tea order it shows three
    // follow-up tasks and leaves the joystick hidden and this point in place.
    void planeCall();
    Sequence OnPhone();
};

}  // namespace velquora
