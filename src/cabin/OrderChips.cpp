#include "cabin/OrderChips.h"

#include "cabin/ShoppingManager.h"
#include "guidance/TutorialThree.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelTable.h"
#include "levelplay/Tags.h"

#include <string>

namespace velquora {

namespace {
// The name of an order point whose passenger wants nothing: stated, but never listed.
constexpr const char* NoOrder = "Nothing";
}  // namespace

void OrderChips::onTriggerEnter(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    if (beingTaken_) {
        // Walked back into the order being taken (the joystick given back meanwhile): it is not
        // taken again, which would list it twice and toggle its panel shut; its panel and
        // confirm only come back where something hid them.
        showOrderPanel(false);
        return;
    }
    beingTaken_ = true;
    const LevelRules* level = GM->rules();
    if (level && level->orderHint && !TutorialThree::TOne) GM->TutuorialThree.show();

    const ObjectRef self = gameObject();
    const std::string dish = self.name();
    GM->temp = self;
    GM->DialogText.setText("I want " + dish);
    if (dish != NoOrder) {
        // The first free line of the order list; with none free the order goes unlisted.
        const std::vector<TextRef> lines = SM->OrderText;
        for (const TextRef& line : lines) {
            if (!line.text().empty()) continue;
            line.setText(dish);
            GM->dishTemp = dish;
            break;
        }
    }

    GM->JoyStick.hide();
    showOrderPanel(true);

    const AnimatorRef avatar = GM->avatarAnimator();
    avatar.setBool("walk", false);
    avatar.setBool("run", false);
    avatar.setBool("serve", true);
}

void OrderChips::showOrderPanel(bool toggle) {
    GM->DialogBox.show();
    GM->openOrderbtn.show();
    if (toggle || !GM->order) GM->Order();
    GM->openOrderbtn.button().setEnabled(false);
    SM->OrderOkBtn.show();
}

void OrderChips::OrderOk() {
    GM->JoyStick.show();
    GM->DialogBox.hide();
    GM->Order();
    const LevelRules* level = GM->rules();
    if (!level || level->orderPointShowsNext) GM->showNextTask();
    GM->avatarAnimator().setBool("serve", false);
    SM->OrderOkBtn.hide();
    notifyPlayer(Feedback::OrderTaken);
    gameObject().destroy();
}

}  // namespace velquora
