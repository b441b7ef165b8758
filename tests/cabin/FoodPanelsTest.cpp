/*
 * These tests drive the menu, order and selected-food panels of a food level through opening,
 * closing and the delayed closing step, and check how the dish lists are wired to them. A panel is
 * its own button: one press opens it and takes a control away, the next closes it, and a second
 * later the closing step gives that control back. The open state changes at once while the rest
 * waits for that step, so the timing checks count frames.
 */
#include "cabin/FoodLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace velquora {
namespace {

using namespace velquora::testing;

// The member pointers name a field without an instance, so one table can serve a fresh level per
// row; the test binds them with gm.*.
struct PanelCase {
    const char* name;
    void (GameManager::*toggle)();
    ObjectRef GameManager::*panel;
    bool GameManager::*open;
    const char* openFlag;
    const char* closeFlag;
    // What the opening takes away and the closing step gives back.
    ObjectRef GameManager::*heldBack;
};

const PanelCase Panels[] = {
    {"Menu", &GameManager::Menu, &GameManager::openMenuBtn, &GameManager::menu, "openMenu", "closeMenu",
     &GameManager::JoyStick},
    {"Order", &GameManager::Order, &GameManager::openOrderbtn, &GameManager::order, "openOrder", "closeOrder",
     &GameManager::map},
    {"SelectedFoodPanel", &GameManager::SelectedFoodPanel, &GameManager::openSelectedBtn, &GameManager::selectFood,
     "openSelected", "closeSelected", &GameManager::JoyStick},
};

TEST(FoodPanels, EachToggleOpensThenClosesWithAClosingStepOneSecondLater) {
    for (const PanelCase& test : Panels) {
        SCOPED_TRACE(test.name);
        // A new level per row keeps one panel's pending closing step and hidden joystick from
        // reaching the next row.
        FoodLevel level(4);
        level.play();
        GameManager& gm = *level.gm.get();
        const ObjectRef panel = gm.*test.panel;
        const AnimatorRef animator = panel.animator();
        const ObjectRef heldBack = gm.*test.heldBack;
        // Shown by hand, so the test does not rely on play having reached the point where the
        // level offers this panel.
        panel.show();
        ASSERT_TRUE(heldBack.shown());

        ASSERT_EQ(level.press(panel), Engine::ClickResult::Clicked);
        EXPECT_TRUE(gm.*test.open);
        EXPECT_TRUE(animator.getBool(test.openFlag));
        EXPECT_FALSE(heldBack.shown());

        ASSERT_EQ(level.press(panel), Engine::ClickResult::Clicked);
        EXPECT_FALSE(gm.*test.open);
        EXPECT_FALSE(animator.getBool(test.openFlag));
        EXPECT_TRUE(animator.getBool(test.closeFlag));
        // At 60 frames a second this stops one frame short of a second: after frame 59 the control
        // is still away, and the single step below is frame 60, where it returns.
        level.run.runFor(59.0 / 60);
        EXPECT_FALSE(heldBack.shown());
        EXPECT_TRUE(animator.getBool(test.closeFlag));
        level.run.engine->step();
        EXPECT_TRUE(heldBack.shown());
        EXPECT_FALSE(animator.getBool(test.closeFlag));
        // The expected value depends on the row: the menu and order panels stay on screen after
        // closing, and the selected-food panel is hidden.
        EXPECT_EQ(panel.shown(), test.panel != &GameManager::openSelectedBtn) << "the selected-food panel goes";
    }
}

// Closing at 0 s schedules the step for 1 s, and reopening at 0.5 s does not cancel it. At 0.5 +
// 0.51 = 1.01 s it has run: the panel is hidden and the joystick is back, although the open state
// is still true.
TEST(FoodPanels, APanelReopenedWithinASecondStillGetsItsClosingStep) {
    FoodLevel level(4);
    level.play();
    GameManager& gm = *level.gm.get();
    gm.openSelectedBtn.show();
    gm.SelectedFoodPanel();
    gm.SelectedFoodPanel();
    level.run.runFor(0.5);
    gm.SelectedFoodPanel();
    EXPECT_TRUE(gm.selectFood);
    EXPECT_FALSE(gm.JoyStick.shown());
    level.run.runFor(0.51);
    EXPECT_TRUE(gm.selectFood) << "still open";
    EXPECT_FALSE(gm.openSelectedBtn.shown());
    EXPECT_TRUE(gm.JoyStick.shown());
}

TEST(FoodPanels, TheMenuHidesTheSpeechBoxAndItsBestFitAsItOpens) {
    FoodLevel level(4);
    level.play();
    GameManager& gm = *level.gm.get();
    // Both are switched on first so that the call has something to undo. No frame runs in between,
    // so the change has to happen within the call itself.
    gm.DialogBox.show();
    gm.DialogText.setBestFit(true);
    gm.Menu();
    EXPECT_FALSE(gm.DialogBox.shown());
    EXPECT_FALSE(gm.DialogText.bestFit());
}

TEST(FoodPanels, TheMenuHoldsOneButtonPerDishAndTheTrayAndOrderListSitInTheirPanels) {
    // Play is not started: the lists have to be complete after the setup frame alone.
    FoodLevel level(4);
    GameManager& gm = *level.gm.get();
    ShoppingManager& sm = level.sm();
    const char* dishes[] = {"Tea", "Coffee", "Juice", "Burger", "Pizza", "Sandwich"};
    // Asserted before the loop because the loop indexes the list directly. The position carries
    // meaning too: index 3 must be Burger both here and in MyObj below.
    ASSERT_EQ(sm.FoodsBtn.size(), std::size(dishes));
    for (std::size_t number = 0; number < std::size(dishes); ++number) {
        EXPECT_EQ(sm.FoodsBtn[number].name(), dishes[number]);
        EXPECT_EQ(sm.FoodsBtn[number].parent(), gm.openMenuBtn);
    }
    // Lower bounds, since these lists may hold more entries than the six dishes but must have one
    // for each dish number.
    EXPECT_GE(sm.FoodOrderObj.size(), 6u);
    EXPECT_GE(sm.ServeFood.size(), 6u);
    EXPECT_GE(sm.OrderText.size(), 6u);
    EXPECT_EQ(sm.SelectedFoodPanel.name(), "SelectedItem");
    EXPECT_EQ(sm.SelectedFoodPanel.parent(), gm.openSelectedBtn);
    EXPECT_EQ(sm.OrderOkBtn.parent(), gm.openOrderbtn);
    EXPECT_EQ(listElement(sm.OrderText, 0).object().parent(), gm.openOrderbtn);
    ASSERT_EQ(gm.MyObj.size(), std::size(dishes));
    for (std::size_t number = 0; number < std::size(dishes); ++number) EXPECT_EQ(gm.MyObj[number].name, dishes[number]);
}

}  // namespace
}  // namespace velquora
