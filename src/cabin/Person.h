#pragma once
// The avatar model's own script: its animator handle, its three carried props, and its
// reactions to the route's checkpoints, the finish line and the pre-finish marker.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class GameManager;

class Person : public Script<Person> {
public:
    AnimatorRef anim;  // the model's own animator, taken on start; the tasks set its flags
    ScriptRef<GameManager> GM;
    bool rotateMe = false;  // while set the model spins counter-clockwise, 30 degrees per second
    ObjectRef ChildPhone;      // handset in the hand, shown and hidden by the captain's call
    ObjectRef ChildParachute;  // shown by the parachute pick-up, then kept
    ObjectRef ChildTray;       // shown with the first dish picked in the galley, then kept

    void start() override;
    void eachFrame() override;
    void onTriggerEnter(const ObjectRef& other) override;

    // Sets the level's win flag 2 s after the finish line.
    Sequence LevelUp();
};

}  // namespace velquora
