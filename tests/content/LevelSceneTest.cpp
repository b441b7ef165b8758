#include "support/GameRun.h"

#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "guidance/CutScenes.h"
#include "levelplay/LevelTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchLevel;

// The level scene built once more with a log of the fields its builders authored.
struct NotedLevelScene {
    FieldLog fields;
    GameRun run{createGameEngine()};

    NotedLevelScene() {
        run.engine->catalog().add("Noted", [this](Scene& scene) { buildLevelSceneNoting(scene, fields); });
        run.engine->launch("Noted");
    }
};

// Scenarios and the player bot reach an object by its name: each field's object must be the
// first of that name, and no other object may take a field's name.
TEST(LevelScene, EveryAuthoredFieldStillHoldsTheOneObjectNamedAfterIt) {
    NotedLevelScene scene;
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

TEST(LevelScene, TheListsHoldOneEntryPerLevelAndPerShopAvatar) {
    auto run = launchLevel(0);
    ASSERT_TRUE(run.gm());
    const GameManager* gm = run.gm().get();
    EXPECT_EQ(gm->levels.size(), static_cast<std::size_t>(LevelCount));
    EXPECT_EQ(gm->LevelPositions.size(), static_cast<std::size_t>(LevelCount));
    for (const auto* list : {&gm->L1Passengers, &gm->L2Passengers, &gm->L10Passengers}) EXPECT_FALSE(list->empty());
    const ObjectRef rig = run.find("Character0");
    EXPECT_EQ(rig.childCount(), 4) << "one avatar model per shop avatar";
    const std::vector<ObjectRef> characters = gm->Character;  // a copy: the access ends with its statement
    for (const ObjectRef& entry : characters) EXPECT_EQ(entry, rig) << "every entry is the rig";
    EXPECT_TRUE(gm->CS);
    EXPECT_TRUE(scriptOn<VehicleCamera>(gm->MainCamera));
    EXPECT_TRUE(scriptOn<SuccessCamera>(gm->MainCamera));
}

TEST(LevelScene, PanelButtonsAreChildrenOfTheirPanelNamedAfterTheirOperation) {
    auto run = launchLevel(0);
    const std::pair<const char*, std::vector<const char*>> panels[] = {
        {"winGameImage", {"nextLevel", "restart", "HomeSuccess"}},
        {"timesupBackground", {"restart", "Home"}},
        {"carDamageBackground", {"restart", "Home"}},
        {"pauseImage", {"resumeGame", "restart", "Home"}},
        {"SkipLevel", {"watchVideo", "NoSkip"}},
        {"skipLevel2", {"watchVideo", "NoSkip"}},
        {"rateUsPopup", {"rateUs", "noRate"}},
        {"InfoInstruction", {"InfoOk"}},
        {"Tutorialtxt1", {"text2"}},
        {"Tutorialtxt3", {"text4"}},
        {"Tutorialtxt4", {"text5"}},
        {"Tutorialtxt5", {"tutorialEnd"}},
    };
    for (const auto& [panel, buttons] : panels) {
        const ObjectRef object = run.find(panel);
        ASSERT_TRUE(object) << panel;
        EXPECT_FALSE(object.activeSelf()) << panel << " starts hidden";
        for (const char* name : buttons) EXPECT_TRUE(object.childNamed(name).button()) << panel << "/" << name;
    }
    for (const char* name : {"okButton", "pauseButton", "infoBtn", "RunFast"})
        EXPECT_TRUE(run.find(name).button()) << name;
}

}  // namespace
}  // namespace velquora
