#include "content/levels/LevelContent.h"

namespace velquora {

void buildLevel5(const LevelContent& level) {
    level.addCutSceneSet();
    level.addTaskQueue();
}

}  // namespace velquora
