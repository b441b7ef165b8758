#pragma once
// A walker on a path that gives way: while its next step would bring it closer than `keep` to
// one of `others` (the attendant, the walkers ahead of it), its path mover waits; it walks on
// once the way is clear. Distances are measured across the floor.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

#include <vector>

namespace velquora {

class GiveWay : public Script<GiveWay> {
public:
    std::vector<ObjectRef> others;  // whom it does not walk into
    float keep = 0.9f;              // world units between its centre and theirs

    void eachFrame() override;
};

}  // namespace velquora
