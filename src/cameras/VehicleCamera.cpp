#include "cameras/VehicleCamera.h"

namespace velquora {

// Skeleton: being written.
void VehicleCamera::eachFrame() {}
void VehicleCamera::CamSwitch() {}
void VehicleCamera::AngleChange() {}
void VehicleCamera::ManViewSet() {}
void VehicleCamera::CarViewSet() {}

}  // namespace velquora
