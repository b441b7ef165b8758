#include "cameras/SuccessCamera.h"

namespace velquora {

void SuccessCamera::eachFrame() {}  // skeleton: being written

}  // namespace velquora
