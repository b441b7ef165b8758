#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Two orders after the opening cut scene: the first passenger's confirm shows the second.
void buildLevel3(const LevelContent& level) {
    level.addCutSceneSet();
    SceneObject& tasks = level.addTaskQueue();
    const Author passengers = level.build.under(level.author().shown("Passengers"));
    addSeatedOrder(level, tasks, passengers, dishes::Tea, 1, SeatSide::Left, true);
    addSeatedOrder(level, tasks, passengers, dishes::Burger, 4, SeatSide::Right, false);
}

}  // namespace velquora
