#pragma once
// A door that opens while the avatar stands in its trigger volume and closes when it leaves,
// through the flags "openDoor" and "closeDoor" of the door's own animator.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class DoorScript : public Script<DoorScript> {
public:
    void onTriggerEnter(const ObjectRef& other) override;
    void onTriggerExit(const ObjectRef& other) override;

    // Clears "closeDoor" 2 s after the avatar left, so the state machine can rest.
    Sequence Closing();
};

}  // namespace velquora
