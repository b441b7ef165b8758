#include "content/levels/LevelContent.h"

namespace velquora {

void buildLevel6(const LevelContent& level) { level.addTaskQueue(); }

}  // namespace velquora
