#include "movement/navmeshTest.h"

namespace velquora {

void navmeshTest::start() {}  // skeleton: being written

}  // namespace velquora
