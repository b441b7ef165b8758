/*
 * Counts parachute hand-overs across all volumes and plays a bow for each. Entry raises the shared
 * counter, blocks joystick input and starts Give, which after the wait restores input and removes
 * the volume.
 */
#include "cabin/PassParachute.h"

#include "levelplay/GameManager.h"
#include "levelplay/Tags.h"
#include "platform/ClassWide.h"

#include <string>

namespace velquora {

VELQUORA_CLASS_WIDE(int, PassParachute::counter, 0);

namespace {

// Hand-overs above this count win the level.
constexpr int HandOversBeforeWin = 10;

void stopWalking(const AnimatorRef& avatar) {
    for (const char* flag : {"walk", "run", "trayIdle", "trayWalk"}) avatar.setBool(flag, false);
}

}  // namespace

void PassParachute::onTriggerEnter(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    ++counter;
    log(std::to_string(counter));
    // The tenth hand-over compares 10 > 10 and wins nothing; the eleventh makes it 11 and sets the
    // flag.
    if (counter > HandOversBeforeWin) GM->win = true;
    // The joystick stays on screen but no longer moves the avatar.
    GM->JoyStick.joystick().setInputEnabled(false);
    const AnimatorRef avatar = GM->avatarAnimator();
    avatar.play("S_Bowing");
    stopWalking(avatar);
    startSequence(Give());
}

Sequence PassParachute::Give() {
    co_await wait(2);
    GM->JoyStick.joystick().setInputEnabled(true);
    const AnimatorRef avatar = GM->avatarAnimator();
    avatar.setBool("serve", false);
    stopWalking(avatar);
    notifyPlayer(Feedback::Parachute);
    // Input has to be given back before this, since the volume that blocked it is gone afterwards.
    gameObject().destroy();
}

}  // namespace velquora
