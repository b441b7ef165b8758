/*
 * Drives the door's two animator flags from the avatar's entry and exit, with a timed sequence
 * ending the closing phase.
 */
#include "cabin/DoorScript.h"

#include "levelplay/Tags.h"

namespace velquora {

void DoorScript::onTriggerEnter(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    gameObject().animator().setBool("openDoor", true);
    notifyPlayer(Feedback::DoorMoved);
}

void DoorScript::onTriggerExit(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    const AnimatorRef door = gameObject().animator();
    door.setBool("openDoor", false);
    // Raised only after openDoor is dropped, so leaving never asks for both at once.
    door.setBool("closeDoor", true);
    notifyPlayer(Feedback::DoorMoved);
    startSequence(Closing());
}

Sequence DoorScript::Closing() {
    co_await wait(2);
    gameObject().animator().setBool("closeDoor", false);
}

}  // namespace velquora
