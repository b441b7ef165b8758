#pragma once
// The input a run gives the engine, as a recording of the run takes it down: what a player's
// hands give, and the headless runner's own commands that act on the game. The session
// recorder takes it from a shell and from a scenario played in one.

#include "platform/Input.h"
#include "platform/Math.h"

#include <string>

namespace velquora {

class InputRecord {
public:
    virtual ~InputRecord() = default;
    virtual void key(Key key, bool down) = 0;
    // The move joystick held at `axes`; (0, 0) is its release.
    virtual void stick(Vec2 axes) = 0;
    // A button pressed between frames, by its object's path.
    virtual void click(const std::string& path) = 0;
    virtual void reward() = 0;
    // The service card over the game closed without its reward.
    virtual void dismiss() = 0;
    // A command of the runner's language that acts on the game with no player's input ("raise
    // win", "goto DishPoint"), as written.
    virtual void command(const std::string& line) = 0;
};

}  // namespace velquora
