#include "frontend/loadingscene.h"

#include "platform/Engine.h"

namespace velquora {

void loadingscene::start() { startSequence(loadLevel()); }

Sequence loadingscene::loadLevel() {
    // The handle lives in the sequence frame, so the completion flag outlives the wait.
    SceneLoad load = loadSceneAdditiveAsync(levelName);
    co_await load;
    loadobj.hide();
}

}  // namespace velquora
