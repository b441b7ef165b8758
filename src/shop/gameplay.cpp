#include "shop/gameplay.h"

#include "platform/ClassWide.h"

namespace velquora {

VELQUORA_CLASS_WIDE(int, gameplay::count, 0);

}  // namespace velquora
