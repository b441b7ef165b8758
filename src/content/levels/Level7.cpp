#include "content/levels/LevelContent.h"

#include "cameras/CamBack.h"

namespace velquora {

void buildLevel7(const LevelContent& level) {
    // The shot drifts back once the jolt of the opening cut scene ends.
    level.addCutSceneSet().addScript<CamBack>().setEnabled(false);
    level.addTaskQueue();
}

}  // namespace velquora
