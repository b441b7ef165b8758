#include "cabin/ShoppingManager.h"

#include "cabin/Ikscript.h"
#include "cabin/Person.h"
#include "cameras/VehicleCamera.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelTable.h"

#include <string>

namespace velquora {

namespace {
constexpr float CopyScale = 1.1f;
// The follow camera comes in close once the avatar carries the tray.
constexpr float TrayCameraHeight = 1;
constexpr float TrayCameraDistance = 2.55f;
constexpr double ThanksSeconds = 2;
}  // namespace

void ShoppingManager::start() { count = 0; }

void ShoppingManager::OrderChips(int value) {
    const ObjectRef pressed = currentClickedElement();
    if (pressed.parent().name() == TrayItemsParentName) {
        serve(pressed);
    } else {
        pick(value);
    }
}

void ShoppingManager::pick(int value) {
    if (count >= MaxPicks) return;
    AlertText.hide();

    const ObjectRef dish = listElement(FoodsBtn, value);
    const std::string servedName = "Serve" + dish.name();
    const Vec3 scale{CopyScale, CopyScale, CopyScale};

    // On show: a copy that cannot be pressed.
    const ObjectRef display = copy(dish, listElement(FoodOrderObj, count).position(), Quat{}, FoodPanel);
    display.setName(servedName);
    display.setLocalScale(scale);
    display.button().setEnabled(false);
    InstanceObj = display;

    // On the tray: a copy that serves when pressed.
    const ObjectRef trayItem = copy(dish, listElement(ServeFood, count).position(), Quat{}, SelectedFoodPanel);
    trayItem.setName(servedName);
    trayItem.setLocalScale(scale);
    InstanceObj = trayItem;

    // The tray moves from the galley into the avatar's hands.
    GM->avatarPerson()->ChildTray.show();
    GM->Tray.hide();
    const ScriptRef<Ikscript> hands = GM->avatarIk();
    hands.setEnabled(true);
    hands->ikActive = true;

    const ScriptRef<VehicleCamera> camera = scriptOn<VehicleCamera>(GM->MainCamera);
    camera->height = TrayCameraHeight;
    camera->distance = TrayCameraDistance;

    GameManager::PickTray = true;
    ++count;
}

void ShoppingManager::serve(const ObjectRef& trayItem) {
    // The serve point stood at last was served already: its passenger has nothing to take.
    if (!temp) return;

    if (temp.name() == trayItem.name()) {
        trayItem.destroy();
        FoodPanel.childNamed(trayItem.name()).destroy();
        temp.destroy();
        temp = nullptr;
        notifyPlayer(Feedback::DishServed);
        closeTray();
        const int served = ++GM->SuccessCount;
        // Counted past the level's number, a right dish must not win the level a second time.
        const LevelRules* level = GM->rules();
        if (level && level->dishesToWin > 0 && served == level->dishesToWin) GM->win = true;
        GM->DialogBox.show();
        GM->DialogText.setText("Thank You !");
        startSequence(BoxOff());
    } else {
        GM->DialogBox.show();
        GM->DialogText.setText("Sorry! I That's not my Order !");
        closeTray();
        GM->damage = true;
    }
}

void ShoppingManager::closeTray() {
    // A dish pressed on the tray as first drawn, before it was slid out: the tray is slid out
    // first, so that the close gives the joystick back as it does after any hand-over.
    if (!GM->selectFood) GM->SelectedFoodPanel();
    GM->SelectedFoodPanel();
}

Sequence ShoppingManager::BoxOff() {
    co_await wait(ThanksSeconds);
    GM->DialogBox.hide();
}

}  // namespace velquora
