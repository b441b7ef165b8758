#include "content/levels/LevelContent.h"

namespace velquora {

// Seating: the passengers stand in the aisle and walk to their seats once play starts.
void buildLevel2(const LevelContent& level) {
    level.addTaskQueue();
    level.addPassengers(FIELD(level.gm, L2Passengers), true);
}

}  // namespace velquora
