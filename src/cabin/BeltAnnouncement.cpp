/*
 * Moves a trigger volume from offering a button to a timed talk and then removes it: the trigger
 * callbacks show and hide the button that the class-wide count selects, Announce flips count and
 * starts the talk, and Fine ends it.
 */
#include "cabin/BeltAnnouncement.h"

#include "cabin/Person.h"
#include "levelplay/GameManager.h"
#include "levelplay/Tags.h"
#include "platform/ClassWide.h"

namespace velquora {

VELQUORA_CLASS_WIDE(int, BeltAnnouncement::count, 0);

void BeltAnnouncement::onTriggerStay(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    temp = other;
    offeredButton().show();
}

void BeltAnnouncement::onTriggerExit(const ObjectRef& /*other*/) { offeredButton().hide(); }

void BeltAnnouncement::Announce() {
    // From here offeredButton names the other button, so both are hidden below instead of asking
    // it which one was pressed.
    count = count == 0 ? 1 : 0;
    GM->BeltBtn.hide();
    GM->Belt2Btn.hide();
    // Keeps onTriggerStay from showing a button again while the talk runs.
    gameObject().triggerVolume().setEnabled(false);
    notifyPlayer(Feedback::Announcement);
    GM->avatarRig().setRotation(gameObject().rotation());
    log(temp.name());
    firstModelAnimator().setBool("talk1", true);
    GM->JoyStick.hide();
    GM->DialogBox.show();
    GM->DialogText.setBestFit(true);
    GM->DialogText.setText("Please Take your Seat belts on to make sure you take off safely... Thanks!");
    startSequence(Fine());
}

Sequence BeltAnnouncement::Fine() {
    co_await wait(6);
    firstModelAnimator().setBool("talk1", false);
    GM->DialogBox.hide();
    GM->JoyStick.show();
    GM->showNextTask();
    gameObject().destroy();
}

ObjectRef BeltAnnouncement::offeredButton() const { return count == 0 ? GM->BeltBtn : GM->Belt2Btn; }

AnimatorRef BeltAnnouncement::firstModelAnimator() const { return scriptOn<Person>(GM->avatarRig().child(0))->anim; }

}  // namespace velquora
