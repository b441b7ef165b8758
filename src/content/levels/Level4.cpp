#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Four orders down the aisle, each confirm showing the next.
void buildLevel4(const LevelContent& level) {
    SceneObject& tasks = level.addTaskQueue();
    addOrderPoint(level, tasks, dishes::Coffee, layout::aisle(1), true);
    addOrderPoint(level, tasks, dishes::Pizza, layout::aisle(3), false);
    addOrderPoint(level, tasks, dishes::Juice, layout::aisle(6), false);
    addOrderPoint(level, tasks, dishes::Sandwich, layout::aisle(9), false);
}

}  // namespace velquora
