/*
 * Starts the load at once and lets the sequence resume only when it has finished.
 */
#include "frontend/loadingscene.h"

namespace velquora {

void loadingscene::start() { startSequence(loadLevel()); }

Sequence loadingscene::loadLevel() {
    SceneLoad load = loadSceneAdditiveAsync(levelName);
    co_await load;
    loadobj.hide();
}

}  // namespace velquora
