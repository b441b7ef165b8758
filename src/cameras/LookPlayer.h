#pragma once
// Keeps its object aimed at a target every frame.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class LookPlayer : public Script<LookPlayer> {
public:
    ObjectRef Target;  // what to look at

    void eachFrame() override;
};

}  // namespace velquora
