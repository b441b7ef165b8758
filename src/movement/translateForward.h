#pragma once
// A scenery mover that keeps facing its target: it closes in on its target while slowing down, stops after 1 s, then
// backs away, still facing it.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class translateForward : public Script<translateForward> {
public:
    ObjectRef target;  // the point it keeps facing
    float a = 0;       // forward speed, units per second; set on start, changed every frame

    void start() override;
    void eachFrame() override;
};

}  // namespace velquora
