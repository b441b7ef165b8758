#pragma once
// Turns the virtual joystick's movement into the avatar model's walk, run and idle flags.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

#include <string>

namespace velquora {

// The joystick that steers the avatar; JoystickEvent ignores every other one.
inline constexpr const char* SteeringJoystick = "Move_Turn_Joystick";

class JoystickEvent : public Script<JoystickEvent> {
public:
    AnimatorRef anim;  // the model's animator, taken on start

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void move(const std::string& joystick, Vec2 axes);
    void moveEnd(const std::string& joystick);
    void stopListening();
};

}  // namespace velquora
