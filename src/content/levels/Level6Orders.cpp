#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/levels/LevelContent.h"

namespace velquora {

// Four orders taken in any order once the washroom conversation shows them.
void addLevel6Orders(const LevelContent& level, SceneObject& taskQueue) {
    SceneObject& orders = level.build.under(taskQueue).hidden("Orders");
    addOrderPoint(level, orders, dishes::Pizza, layout::aisle(0), true);
    addOrderPoint(level, orders, dishes::Coffee, layout::aisle(3), true);
    addOrderPoint(level, orders, dishes::Tea, layout::aisle(5), true);
    addOrderPoint(level, orders, dishes::Sandwich, layout::aisle(8), true);
}

}  // namespace velquora
