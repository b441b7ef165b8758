#pragma once
// A guide marker on the avatar's route: the avatar reaching it shows the following marker.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class NextParticle : public Script<NextParticle> {
public:
    ObjectRef next;  // the following marker

    // Every entry of an object tagged "Player" shows `next`; the marker itself stays.
    void onTriggerEnter(const ObjectRef& other) override;
};

}  // namespace velquora
