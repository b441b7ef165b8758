#include "content/levels/LevelContent.h"

namespace velquora {

void buildLevel3(const LevelContent& level) {
    level.addCutSceneSet();
    level.addTaskQueue();
}

}  // namespace velquora
