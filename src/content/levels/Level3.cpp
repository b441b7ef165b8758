#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Two orders after the opening cut scene: the first passenger's confirm shows the second.
void buildLevel3(const LevelContent& level) {
    level.addCutSceneSet();
    SceneObject& tasks = level.addTaskQueue();
    addOrderPoint(level, tasks, dishes::Tea, layout::aisle(1), true);
    addOrderPoint(level, tasks, dishes::Burger, layout::aisle(4), false);
}

}  // namespace velquora
