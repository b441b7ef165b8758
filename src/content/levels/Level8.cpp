#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Six orders, all open from the start and taken in any order.
void buildLevel8(const LevelContent& level) {
    SceneObject& orders = level.build.under(level.addTaskQueue()).shown("Orders");
    addOrderPoint(level, orders, dishes::Burger, layout::aisle(0), true);
    addOrderPoint(level, orders, dishes::Juice, layout::aisle(2), true);
    addOrderPoint(level, orders, dishes::Pizza, layout::aisle(4), true);
    addOrderPoint(level, orders, dishes::Tea, layout::aisle(6), true);
    addOrderPoint(level, orders, dishes::Coffee, layout::aisle(8), true);
    addOrderPoint(level, orders, dishes::Sandwich, layout::aisle(10), true);
}

}  // namespace velquora
