#include "cabin/NextParticle.h"

namespace velquora {

void NextParticle::onTriggerEnter(const ObjectRef& other) {
    if (other.compareTag("Player")) next.show();
}

}  // namespace velquora
