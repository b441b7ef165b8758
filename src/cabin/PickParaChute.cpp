/*
 * Offers the pick-up button while the avatar is inside and passes the press on to the level
 * controller.
 */
#include "cabin/PickParaChute.h"

#include "levelplay/GameManager.h"
#include "levelplay/Tags.h"

namespace velquora {

void PickParaChute::onTriggerStay(const ObjectRef& other) {
    if (other.compareTag(Tags::Player)) GM->PickBtn.show();
}

void PickParaChute::onTriggerExit(const ObjectRef& other) {
    if (other.compareTag(Tags::Player)) GM->PickBtn.hide();
}

void PickParaChute::Pick() {
    // Must be set before PickParachute, whose sequence destroys whatever temp holds a second
    // later.
    GM->temp = gameObject();
    GM->PickBtn.hide();
    gameObject().triggerVolume().setEnabled(false);
    notifyPlayer(Feedback::Parachute);
    GM->PickParachute();
}

}  // namespace velquora
