// The level controller's food operations: the three sliding panels, the order confirm and the
// level-3 hint steps.

#include "cabin/ShoppingManager.h"
#include "guidance/TutorialThree.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelTable.h"

namespace velquora {

namespace {
constexpr double PanelClosingSeconds = 1;
// The hint's joystick comes back on with the confirm; it goes again this much later, unless the
// hint has been closed by then.
constexpr double HintJoystickOffSeconds = 0.1;
constexpr double HintDismissSeconds = 4;
}  // namespace

void GameManager::Menu() {
    const AnimatorRef panel = openMenuBtn.animator();
    if (!menu) {
        panel.setBool("openMenu", true);
        JoyStick.hide();
        DialogBox.hide();
        DialogText.setBestFit(false);
        menu = true;
    } else {
        panel.setBool("openMenu", false);
        panel.setBool("closeMenu", true);
        menu = false;
        startSequence(MenuClosing());
    }
}

void GameManager::Order() {
    const AnimatorRef panel = openOrderbtn.animator();
    if (!order) {
        panel.setBool("openOrder", true);
        map.hide();
        order = true;
    } else {
        panel.setBool("openOrder", false);
        panel.setBool("closeOrder", true);
        order = false;
        startSequence(OrderClosing());
    }
}

void GameManager::SelectedFoodPanel() {
    const AnimatorRef panel = openSelectedBtn.animator();
    if (!selectFood) {
        panel.setBool("openSelected", true);
        JoyStick.hide();
        selectFood = true;
    } else {
        panel.setBool("openSelected", false);
        panel.setBool("closeSelected", true);
        selectFood = false;
        startSequence(SelectedFoodClosing());
    }
}

Sequence GameManager::MenuClosing() {
    co_await velquora::wait(PanelClosingSeconds);
    JoyStick.show();
    openMenuBtn.animator().setBool("closeMenu", false);
}

Sequence GameManager::OrderClosing() {
    co_await velquora::wait(PanelClosingSeconds);
    map.show();
    openOrderbtn.animator().setBool("closeOrder", false);
}

Sequence GameManager::SelectedFoodClosing() {
    co_await velquora::wait(PanelClosingSeconds);
    openSelectedBtn.hide();
    JoyStick.show();
    openSelectedBtn.animator().setBool("closeSelected", false);
}

void GameManager::OrderOk() {
    const LevelRules* level = rules();
    if (level && level->orderHint && !TutorialThree::TOne) {
        TutuorialThree.show();
        TutuorialThree.child(0).show();
        startSequence(ButtonOn());
        JoyStick.hide();
        TutorialThree::TOne = true;
    }
    JoyStick.show();
    DialogBox.hide();
    Order();
    // Tested with the orders confirmed before this one.
    if (level && takeOrderCount < level->chainedOrders) showNextTask();
    openOrderbtn.button().setEnabled(true);
    ++takeOrderCount;
    SM->OrderOkBtn.hide();
    avatarAnimator().setBool("serve", false);

    const ObjectRef servePoint = copy(ServeMe, temp.position(), Quat{});
    servePoint.setName("Serve" + dishTemp);
    temp.destroy();
    notifyPlayer(Feedback::OrderTaken);
}

Sequence GameManager::ButtonOn() {
    co_await velquora::wait(HintJoystickOffSeconds);
    // A hint closed within that time has given the joystick back for good: there is no close
    // control left to return it a second time.
    if (TutuorialThree.shown()) JoyStick.hide();
    co_await velquora::wait(HintDismissSeconds);
    TutuorialThree.child(1).show();
}

void GameManager::T3Done() {
    TutuorialThree.child(0).destroy();
    TutuorialThree.child(1).destroy();
    TutuorialThree.hide();
    JoyStick.show();
    // The hint has been given: a later confirm neither brings back the emptied overlay nor
    // takes the joystick away with no control left to return it.
    TutorialThree::TOne = true;
}

}  // namespace velquora
