/*
 * Runs a short scripted conversation with a passenger, started by a button that the avatar's entry
 * reveals. The press hides the button and starts Talk, which takes the joystick away, changes the
 * shared speech box between waits and then sends the passenger walking.
 */
#include "cabin/GoWashroom.h"

#include "levelplay/GameManager.h"
#include "levelplay/Tags.h"

namespace velquora {

void GoWashroom::onTriggerEnter(const ObjectRef& other) {
    if (other.compareTag(Tags::Player)) WashroomBtn.show();
}

void GoWashroom::GoToWashroom() {
    startSequence(Talk());
    WashroomBtn.hide();
}

Sequence GoWashroom::Talk() {
    GM->JoyStick.hide();
    co_await wait(1);

    GM->DialogBox.show();
    GM->DialogText.setBestFit(true);
    GM->DialogText.setText("Excuse me! i want for go to washroom...");
    co_await wait(4);

    GM->DialogText.setText("Ok Ma'am! The Washroom is near by the Kitchen...");
    GM->DialogText.setBestFit(false);
    GM->avatarAnimator().setBool("talk1", true);
    co_await wait(4);

    GM->avatarAnimator().setBool("talk1", false);
    // The washroom passenger: child 0 of the level root's child 1.
    const ObjectRef passenger = GM->levelRoot().child(1).child(0);
    // Seated until now: the seated pose would win over the walk.
    passenger.animator().setBool("sit", false);
    passenger.animator().setBool("walk", true);
    // The walk flag only animates her; the path mover is what carries her along.
    passenger.pathMover().setEnabled(true);
    GM->showNextTask();
    GM->DialogBox.hide();
    GM->JoyStick.show();
    notifyPlayer(Feedback::TaskDone);
    // Comes last because the sequence belongs to this object and reads its GM up to here.
    gameObject().destroy();
}

}  // namespace velquora
