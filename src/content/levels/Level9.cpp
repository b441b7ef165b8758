/*
 * Builds a chain of orders whose sequence is the order of the calls, since each call appends its
 * point to the queue.
 */
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Six orders down the aisle, each confirm showing the next.
void buildLevel9(const LevelContent& level) {
    SceneObject& tasks = level.addTaskQueue();
    const Author passengers = level.build.under(level.author().shown("Passengers"));
    // The one order that starts shown; passing true further down would open a later order early.
    // Rows must differ, as each passenger is named after its row.
    addSeatedOrder(level, tasks, passengers, dishes::Sandwich, 0, SeatSide::Left, true);
    addSeatedOrder(level, tasks, passengers, dishes::Tea, 2, SeatSide::Right, false);
    addSeatedOrder(level, tasks, passengers, dishes::Burger, 5, SeatSide::Left, false);
    addSeatedOrder(level, tasks, passengers, dishes::Coffee, 7, SeatSide::Right, false);
    addSeatedOrder(level, tasks, passengers, dishes::Juice, 9, SeatSide::Left, false);
    addSeatedOrder(level, tasks, passengers, dishes::Pizza, 10, SeatSide::Right, false);
}

}  // namespace velquora
