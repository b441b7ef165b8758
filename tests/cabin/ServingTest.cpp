#include "cabin/FoodLevel.h"

#include "cabin/Ikscript.h"
#include "cabin/JoystickEvent.h"
#include "cabin/OrderChips.h"
#include "cabin/Person.h"
#include "cameras/VehicleCamera.h"
#include "content/levels/LevelContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;

std::vector<ObjectRef> childrenOf(const ObjectRef& parent) {
    std::vector<ObjectRef> children;
    for (int i = 0; i < parent.childCount(); ++i) children.push_back(parent.child(i));
    return children;
}

int objectsNamed(const GameRun& run, const std::string& name) {
    int count = 0;
    run.engine->forEachObject([&](SceneObject& object) { count += object.name() == name ? 1 : 0; });
    return count;
}

TEST(Serving, LevelThreeTakesAnOrderFetchesTheDishAndIsWonAtTheSecondRightDish) {
    FoodLevel level(3);
    level.play();
    const auto gm = level.gm;
    ShoppingManager& sm = level.sm();
    const ObjectRef queue = gm->taskQueue();
    const ObjectRef tea = queue.child(0), burger = queue.child(1);
    ASSERT_EQ(tea.name(), "Tea");
    ASSERT_FALSE(burger.shown());

    // The order: the line, the order list, the order panel with its confirm, the avatar serving.
    level.standAt(tea);
    EXPECT_EQ(gm->DialogText.text(), "I want Tea");
    EXPECT_TRUE(gm->DialogBox.shown());
    EXPECT_EQ(listElement(sm.OrderText, 0).text(), "Tea");
    EXPECT_EQ(gm->dishTemp, "Tea");
    EXPECT_EQ(gm->temp, tea);
    EXPECT_TRUE(gm->order);
    EXPECT_TRUE(sm.OrderOkBtn.shown());
    EXPECT_FALSE(gm->openOrderbtn.button().enabled()) << "the panel cannot be toggled while ordering";
    EXPECT_FALSE(gm->JoyStick.shown());
    EXPECT_TRUE(gm->avatarAnimator().getBool("serve"));

    // The confirm: the next passenger, and a serve point where the order was taken.
    const Vec3 teaAt = level.takeOrder(tea);
    EXPECT_FALSE(tea);
    EXPECT_TRUE(burger.shown());
    EXPECT_EQ(gm->takeOrderCount, 1);
    EXPECT_TRUE(gm->openOrderbtn.button().enabled());
    EXPECT_FALSE(sm.OrderOkBtn.shown());
    EXPECT_FALSE(gm->avatarAnimator().getBool("serve"));
    const ObjectRef servePoint = level.run.find("ServeTea");
    ASSERT_TRUE(servePoint.shown());
    EXPECT_EQ(servePoint.position(), teaAt);
    EXPECT_EQ(servePoint.child(0).renderer().mainTexture(), "TeaPicture");
    EXPECT_FALSE(gm->ServeMe.shown()) << "the template stays out of play";
    gm->T3Done();

    // The galley: the dish on show and on the tray, the tray in the avatar's hands.
    level.pick({"Tea"});
    EXPECT_EQ(sm.count, 1);
    EXPECT_TRUE(level.trayItem("Tea"));
    EXPECT_TRUE(level.displayCopy("Tea"));
    EXPECT_FALSE(gm->Tray.shown());
    EXPECT_TRUE(GameManager::PickTray);

    // The serve point: the right dish thanked and counted; not yet the win.
    level.serve(teaAt, "Tea");
    EXPECT_EQ(gm->DialogText.text(), "Thank You !");
    EXPECT_EQ(gm->SuccessCount, 1);
    EXPECT_FALSE(gm->win);
    level.run.engine->step();
    EXPECT_FALSE(servePoint);
    EXPECT_FALSE(level.trayItem("Tea"));
    EXPECT_FALSE(level.displayCopy("Tea"));
    level.run.runFor(2.1);
    EXPECT_FALSE(gm->DialogBox.shown()) << "the thanks go after 2 s";

    // The second order won.
    const Vec3 burgerAt = level.takeOrder(burger);
    level.pick({"Burger"});
    level.serve(burgerAt, "Burger");
    EXPECT_TRUE(gm->win);
    EXPECT_EQ(gm->DialogText.text(), "Thank You !") << "thanked also when the level is won";
    level.run.engine->step();
    EXPECT_EQ(traceCount(level.run, TraceKind::Analytics, "Level Success3"), 1);
}

// Level 5's orders appear with the captain's call, level 6's with the washroom conversation:
// the test shows them as those tasks do.
void showCaptainsCallOrders(const FoodLevel& level) {
    for (int child = 1; child <= 4; ++child) level.gm->taskQueue().child(child).show();
}
void showWashroomOrders(const FoodLevel& level) { level.gm->taskQueue().child(1).show(); }

struct FoodLevelCase {
    int level;
    std::vector<std::string> orders;   // the dishes in the order the passengers are visited
    void (*reveal)(const FoodLevel&);  // shows the orders a task before them shows; null: none
};

// Each level's orders taken one after another (chained orders appear only once the one before
// is confirmed), their dishes fetched in one visit to the galley and served one by one: the
// level is won at its number of right dishes, not before.
TEST(Serving, EachFoodLevelIsWonByServingItsOrders) {
    const FoodLevelCase cases[] = {
        {3, {"Tea", "Burger"}, nullptr},
        {4, {"Coffee", "Pizza", "Juice", "Sandwich"}, nullptr},
        {5, {"Tea", "Tea", "Juice", "Burger"}, showCaptainsCallOrders},
        {6, {"Pizza", "Coffee", "Tea", "Sandwich"}, showWashroomOrders},
        {8, {"Burger", "Juice", "Pizza", "Tea", "Coffee", "Sandwich"}, nullptr},
        {9, {"Sandwich", "Tea", "Burger", "Coffee", "Juice", "Pizza"}, nullptr},
    };
    for (const FoodLevelCase& test : cases) {
        SCOPED_TRACE("level " + std::to_string(test.level));
        FoodLevel level(test.level);
        level.play();
        const auto gm = level.gm;
        if (test.reveal) test.reveal(level);
        level.run.engine->step();

        // The order points in the task queue, or in its one group, in their authored order.
        ObjectRef holder = gm->taskQueue();
        if (holder.child(0).name() == "CallReady") holder.child(0).destroy();
        std::vector<ObjectRef> points;
        for (const ObjectRef& child : childrenOf(holder))
            if (child.name() == "Orders")
                points = childrenOf(child);
            else if (child.name() != "CallReady")
                points.push_back(child);
        ASSERT_EQ(points.size(), test.orders.size());

        std::vector<Vec3> servePoints;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].name(), test.orders[i]);
            ASSERT_TRUE(points[i].shown()) << test.orders[i] << " is open when its turn comes";
            servePoints.push_back(level.takeOrder(points[i]));
        }
        level.pick(test.orders);
        level.standClear();
        const int toWin = gm->rules()->dishesToWin;
        for (int i = 0; i < toWin; ++i) {
            EXPECT_FALSE(gm->win);
            level.serve(servePoints[static_cast<std::size_t>(i)], test.orders[static_cast<std::size_t>(i)]);
            EXPECT_EQ(gm->SuccessCount, i + 1);
            level.run.runFor(1.1);
        }
        EXPECT_EQ(traceCount(level.run, TraceKind::Analytics, "Level Success" + std::to_string(test.level)), 1);
        EXPECT_EQ(gm->takeOrderCount, static_cast<int>(test.orders.size()));
    }
}

// Level 5 takes four orders and is won at three: a fourth right dish, still handed over while
// the win plays, counts without winning the level again.
TEST(Serving, ARightDishPastTheLevelsNumberDoesNotWinItAgain) {
    FoodLevel level(5);
    level.play();
    showCaptainsCallOrders(level);
    level.run.engine->step();
    const std::vector<ObjectRef> queue = childrenOf(level.gm->taskQueue());
    std::vector<Vec3> servePoints;
    for (std::size_t i = 1; i < queue.size(); ++i) servePoints.push_back(level.takeOrder(queue[i]));
    const std::vector<std::string> dishes = {"Tea", "Tea", "Juice", "Burger"};
    level.pick(dishes);
    level.standClear();
    for (std::size_t i = 0; i < dishes.size(); ++i) {
        level.serve(servePoints[i], dishes[i]);
        level.run.runFor(1.1);
    }
    EXPECT_EQ(level.gm->SuccessCount, 4);
    EXPECT_EQ(traceCount(level.run, TraceKind::Analytics, "Level Success5"), 1);
}

TEST(ServePoint, ShowsThePictureOfTheDishItIsNamedAfterOrNone) {
    FoodLevel level(4);
    for (const auto& [name, picture] : {std::pair{"ServeJuice", "JuicePicture"}, std::pair{"ServeSoup", ""}}) {
        const ObjectRef point = level.run.engine->copy(level.gm->ServeMe, {0, -50, 0}, Quat{});
        point.setName(name);
        point.child(0).renderer().setMainTexture("stale");
        level.run.engine->step();
        EXPECT_EQ(point.child(0).renderer().mainTexture(), picture) << name;
    }
}

// Level 4 with its first order confirmed and dishes on the tray.
struct LevelFourWithAnOrder : FoodLevel {
    Vec3 coffeeAt;
    LevelFourWithAnOrder() : FoodLevel(4) {
        play();
        coffeeAt = takeOrder(gm->taskQueue().child(0));
    }
};

// A dish pressed on the tray as first drawn, without sliding it out, is handed over like any
// other: the tray goes back in and the stick walks the attendant on.
TEST(Serving, ADishHandedOverFromTheTrayAsFirstDrawnLetsTheAttendantWalkOn) {
    LevelFourWithAnOrder level;
    level.pick({"Coffee"});
    level.standAt(level.coffeeAt);
    ASSERT_TRUE(level.gm->openSelectedBtn.shown());
    ASSERT_FALSE(level.gm->selectFood);
    ASSERT_EQ(level.press(level.trayItem("Coffee")), Engine::ClickResult::Clicked);
    EXPECT_EQ(level.gm->DialogText.text(), "Thank You !");
    EXPECT_EQ(level.gm->SuccessCount, 1);
    level.run.runFor(1.1);
    EXPECT_FALSE(level.gm->selectFood);
    EXPECT_FALSE(level.gm->openSelectedBtn.shown());
    ASSERT_TRUE(level.gm->JoyStick.shown());

    const ObjectRef rig = level.gm->avatarRig();
    const Vec3 before = rig.position();
    level.run.engine->holdJoystick(SteeringJoystick, {0, 1});
    level.run.runFor(0.5);
    level.run.engine->releaseJoystick(SteeringJoystick);
    EXPECT_GT(distance(rig.position(), before), 0.3f) << "the stick moves the attendant";
}

TEST(Serving, AWrongDishFailsTheLevelWithTheMessageFirstAndKeepsTheTrayItem) {
    LevelFourWithAnOrder level;
    level.pick({"Pizza"});
    level.serve(level.coffeeAt, "Pizza");
    EXPECT_EQ(level.gm->DialogText.text(), "Sorry! I That's not my Order !");
    EXPECT_TRUE(level.gm->DialogBox.shown());
    EXPECT_TRUE(level.gm->damage);
    EXPECT_EQ(level.gm->SuccessCount, 0);
    level.run.engine->step();
    EXPECT_TRUE(level.trayItem("Pizza"));
    EXPECT_TRUE(level.run.find("ServeCoffee"));
    EXPECT_TRUE(level.run.find("youLoose").shown());
    EXPECT_EQ(traceCount(level.run, TraceKind::Analytics, "Level Failed4"), 1);
}

TEST(Serving, ASeventhPickIsIgnored) {
    LevelFourWithAnOrder level;
    level.pick({"Tea", "Coffee", "Juice", "Burger", "Pizza", "Sandwich", "Tea"});
    EXPECT_EQ(level.sm().count, ShoppingManager::MaxPicks);
    EXPECT_EQ(level.sm().SelectedFoodPanel.childCount(), 2 * ShoppingManager::MaxPicks) << "six slots, six items";
    EXPECT_EQ(objectsNamed(level.run, "ServeTea"), 2) << "one tea on show, one on the tray";
}

TEST(Serving, TheSameDishPickedTwiceMakesTwoItemsAndServingOneRemovesTheFirstOnShow) {
    LevelFourWithAnOrder level;
    level.pick({"Coffee", "Coffee"});
    const ObjectRef firstOnShow = level.displayCopy("Coffee");
    EXPECT_EQ(objectsNamed(level.run, "ServeCoffee"), 1 + 2 + 2);
    level.serve(level.coffeeAt, "Coffee");
    level.run.engine->step();
    EXPECT_EQ(level.gm->SuccessCount, 1);
    EXPECT_FALSE(firstOnShow);
    EXPECT_TRUE(level.displayCopy("Coffee"));
    EXPECT_TRUE(level.trayItem("Coffee"));
}

TEST(Serving, ADishOnShowCannotBePressed) {
    LevelFourWithAnOrder level;
    level.pick({"Coffee"});
    level.standAt(level.galley());
    ASSERT_TRUE(level.displayCopy("Coffee").shown());
    EXPECT_EQ(level.press(level.displayCopy("Coffee")), Engine::ClickResult::NotInteractable);
    EXPECT_EQ(level.sm().count, 1);
    EXPECT_EQ(level.gm->SuccessCount, 0);
}

// The selected-food panel stays up for 1 s after a serve; a second tray item pressed then
// finds its passenger served already.
TEST(Serving, AServeAtAServePointServedAlreadyDoesNothing) {
    LevelFourWithAnOrder level;
    level.pick({"Coffee", "Pizza"});
    level.serve(level.coffeeAt, "Coffee");
    level.run.engine->step();
    ASSERT_TRUE(level.gm->openSelectedBtn.shown());
    EXPECT_EQ(level.press(level.trayItem("Pizza")), Engine::ClickResult::Clicked);
    level.run.engine->step();
    EXPECT_EQ(level.gm->SuccessCount, 1);
    EXPECT_FALSE(level.gm->damage);
    EXPECT_TRUE(level.trayItem("Pizza"));
    EXPECT_EQ(level.gm->DialogText.text(), "Thank You !");
}

TEST(Serving, APickBeyondTheAuthoredSlotsLandsAtTheOriginInsteadOfFailing) {
    LevelFourWithAnOrder level;
    level.sm().FoodOrderObj.resize(1);
    level.sm().ServeFood.clear();
    level.pick({"Coffee", "Tea"});
    EXPECT_EQ(level.sm().count, 2);
    EXPECT_EQ(level.trayItem("Tea").position(), Vec3{});
    EXPECT_EQ(level.displayCopy("Tea").position(), Vec3{});
}

// The tray goes into the hands of the avatar model the shop selected, and the follow camera
// comes in close.
TEST(Serving, TheFirstPickPutsTheTrayInTheAvatarsHands) {
    LevelFourWithAnOrder level;
    const ObjectRef tray = level.gm->avatarPerson()->ChildTray;
    ASSERT_TRUE(tray);
    EXPECT_FALSE(tray.activeSelf());
    EXPECT_FALSE(level.gm->avatarIk().enabled());

    level.pick({"Coffee"});
    EXPECT_TRUE(tray.activeSelf());
    EXPECT_TRUE(level.gm->avatarIk().enabled());
    EXPECT_TRUE(level.gm->avatarIk()->ikActive);
    const VehicleCamera* camera = scriptOn<VehicleCamera>(level.gm->MainCamera).get();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->height, 1);
    EXPECT_FLOAT_EQ(camera->distance, 2.55f);
}

// Serving counts in every level, but only the food levels are won by it.
TEST(Serving, LevelsWithoutOrdersCountRightDishesWithoutWinning) {
    for (int number : {1, 2, 7, 10}) {
        SCOPED_TRACE("level " + std::to_string(number));
        FoodLevel level(number);
        ShoppingManager& sm = level.sm();
        sm.OrderChips(0);  // a tea picked
        const ObjectRef tea = level.trayItem("Tea");
        ASSERT_TRUE(tea);
        const ObjectRef point = level.run.engine->copy(level.gm->ServeMe, {0, -50, 0}, Quat{});
        point.setName("ServeTea");
        sm.temp = point;
        level.gm->openSelectedBtn.show();
        EXPECT_EQ(level.press(tea), Engine::ClickResult::Clicked);
        EXPECT_EQ(level.gm->SuccessCount, 1);
        EXPECT_FALSE(level.gm->win);
    }
}

TEST(OrderPoint, NothingIsStatedButNotListedAndTheConfirmServesThePreviousDish) {
    LevelFourWithAnOrder level;
    const ObjectRef pizza = level.gm->taskQueue().child(0);
    ASSERT_EQ(pizza.name(), "Pizza");
    pizza.setName("Nothing");
    level.standAt(pizza);
    EXPECT_EQ(level.gm->DialogText.text(), "I want Nothing");
    EXPECT_EQ(listElement(level.sm().OrderText, 1).text(), "");
    EXPECT_EQ(level.gm->dishTemp, "Coffee");
    level.press(level.sm().OrderOkBtn);
    level.run.engine->step();
    EXPECT_EQ(objectsNamed(level.run, "ServeCoffee"), 2);
}

TEST(OrderPoint, AnOrderBeyondAFullOrderListIsNotListed) {
    LevelFourWithAnOrder level;
    for (const TextRef& line : level.sm().OrderText) line.setText("Tea");
    level.standAt(level.gm->taskQueue().child(0));
    EXPECT_EQ(level.gm->DialogText.text(), "I want Pizza");
    EXPECT_EQ(level.gm->dishTemp, "Coffee");
}

// The order point's own confirm closes the order and removes the point; it shows the next
// task except in level 8, and counts nothing.
TEST(OrderPoint, ItsOwnConfirmShowsTheNextTaskExceptInLevelEight) {
    for (const auto& [number, showsNext] : {std::pair{4, true}, std::pair{8, false}}) {
        SCOPED_TRACE("level " + std::to_string(number));
        FoodLevel level(number);
        level.play();
        ObjectRef queue = level.gm->taskQueue();
        const ObjectRef next = queue.child(1);
        next.hide();
        const ObjectRef point = number == 8 ? queue.child(0).child(0) : queue.child(0);
        level.standAt(point);
        scriptOn<OrderChips>(point)->OrderOk();
        EXPECT_EQ(next.activeSelf(), showsNext);
        EXPECT_TRUE(level.gm->JoyStick.shown());
        EXPECT_FALSE(level.gm->DialogBox.shown());
        EXPECT_FALSE(level.gm->order);
        EXPECT_FALSE(level.sm().OrderOkBtn.shown());
        EXPECT_FALSE(level.gm->avatarAnimator().getBool("serve"));
        EXPECT_EQ(level.gm->takeOrderCount, 0);
        level.run.engine->step();
        EXPECT_FALSE(point);
        EXPECT_EQ(objectsNamed(level.run, "Serve" + level.gm->dishTemp), 0) << "no serve point";
    }
}

// With the joystick given back while an order is open (level 3's hint closed before the
// confirm; the info card's OK in level 4, which also takes the order panel away), walking out
// of the order point and back in leaves the order as it is: the panel open on screen, the dish
// listed once, the confirm pressable and working.
TEST(OrderPoint, WalkingBackIntoAnOrderBeingTakenLeavesItOpen) {
    for (const int number : {3, 4}) {
        SCOPED_TRACE("level " + std::to_string(number));
        FoodLevel level(number);
        level.play();
        const auto gm = level.gm;
        const ObjectRef point = gm->taskQueue().child(0);
        const std::string dish = point.name();
        level.standAt(point);
        if (number == 3) {
            level.run.runFor(4.1);
            ASSERT_EQ(level.press(gm->TutuorialThree.child(1)), Engine::ClickResult::Clicked);
        } else {
            ASSERT_EQ(level.press(gm->infoBtn), Engine::ClickResult::Clicked);
            ASSERT_EQ(clickOn(level.run, "InfoInstruction", "InfoOk"), Engine::ClickResult::Clicked);
        }
        ASSERT_TRUE(gm->JoyStick.shown());

        level.standClear();
        level.standAt(point);
        EXPECT_TRUE(gm->order) << "the order panel stays open";
        EXPECT_TRUE(gm->openOrderbtn.shown());
        EXPECT_TRUE(gm->openOrderbtn.animator().getBool("openOrder"));
        EXPECT_EQ(listElement(level.sm().OrderText, 0).text(), dish);
        EXPECT_EQ(listElement(level.sm().OrderText, 1).text(), "") << "listed once";
        EXPECT_TRUE(gm->JoyStick.shown());

        ASSERT_EQ(level.press(level.sm().OrderOkBtn), Engine::ClickResult::Clicked);
        level.run.runFor(1.1);
        EXPECT_FALSE(gm->order);
        EXPECT_EQ(gm->takeOrderCount, 1);
        EXPECT_TRUE(gm->JoyStick.shown());
        EXPECT_TRUE(gm->openOrderbtn.button().enabled());
        EXPECT_EQ(objectsNamed(level.run, "Serve" + dish), 1);
    }
}

TEST(Galley, OffersTheMenuWhileInsideAndGivesItsHintOncePerLevel) {
    LevelFourWithAnOrder level;
    const auto gm = level.gm;
    level.standAt(level.galley());
    EXPECT_TRUE(gm->openMenuBtn.shown());
    EXPECT_TRUE(gm->DialogBox.shown());
    EXPECT_EQ(gm->DialogText.text(), "Open the menu on left to select ordered food...");
    EXPECT_TRUE(gm->DialogText.bestFit());

    level.standClear();
    EXPECT_FALSE(gm->openMenuBtn.shown());
    EXPECT_FALSE(gm->DialogBox.shown());
    EXPECT_FALSE(gm->DialogText.bestFit());

    level.standAt(level.galley());
    EXPECT_TRUE(gm->openMenuBtn.shown());
    EXPECT_FALSE(gm->DialogBox.shown()) << "no second hint";
}

}  // namespace
}  // namespace velquora
