#pragma once
// A seat stop: a trigger volume at a seat that stops a passenger walking into it and, a second
// later, sits the passenger down facing the stop's direction.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class StopPassenger : public Script<StopPassenger> {
public:
    ObjectRef temp;  // the passenger that entered last

    // A "Passenger" stops where its path mover has brought it and stands idle.
    void onTriggerEnter(const ObjectRef& other) override;

    // 1 s later the passenger that entered last sits, turned to the stop's rotation.
    Sequence Sit();
};

}  // namespace velquora
