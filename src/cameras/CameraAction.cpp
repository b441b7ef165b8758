/*
 * Holds its object still until other code changes `a` after start() has zeroed it.
 */
#include "cameras/CameraAction.h"

namespace velquora {

void CameraAction::start() { a = 0; }

void CameraAction::eachFrame() { gameObject().translate(Vec3::forward() * (a * deltaTime()), Space::Self); }

}  // namespace velquora
