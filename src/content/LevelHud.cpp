#include "cabin/JoystickEvent.h"
#include "cabin/ShoppingManager.h"
#include "content/Dishes.h"
#include "content/LevelSceneParts.h"

#include <string>

namespace velquora {

namespace {

// Room for one slot per pick, and one order-list line per order a level takes.
constexpr int FoodSlots = ShoppingManager::MaxPicks;
constexpr float SlotSpacing = 90;  // screen pixels between the dishes on the tray and on show

// A hidden sliding panel named after its field: the button that toggles it through `toggle`.
SceneObject& foodPanel(const Author& ui, Field<ObjectRef> field, const Operation& toggle) {
    SceneObject& panel = bindButton(ui.hidden(field), toggle);
    panel.add(Animator{});
    return panel;
}

// The three sliding food panels and the galley's ShoppingManager that holds their dishes: the
// menu with one button per dish and the dishes on show, the order list with its confirm
// button, and the tray ("SelectedItem") inside the selected-food panel.
void buildFoodPanels(const LevelSceneBuild& build, SceneObject& canvas) {
    GameManager& gm = build.gm;
    const ScriptRef<GameManager>& self = build.self;
    const Author ui = build.under(canvas);

    ShoppingManager& sm = ui.shown("ShoppingManager").addScript<ShoppingManager>();
    const ScriptRef<ShoppingManager> shop(sm);
    sm.GM = self;
    gm.SM = shop;

    const Author menu = ui.under(foodPanel(ui, FIELD(gm, openMenuBtn), OPERATION(self, Menu)));
    for (int number = 0; number < static_cast<int>(dishes::Menu.size()); ++number) {
        SceneObject& dish = bindButton(menu.shown(dishes::Menu[number]), OPERATION_WITH(shop, OrderChips, number));
        dish.setLocalPosition({SlotSpacing * number, 0, 0});
        // Laid on the tray panel, a copy shows its dish on the held tray.
        dish.add(Prop{.model = dishes::MenuModels[number]});
        sm.FoodsBtn.emplace_back(dish);
    }
    const Author onShow = menu.under(menu.shown(FIELD(sm, FoodPanel)));
    for (int slot = 0; slot < FoodSlots; ++slot)
        onShow.shownEntry(FIELD(sm, FoodOrderObj)).setLocalPosition({SlotSpacing * slot, -SlotSpacing, 0});
    menu.hidden(FIELD(sm, AlertText));

    const Author order = ui.under(foodPanel(ui, FIELD(gm, openOrderbtn), OPERATION(self, Order)));
    for (int line = 0; line < FoodSlots; ++line) order.shownEntry(FIELD(sm, OrderText)).add(Text{});
    bindButton(order.hidden(FIELD(sm, OrderOkBtn)), OPERATION(self, OrderOk));

    const Author selected = ui.under(foodPanel(ui, FIELD(gm, openSelectedBtn), OPERATION(self, SelectedFoodPanel)));
    SceneObject& tray = selected.shown(ShoppingManager::TrayItemsParentName);
    sm.SelectedFoodPanel = tray;
    for (int slot = 0; slot < FoodSlots; ++slot)
        selected.under(tray).shownEntry(FIELD(sm, ServeFood)).setLocalPosition({SlotSpacing * slot, 0, 0});
}

}  // namespace

void buildHud(const LevelSceneBuild& build, SceneObject& canvas) {
    GameManager& gm = build.gm;
    const ScriptRef<GameManager>& self = build.self;
    const Author ui = build.under(canvas);

    ui.under(ui.hidden(FIELD(gm, DialogBox))).text(FIELD(gm, DialogText));
    ui.hidden(FIELD(gm, Hitted));
    bindButton(ui.hidden(FIELD(gm, infoBtn)), OPERATION(self, Info));

    // The wide-screen layout: when the level starts on a screen up to 1440 pixels wide (every
    // phone, the default window) GameManager::setJoyStick gives the joystick its compact one.
    ui.hidden(FIELD(gm, JoyStick))
        .add(VirtualJoystick{.name = SteeringJoystick,
                             .target = {},
                             .inputEnabled = true,
                             .position = {200, 160},
                             .zoneRadius = 110,
                             .touchSize = 60,
                             .deadZone = 20,
                             .forwardSpeed = GameManager::WalkSpeed,
                             .turnSpeed = 120,
                             .walls = layerBit(WallLayer) | layerBit(PeopleLayer),
                             .bodyRadius = 0.3f});
    ui.shown(FIELD(gm, map)).add(Minimap{});

    buildFoodPanels(build, canvas);

    bindButton(ui.hidden(FIELD(gm, pauseButton)), OPERATION(self, pauseMenu));
    bindButton(ui.hidden(FIELD(gm, RunFast)), OPERATION(self, RunPlayer));
    ui.text(FIELD(gm, Score), "0 Score");
    ui.text(FIELD(gm, ScoreText), "0");
    ui.hidden(FIELD(gm, ScoreBar));
    ui.hidden(FIELD(gm, skiptut));
    ui.under(ui.hidden(FIELD(gm, timerBackImage))).text(FIELD(gm, timeLeft), "00:00");
    ui.hidden(FIELD(gm, TrackOut));
    ui.hidden(FIELD(gm, tutorialBtn));
    ui.hidden(FIELD(gm, BeltBtn));
    ui.hidden(FIELD(gm, Belt2Btn));
    bindButton(ui.hidden(FIELD(gm, phoneBtn)), OPERATION(self, planeCall));
    ui.hidden(FIELD(gm, PickBtn));
}

}  // namespace velquora
