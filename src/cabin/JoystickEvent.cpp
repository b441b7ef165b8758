/*
 * Drives three animator flags from the engine's joystick events. The subscriptions last only while
 * the script is enabled; both onDisable() and onDestroy() drop them through stopListening(). Each
 * event passes its joystick's name along, so move() and moveEnd() filter on it before they touch
 * the animator that start() fetched.
 */
#include "cabin/JoystickEvent.h"

#include "levelplay/GameManager.h"

namespace velquora {

void JoystickEvent::start() { anim = gameObject().animator(); }

void JoystickEvent::onEnable() {
    subscribe(&EngineEvents::joystickMove, [this](const std::string& name, Vec2 axes) { move(name, axes); });
    subscribe(&EngineEvents::joystickMoveEnd, [this](const std::string& name) { moveEnd(name); });
}

void JoystickEvent::onDisable() { stopListening(); }

void JoystickEvent::onDestroy() { stopListening(); }

void JoystickEvent::stopListening() {
    unsubscribe(&EngineEvents::joystickMove);
    unsubscribe(&EngineEvents::joystickMoveEnd);
}

void JoystickEvent::move(const std::string& joystick, Vec2 axes) {
    if (joystick != SteeringJoystick) return;
    // Turning on the spot does not animate.
    if (axes.y == 0) return;
    // Run is read on every move event, so changing it mid-move switches the gait at the next
    // event. The opposite flag is cleared first, so walk and run are not both set here.
    if (GameManager::Run) {
        anim.setBool("walk", false);
        anim.setBool("run", true);
    } else {
        anim.setBool("run", false);
        anim.setBool("walk", true);
    }
}

void JoystickEvent::moveEnd(const std::string& joystick) {
    if (joystick != SteeringJoystick) return;
    anim.setBool("idle", true);
    anim.setBool("walk", false);
    anim.setBool("run", false);
}

}  // namespace velquora
