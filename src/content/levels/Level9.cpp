#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Six orders down the aisle, each confirm showing the next.
void buildLevel9(const LevelContent& level) {
    SceneObject& tasks = level.addTaskQueue();
    addOrderPoint(level, tasks, dishes::Sandwich, layout::aisle(0), true);
    addOrderPoint(level, tasks, dishes::Tea, layout::aisle(2), false);
    addOrderPoint(level, tasks, dishes::Burger, layout::aisle(5), false);
    addOrderPoint(level, tasks, dishes::Coffee, layout::aisle(7), false);
    addOrderPoint(level, tasks, dishes::Juice, layout::aisle(9), false);
    addOrderPoint(level, tasks, dishes::Pizza, layout::aisle(10), false);
}

}  // namespace velquora
