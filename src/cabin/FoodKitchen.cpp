/*
 * Ties the menu button to the avatar's presence and uses a running step count to limit the hint.
 */
#include "cabin/FoodKitchen.h"

#include "levelplay/GameManager.h"
#include "levelplay/Tags.h"

namespace velquora {

void FoodKitchen::start() { count = 0; }

void FoodKitchen::onTriggerStay(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    GM->openMenuBtn.show();
    // Tested before the increment: the first step sees 0, the second sees 1 and shows the hint.
    if (count == 1) {
        GM->DialogBox.show();
        GM->DialogText.setBestFit(true);
        GM->DialogText.setText("Open the menu on left to select ordered food...");
    }
    ++count;
}

void FoodKitchen::onTriggerExit(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    GM->openMenuBtn.hide();
    GM->DialogBox.hide();
    GM->DialogText.setBestFit(false);
}

}  // namespace velquora
