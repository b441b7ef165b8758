/*
 * Seats passengers in rows 1, 3, 6 and 9 and puts their order points straight under the task
 * queue. The first call alone passes true, so the coffee starts shown and the others wait hidden
 * in call order.
 */
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Four orders down the aisle, each confirm showing the next.
void buildLevel4(const LevelContent& level) {
    SceneObject& tasks = level.addTaskQueue();
    const Author passengers = level.build.under(level.author().shown("Passengers"));
    addSeatedOrder(level, tasks, passengers, dishes::Coffee, 1, SeatSide::Left, true);
    addSeatedOrder(level, tasks, passengers, dishes::Pizza, 3, SeatSide::Right, false);
    addSeatedOrder(level, tasks, passengers, dishes::Juice, 6, SeatSide::Left, false);
    addSeatedOrder(level, tasks, passengers, dishes::Sandwich, 9, SeatSide::Right, false);
}

}  // namespace velquora
