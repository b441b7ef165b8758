#pragma once
// A scenery mover that keeps facing its target: it drifts right at 2 units per second while closing in on its target,
// stops after 5 s, then backs away, still facing it.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class planeTransform : public Script<planeTransform> {
public:
    ObjectRef target;  // the point it keeps facing
    float a = 0;       // forward speed, units per second; set on start, changed every frame

    void start() override;
    void eachFrame() override;
};

}  // namespace velquora
