#pragma once
// A cut-scene shot that pulls back with a speed growing by 1 unit per second each second,
// while drifting left at 0.25 units per second (both in scaled time, along its own axes).

#include "platform/Script.h"

namespace velquora {

class CamBack : public Script<CamBack> {
public:
    float value = 0;  // current backward speed, world units per second; 0 on start

    void start() override;
    void eachFrame() override;
};

}  // namespace velquora
