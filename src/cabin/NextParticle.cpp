/*
 * Shows the linked object when something tagged as the player enters.
 */
#include "cabin/NextParticle.h"

#include "levelplay/Tags.h"

namespace velquora {

void NextParticle::onTriggerEnter(const ObjectRef& other) {
    if (other.compareTag(Tags::Player)) next.show();
}

}  // namespace velquora
