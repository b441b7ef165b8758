#pragma once
// The galley's dishes and the tray. Every dish button calls OrderChips with its dish number:
// pressed in the menu it puts a copy of the dish on the tray; pressed on the tray (a tray
// item, whose parent is "SelectedItem") it hands the dish to the passenger of the serve point
// stood at last.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

#include <vector>

namespace velquora {

class GameManager;

class ShoppingManager : public Script<ShoppingManager> {
public:
    // The name of the tray items' parent, by which a press on a tray item is told apart.
    static constexpr const char* TrayItemsParentName = "SelectedItem";
    // Picks a level allows in all.
    static constexpr int MaxPicks = 6;

    ScriptRef<GameManager> GM;
    std::vector<ObjectRef> FoodsBtn;      // the menu's dish buttons, by dish number; named after their dish
    std::vector<ObjectRef> FoodOrderObj;  // where the picked-dish display copies go, by pick number
    std::vector<ObjectRef> ServeFood;     // where the tray items go, by pick number
    std::vector<TextRef> OrderText;       // the order list, filled front to back
    ObjectRef FoodPanel;                  // parent of the display copies, which cannot be pressed
    ObjectRef SelectedFoodPanel;          // parent of the tray items, named TrayItemsParentName
    ObjectRef InstanceObj;                // the copy made last
    ObjectRef OrderOkBtn;                 // the order confirm button
    ObjectRef temp;                       // the serve point stood at last
    ObjectRef AlertText;                  // a hint, hidden on every pick
    int count = 0;                        // dishes picked in this level; never decreased

    void start() override;

    // Bound to every dish button with its dish number: serves when the pressed button is a
    // tray item, otherwise picks dish `value`.
    void OrderChips(int value);

    // Hides the speech box 2 s after a passenger's thanks.
    Sequence BoxOff();

private:
    void pick(int value);
    void serve(const ObjectRef& trayItem);
    // Closes the selected-food panel after a hand-over, whether or not it had been slid out.
    void closeTray();
};

}  // namespace velquora
