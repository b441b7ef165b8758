/*
 * Checks the structure of the authored level scene: which objects its fields, lists and panels
 * hold. The first test builds the scene with a field log, while the others launch level index 0
 * and inspect the GameManager or find objects by name. None of them plays the level.
 */
#include "support/GameRun.h"
#include "support/NotedScene.h"

#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "guidance/CutScenes.h"
#include "levelplay/LevelTable.h"

#include <gtest/gtest.h>

#include <string>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchLevel;

// Scenarios and the player bot reach an object by its name.
TEST(LevelScene, EveryAuthoredFieldStillHoldsTheOneObjectNamedAfterIt) {
    // The temporary NotedScene lives until the end of this full expression, so the scene still
    // exists while its fields are checked.
    expectEveryFieldHoldsTheOneObjectNamedAfterIt(
        testing::NotedScene([](Scene& scene, FieldLog& fields) { buildLevelSceneNoting(scene, fields); }));
}

TEST(LevelScene, TheListsHoldOneEntryPerLevelAndPerShopAvatar) {
    auto run = launchLevel(0);
    ASSERT_TRUE(run.gm());
    // This raw pointer is used only while run, declared above it, is alive.
    const GameManager* gm = run.gm().get();
    EXPECT_EQ(gm->levels.size(), static_cast<std::size_t>(LevelCount));
    EXPECT_EQ(gm->LevelPositions.size(), static_cast<std::size_t>(LevelCount));
    for (const auto* list : {&gm->L1Passengers, &gm->L2Passengers, &gm->L10Passengers}) EXPECT_FALSE(list->empty());
    const ObjectRef rig = run.find("Character0");
    EXPECT_EQ(rig.childCount(), 4) << "one avatar model per shop avatar";
    const std::vector<ObjectRef> characters = gm->Character;  // a copy: the access ends with its statement
    // The entries are all the same object: the models are the rig's four children, not separate
    // list entries. Code that hides one entry therefore hides the rig for all of them.
    for (const ObjectRef& entry : characters) EXPECT_EQ(entry, rig) << "every entry is the rig";
    EXPECT_TRUE(gm->CS);
    EXPECT_TRUE(scriptOn<VehicleCamera>(gm->MainCamera));
    EXPECT_TRUE(scriptOn<SuccessCamera>(gm->MainCamera));
}

TEST(LevelScene, PanelButtonsAreChildrenOfTheirPanelNamedAfterTheirOperation) {
    auto run = launchLevel(0);
    // Names such as restart, Home and watchVideo occur in several panels, so a button is
    // identified by its panel and its name together.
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
        // A missing panel ends the test here, before its children are looked up. The lookup has to
        // reach hidden objects too, since the next check expects the panel to be inactive.
        ASSERT_TRUE(object) << panel;
        EXPECT_FALSE(object.activeSelf()) << panel << " starts hidden";
        for (const char* name : buttons) EXPECT_TRUE(object.childNamed(name).button()) << panel << "/" << name;
    }
    // These four are looked up across the whole scene, with no panel named as their parent.
    for (const char* name : {"okButton", "pauseButton", "infoBtn", "RunFast"})
        EXPECT_TRUE(run.find(name).button()) << name;
}

}  // namespace
}  // namespace velquora
