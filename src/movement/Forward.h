#pragma once
// A scenery mover that runs along its own down axis at 60 units per second of scaled time.

#include "platform/Script.h"

namespace velquora {

class Forward : public Script<Forward> {
public:
    void eachFrame() override;
};

}  // namespace velquora
