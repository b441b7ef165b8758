#include "content/levels/LevelContent.h"

namespace velquora {

void buildLevel4(const LevelContent& level) { level.addTaskQueue(); }

}  // namespace velquora
