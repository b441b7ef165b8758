#include "content/ShopScene.h"

#include "levelplay/ProgressKeys.h"
#include "platform/ActiveCamera.h"
#include "support/GameRun.h"
#include "support/NotedScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchGame;

TEST(ShopScene, EveryAuthoredFieldHoldsTheOneObjectNamedAfterIt) {
    expectEveryFieldHoldsTheOneObjectNamedAfterIt(testing::NotedScene(buildShopSceneNoting));
}

// What appears later is authored hidden: the last avatar model, the screens (their canvases
// disabled) and the unlock panel; each screen carries the buttons of its operations.
TEST(ShopScene, ScreensStartHiddenWithTheButtonsOfTheirOperations) {
    const GameRun run = launchGame(SceneNames::Shop);
    EXPECT_FALSE(run.find("bikes3").activeSelf());
    const std::pair<const char*, std::vector<const char*>> screens[] = {
        {"maincanvas", {"next", "back", "buy", "play", "buyflycar"}},
        {"buycar", {"BUYCAR", "DNTBUYCAR"}},
        {"notEnoughscr", {"OK", "Unlock"}},
        {"popup", {"popupok"}},
        {"unlockpanel", {"watchVideo", "Notwatch"}},
    };
    for (const auto& [screen, buttons] : screens) {
        const ObjectRef object = run.find(screen);
        ASSERT_TRUE(object.canvas()) << screen;
        const bool startsShown = std::string(screen) == "maincanvas";
        EXPECT_EQ(object.activeSelf() && object.canvas().enabled(), startsShown) << screen;
        for (const char* name : buttons) EXPECT_TRUE(object.childNamed(name).button()) << screen << "/" << name;
    }
}

// Whichever avatar the carousel shows, every pedestal has its avatar: the one on show brings
// the other three onto theirs.
TEST(ShopScene, EveryPedestalHasItsAvatarWhicheverIsOnShow) {
    const GameRun run = launchGame(SceneNames::Shop, {{PrefKeys::TotalScore, 0}});
    run.engine->step();
    for (int shown = 0; shown < 4; ++shown) {
        for (int bike = 0; bike < 4; ++bike) {
            const ObjectRef object = run.find("bikes" + std::to_string(bike));
            bike == shown ? object.show() : object.hide();
        }
        std::map<float, std::string> onPedestals;  // by x
        run.engine->forEachObject([&](SceneObject& object) {
            const Renderer* renderer = object.component<Renderer>();
            if (object.shown() && renderer && renderer->model.starts_with("attendant"))
                onPedestals[std::round(object.position().x * 10) / 10] += renderer->model;
        });
        const std::map<float, std::string> expected = {
            {0.0f, "attendant0"}, {2.5f, "attendant1"}, {5.0f, "attendant2"}, {7.5f, "attendant3"}};
        EXPECT_EQ(onPedestals, expected) << "avatar " << shown << " on show";
    }
}

// The open video-unlock panel turns the view about the row of avatars; closed, the shop's
// camera is the view again.
TEST(ShopScene, TheUnlockPanelTurnsTheViewAboutTheRowOfAvatars) {
    GameRun run = launchGame(SceneNames::Shop, {{PrefKeys::TotalScore, 0}});
    run.runFor(2.6);
    ASSERT_EQ(run.click("next"), Engine::ClickResult::Clicked);
    ASSERT_EQ(run.click("buy"), Engine::ClickResult::Clicked);
    ASSERT_EQ(run.click("Unlock"), Engine::ClickResult::Clicked);
    run.engine->step();
    const ObjectRef turntable = run.find("Turntable");
    ASSERT_EQ(activeCamera(*run.engine), turntable.get());
    const Vec3 centre = run.find("RowCentre").position();
    const auto bearing = [&] {
        const Vec3 from = turntable.position() - centre;
        return std::atan2(from.x, from.z) * 180 / std::numbers::pi_v<float>;
    };
    const float before = bearing();
    run.runFor(1);
    const float turned = std::remainder(bearing() - before, 360.0f);
    EXPECT_NEAR(std::abs(turned), 30, 1) << "30 degrees a second";
    const Vec3 from = turntable.position() - centre;
    EXPECT_NEAR(std::hypot(from.x, from.z), std::hypot(3.0f, 3.0f), 0.01f);
    EXPECT_NEAR(from.y, 3, 0.01f);
    // It looks at the row.
    const Vec3 ahead = turntable.rotation() * Vec3::forward();
    EXPECT_GT(dot(ahead, (centre - turntable.position()).normalized()), 0.99f);

    ASSERT_EQ(run.click("Notwatch"), Engine::ClickResult::Clicked);
    EXPECT_EQ(activeCamera(*run.engine), run.find("cam").get());
}

}  // namespace
}  // namespace velquora
