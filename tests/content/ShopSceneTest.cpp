#include "content/ShopScene.h"

#include "levelplay/ProgressKeys.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchGame;

// The shop scene built once more with a log of the fields its builder authored.
struct NotedShopScene {
    FieldLog fields;
    GameRun run{createGameEngine()};

    NotedShopScene() {
        run.engine->catalog().add("Noted", [this](Scene& scene) { buildShopSceneNoting(scene, fields); });
        run.engine->launch("Noted");
    }
};

TEST(ShopScene, EveryAuthoredFieldHoldsTheOneObjectNamedAfterIt) {
    NotedShopScene scene;
    const auto& entries = scene.fields.entries();
    ASSERT_FALSE(entries.empty());
    std::map<std::string, int> objectsByName;
    scene.run.engine->forEachObject([&](SceneObject& object) { ++objectsByName[object.name()]; });
    for (const FieldLog::Entry& entry : entries) {
        const ObjectRef held = entry.holds();
        ASSERT_TRUE(held) << entry.name << " holds nothing";
        EXPECT_EQ(held.name(), entry.name);
        EXPECT_EQ(objectsByName[entry.name], 1) << entry.name;
    }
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
        {"unlockpanel", {"watchVideo", "ifVideoWatched", "ifVideoNotWatched", "Notwatch"}},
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
