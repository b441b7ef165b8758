#include "content/levels/LevelContent.h"

namespace velquora {

void buildLevel8(const LevelContent& level) { level.addTaskQueue(); }

}  // namespace velquora
