#pragma once
// The parachute pick-up point: a trigger volume where the attendant takes the parachutes.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class GameManager;

class PickParaChute : public Script<PickParaChute> {
public:
    ScriptRef<GameManager> GM;

    // The pick-up button is shown while the avatar stands here and hidden when it leaves.
    void onTriggerStay(const ObjectRef& other) override;
    void onTriggerExit(const ObjectRef& other) override;

    // Bound to PickBtn: switches this point off and starts the level controller's pick-up,
    // which removes this point as GM.temp.
    void Pick();
};

}  // namespace velquora
