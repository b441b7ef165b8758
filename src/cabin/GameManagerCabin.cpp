// The level controller's cabin-task operations: the captain's call and the parachute pick-up.

#include "cabin/Ikscript.h"
#include "cabin/Person.h"
#include "cabin/PhoneCall.h"
#include "levelplay/GameManager.h"

namespace velquora {

namespace {
// After the captain's tea order the controller's call gives the joystick back, shows the four
// serving tasks and removes the phone point.
constexpr CallHandBack ControllerCallHandBack{.tasksShown = 4, .returnsControl = true};
}  // namespace

void GameManager::planeCall() {
    temp.triggerVolume().setEnabled(false);
    notifyPlayer(Feedback::CaptainCall);
    answerPhone(ScriptRef<GameManager>(*this));
    startSequence(OnPhone());
}

Sequence GameManager::OnPhone() { return phoneCall(ScriptRef<GameManager>(*this), ControllerCallHandBack); }

void GameManager::PickParachute() { startSequence(PickingParachute()); }

Sequence GameManager::PickingParachute() {
    avatarAnimator().setBool("pick", true);
    co_await velquora::wait(1);

    temp.destroy();
    Parachute.hide();
    avatarPerson()->ChildParachute.show();
    avatarAnimator().setBool("pick", false);
    PickTray = true;
    showNextTask();
    // The hands hold the parachute.
    avatarIk().setEnabled(true);
    avatarIk()->ikActive = true;
}

}  // namespace velquora
