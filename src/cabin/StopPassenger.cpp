#include "cabin/StopPassenger.h"

#include "levelplay/Tags.h"

namespace velquora {

void StopPassenger::onTriggerEnter(const ObjectRef& other) {
    if (!other.compareTag(Tags::Passenger)) return;
    other.animator().setBool("idle", true);
    other.pathMover().destroy();
    temp = other;
    startSequence(Sit());
}

// Reads `temp` after the wait: a second passenger entering meanwhile is the one both pending
// sits act on.
Sequence StopPassenger::Sit() {
    co_await wait(1);
    const AnimatorRef passenger = temp.animator();
    passenger.setBool("idle", false);
    passenger.setBool("sit", true);
    temp.setRotation(gameObject().rotation());
}

}  // namespace velquora
