#pragma once
// A food level of the authored level scene in play, with the player's moves: standing at a
// place (the avatar rig put there, as the runner's goto does), pressing the buttons the player
// sees, taking an order, filling the tray in the galley and handing a dish over.

#include "cabin/ShoppingManager.h"
#include "support/LevelPlay.h"
#include "levelplay/LevelTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora::testing {

struct FoodLevel {
    GameRun run;
    ScriptRef<GameManager> gm;

    // Level `level` after its setup frame.
    explicit FoodLevel(int level) : run(launchLevel(level - 1)) {
        run.engine->step();
        gm = run.gm();
    }

    // On to play: the opening over, the instruction card confirmed and, where the level asks
    // for a rating, the rate prompt answered.
    void play() const {
        ASSERT_GT(framesUntil(
                      run, [&] { return shown(run, "okButton"); }, 60 * 30),
                  0);
        ASSERT_EQ(press(run.find("okButton")), Engine::ClickResult::Clicked);
        if (gm->rules()->ratePrompt) {
            ASSERT_GT(framesUntil(
                          run, [&] { return shown(run, "rateUsPopup"); }, 600),
                      0);
            ASSERT_EQ(clickOn(run, "rateUsPopup", "noRate"), Engine::ClickResult::Clicked);
        }
        run.engine->step();
    }

    ShoppingManager& sm() const { return *gm->SM.get(); }

    // The rig put at `at`; three frames give the triggers their physics steps.
    void standAt(Vec3 at) const {
        gm->avatarRig().setPosition(at);
        run.engine->run(3);
    }
    void standAt(const ObjectRef& place) const { standAt(place.position()); }
    // Out of every task volume: back at the level's start pose.
    void standClear() const { standAt(listElement(gm->LevelPositions, gm->Level - 1)); }

    Engine::ClickResult press(const ObjectRef& button) const { return run.engine->click(button); }

    ObjectRef galley() const { return run.find("FoodKitchen"); }
    ObjectRef menuButton(const std::string& dish) const { return gm->openMenuBtn.childNamed(dish); }
    ObjectRef trayItem(const std::string& dish) const { return sm().SelectedFoodPanel.childNamed("Serve" + dish); }
    ObjectRef displayCopy(const std::string& dish) const { return sm().FoodPanel.childNamed("Serve" + dish); }

    // Walks up to the order point and confirms its order; where it stood.
    Vec3 takeOrder(const ObjectRef& orderPoint) const {
        const Vec3 at = orderPoint.position();
        standAt(at);
        EXPECT_EQ(press(sm().OrderOkBtn), Engine::ClickResult::Clicked) << orderPoint.name();
        run.engine->step();
        return at;
    }

    // In the galley, the dishes put on the tray through the menu panel, which is then closed.
    void pick(const std::vector<std::string>& dishes) const {
        standAt(galley());
        EXPECT_EQ(press(gm->openMenuBtn), Engine::ClickResult::Clicked);
        for (const std::string& dish : dishes) EXPECT_EQ(press(menuButton(dish)), Engine::ClickResult::Clicked) << dish;
        EXPECT_EQ(press(gm->openMenuBtn), Engine::ClickResult::Clicked);
        run.runFor(1.1);
    }

    // At the serve point standing `at`, the selected-food panel opened and `dish` pressed on
    // the tray.
    void serve(Vec3 at, const std::string& dish) const {
        standAt(at);
        EXPECT_EQ(press(gm->openSelectedBtn), Engine::ClickResult::Clicked);
        EXPECT_EQ(press(trayItem(dish)), Engine::ClickResult::Clicked) << dish;
    }
};

}  // namespace velquora::testing
