#include "content/ShopScene.h"

#include "levelplay/ProgressKeys.h"
#include "support/GameRun.h"
#include "support/NotedScene.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velquora
