/*
 * Looks up the level controller first, because the walk flag is set on a model reached through its
 * Character list.
 */
#include "movement/navmeshTest.h"

#include "levelplay/GameManager.h"

namespace velquora {

void navmeshTest::start() {
    GM = findFirstScript<GameManager>();
    agent = gameObject().navAgent();
    agent.setDestination(Destination.position());
    listElement(GM->Character, 0).child(0).animator().setBool("walk", true);
}

}  // namespace velquora
