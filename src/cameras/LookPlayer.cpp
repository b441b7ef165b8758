/*
 * Turns the object toward Target, leaving its rotation alone without one.
 */
#include "cameras/LookPlayer.h"

namespace velquora {

void LookPlayer::eachFrame() {
    if (Target) gameObject().lookAt(Target.position());
}

}  // namespace velquora
