#include "content/levels/LevelContent.h"

namespace velquora {

// Boarding: the passengers appear one after another at the level's start.
void buildLevel1(const LevelContent& level) {
    level.addTaskQueue();
    level.addPassengers(FIELD(level.gm, L1Passengers), false);
}

}  // namespace velquora
