#include "shop/gameplay.h"

namespace velquora {

// Its start value is set by the program-start reset (content/ProgramState.cpp).
int gameplay::count;

}  // namespace velquora
