#include "content/levels/LevelContent.h"

namespace velquora {

void buildLevel9(const LevelContent& level) { level.addTaskQueue(); }

}  // namespace velquora
