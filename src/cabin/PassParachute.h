#pragma once
// A parachute hand-over volume beside a passenger: every entry of the avatar counts one
// hand-over, and the level is won from the eleventh hand-over of the program run on.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class GameManager;

class PassParachute : public Script<PassParachute> {
public:
    ScriptRef<GameManager> GM;
    // Hand-overs counted by every volume since the program started; never reset, so earlier
    // attempts and plays count too.
    static int counter;

    // Counts and logs the hand-over, raises the win above ten, and holds the avatar in a bow.
    void onTriggerEnter(const ObjectRef& other) override;

    // 2 s later: the joystick moves the avatar again and this volume is removed. Until then
    // every entry counts again.
    Sequence Give();
};

}  // namespace velquora
