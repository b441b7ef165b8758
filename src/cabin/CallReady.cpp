/*
 * Keeps the answer button in step with the avatar's presence and runs the shared phone call with
 * this point's own hand-back.
 */
#include "cabin/CallReady.h"

#include "cabin/PhoneCall.h"
#include "levelplay/GameManager.h"
#include "levelplay/Tags.h"

namespace velquora {

namespace {
constexpr CallHandBack OwnCallHandBack{.tasksShown = 3, .returnsControl = false};
}  // namespace

void CallReady::onTriggerStay(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    GM->phoneBtn.show();
    other.setRotation(gameObject().rotation());
    GM->temp = gameObject();
}

void CallReady::onTriggerExit(const ObjectRef& other) {
    if (other.compareTag(Tags::Player)) GM->phoneBtn.hide();
}

void CallReady::planeCall() {
    // Switched off before answering: one more stay step would show the button that answerPhone
    // hides.
    gameObject().triggerVolume().setEnabled(false);
    notifyPlayer(Feedback::CaptainCall);
    answerPhone(GM);
    startSequence(OnPhone());
}

Sequence CallReady::OnPhone() { return phoneCall(GM, OwnCallHandBack); }

}  // namespace velquora
