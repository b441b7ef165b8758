/*
 * Plays the phone call as one timed sequence. answerPhone() clears the controls and starts the
 * reaching pose; phoneCall() then swaps the cabin handset for the one in the avatar's hand, speaks
 * the level's lines, swaps them back and applies the outcome. The level's call type selects both
 * the lines and the ending.
 */
#include "cabin/PhoneCall.h"

#include "cabin/Person.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelTable.h"

namespace velquora {

namespace {

// Without level rules the call still plays as None: the speech box opens with whatever text it
// already held, and no outcome follows.
CaptainsCall callIn(const LevelRules* level) { return level ? level->captainsCall : CaptainsCall::None; }

}  // namespace

void answerPhone(const ScriptRef<GameManager>& GM) {
    GM->phoneBtn.hide();
    GM->JoyStick.hide();
    GM->avatarAnimator().setBool("pickPhone", true);
}

// Both parameters are taken by value because the coroutine keeps using them after its waits, when
// a caller's originals may be gone.
Sequence phoneCall(ScriptRef<GameManager> GM, CallHandBack handBack) {
    // Read once before the first wait, so the ending always matches the lines spoken.
    const CaptainsCall call = callIn(GM->rules());

    co_await wait(0.5);
    GM->Phone.hide();
    GM->avatarPerson()->ChildPhone.show();
    co_await wait(0.5);

    GM->DialogBox.show();
    switch (call) {
        case CaptainsCall::TeaOrder:
            GM->DialogText.setText("Captain: Please Provide us two Teas in the Cockpit");
            co_await wait(4);
            GM->DialogText.setText("You: Ok Captain!");
            break;
        case CaptainsCall::ReadyToFly:
            GM->DialogText.setText("Captain! Passengers are ready to fly... You can take off the plane, Thank You!");
            break;
        case CaptainsCall::None:
            break;
    }
    GM->avatarAnimator().setBool("pickPhone", false);
    GM->avatarAnimator().setBool("phone", true);
    co_await wait(4);

    // The handset is put back.
    GM->avatarAnimator().setBool("pickPhone", true);
    GM->avatarAnimator().setBool("phone", false);
    GM->Phone.show();
    GM->avatarPerson()->ChildPhone.hide();
    co_await wait(1);

    GM->DialogBox.hide();
    GM->avatarAnimator().setBool("pickPhone", false);
    co_await wait(2);

    switch (call) {
        case CaptainsCall::TeaOrder: {
            if (handBack.returnsControl) GM->JoyStick.show();
            const ObjectRef queue = GM->taskQueue();
            // Counting starts at 1, so child 0 is left alone: tasksShown 2 shows children 1 and 2,
            // and 0 shows none.
            for (int task = 1; task <= handBack.tasksShown; ++task) queue.child(task).show();
            if (handBack.returnsControl) GM->temp.destroy();
            break;
        }
        case CaptainsCall::ReadyToFly:
            GM->win = true;
            break;
        case CaptainsCall::None:
            break;  // the joystick stays hidden
    }
}

}  // namespace velquora
