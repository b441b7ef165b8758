/*
 * Gathers the order points under one shown "Orders" child, so the queue itself holds a single
 * entry and no order waits for another.
 */
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Six orders, all open from the start and taken in any order.
void buildLevel8(const LevelContent& level) {
    SceneObject& orders = level.build.under(level.addTaskQueue()).shown("Orders");
    const Author passengers = level.build.under(level.author().shown("Passengers"));
    // Sides are given by hand because these rows are all even, and alternateSide would put every
    // passenger on the right.
    addSeatedOrder(level, orders, passengers, dishes::Burger, 0, SeatSide::Right, true);
    addSeatedOrder(level, orders, passengers, dishes::Juice, 2, SeatSide::Left, true);
    addSeatedOrder(level, orders, passengers, dishes::Pizza, 4, SeatSide::Right, true);
    addSeatedOrder(level, orders, passengers, dishes::Tea, 6, SeatSide::Left, true);
    addSeatedOrder(level, orders, passengers, dishes::Coffee, 8, SeatSide::Right, true);
    addSeatedOrder(level, orders, passengers, dishes::Sandwich, 10, SeatSide::Left, true);
}

}  // namespace velquora
