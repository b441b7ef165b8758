#pragma once
// A shot that circles away from its target: aims at it, then steps right and back along its
// own axes at 1 unit per second of scaled time each.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class lookPlane : public Script<lookPlane> {
public:
    ObjectRef Target;  // what to look at

    void eachFrame() override;
};

}  // namespace velquora
