// The level select scene through its authored content: the grid of icons and locks, the stored
// level's animation, the two pages, the overlay, choosing a level and the back key.

#include "frontend/CLManager.h"
#include "levelplay/LevelTable.h"

#include "FrontEnd.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace velquora {
namespace {

using testing::GameRun;
using testing::launchGame;
using testing::traceCount;
using testing::visible;

// The index counts from 0, as the stored "Quest" does, while the level number counts from 1:
// setLevel0 wears the sprite "level1", and choosing setLevel3 starts level 4.
std::string buttonName(int index) { return "setLevel" + std::to_string(index); }

// The level select after its start.
GameRun openLevelSelect(const std::map<std::string, int>& prefs = {}) {
    // The prefs go in before the scene launches. A key left out of the map stays absent from the
    // store, which some tests below tell apart from a stored 0.
    GameRun run = launchGame(SceneNames::LevelSelect, prefs);
    run.engine->step();
    return run;
}

// "icon" or "lock" for each button, "-" for a hidden one.
std::string grid(const GameRun& run) {
    // Each cell ends in a space, the last one too, so the expected strings need their trailing
    // space.
    std::string cells;
    for (int i = 0; i < LevelCount; ++i) {
        const ObjectRef button = run.find(buttonName(i));
        // Visibility is asked first, so a button of the other page gives "-" whatever sprite it
        // holds. A sprite other than "lock" counts as an icon, so the grid alone can't tell one
        // level's icon from another's.
        if (!button.shown())
            cells += "- ";
        else
            cells += button.image().sprite() == "lock" ? "lock " : "icon ";
    }
    return cells;
}

TEST(LevelSelect, IconsShowUpToTheSavedQuestAndLocksAfterIt) {
    // The saved quest is the highest open index, itself included: 3 opens buttons 0 to 3 and locks
    // 4 to 7. Buttons 8 and 9 belong to the second page and stay hidden, even when 12 opens
    // everything.
    const struct {
        int savedQuest;
        const char* cells;
    } cases[] = {
        {0, "icon lock lock lock lock lock lock lock - - "},
        {3, "icon icon icon icon lock lock lock lock - - "},
        {12, "icon icon icon icon icon icon icon icon - - "},
    };
    for (const auto& c : cases) {
        GameRun run = openLevelSelect({{PrefKeys::SavedQuest, c.savedQuest}});
        EXPECT_EQ(grid(run), c.cells) << "SavedQuest " << c.savedQuest;
        EXPECT_EQ(run.find("setLevel0").image().sprite(), "level1");
    }
}

// A negative "SavedQuest" (a damaged or edited store) reads as 0, said once: level 1 stays open.
TEST(LevelSelect, ANegativeSavedQuestLeavesLevelOneOpenAndPlayable) {
    for (const int savedQuest : {-1, -5, INT_MIN}) {
        SCOPED_TRACE("SavedQuest " + std::to_string(savedQuest));
        GameRun run = openLevelSelect({{PrefKeys::SavedQuest, savedQuest}});
        EXPECT_EQ(grid(run), "icon lock lock lock lock lock lock lock - - ");
        // The count is exact, so a message repeated for each button would fail here.
        EXPECT_EQ(traceCount(run, TraceKind::Log,
                             "Stored \"SavedQuest\" " + std::to_string(savedQuest) + " is out of range; read as 0"),
                  1);
        ASSERT_EQ(run.click("setLevel0"), Engine::ClickResult::Clicked);
        EXPECT_EQ(traceCount(run, TraceKind::Log, "Level locked"), 0);
        run.engine->run(3);
        ASSERT_TRUE(run.gm());
        EXPECT_EQ(run.gm()->Level, 1);
    }
}

TEST(LevelSelect, TheStoredLevelsButtonAnimatesAndAnIndexWithoutAButtonAnimatesNone) {
    // 9 is the last button, and it animates although its page is hidden at the start. 10, 12 and
    // -1 match no index in the loop, so every animator must be off.
    for (const int quest : {0, 5, 9, 10, 12, -1}) {
        GameRun run = openLevelSelect({{PrefKeys::Quest, quest}});
        for (int i = 0; i < LevelCount; ++i)
            EXPECT_EQ(run.find(buttonName(i)).animator().enabled(), i == quest)
                << "Quest " << quest << ", button " << i;
        // The manager keeps the stored number as it is, even out of range, unlike a negative
        // "SavedQuest", which reads as 0.
        EXPECT_EQ(scriptOn<CLManager>(run.find("CLManager"))->level, quest);
    }
}

TEST(LevelSelect, ALockedChoiceLogsAndStays) {
    // With 3 saved, button 4 is the first locked one, right at the boundary.
    GameRun run = openLevelSelect({{PrefKeys::SavedQuest, 3}});
    ASSERT_EQ(run.click("setLevel4"), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceCount(run, TraceKind::Log, "Level locked"), 1);
    // "Quest" wasn't seeded, so its absence shows that the refused click wrote nothing.
    EXPECT_FALSE(run.engine->prefs().hasKey(PrefKeys::Quest));
    EXPECT_EQ(traceCount(run, TraceKind::SceneRequest, SceneNames::Loading), 0);
}

TEST(LevelSelect, AnUnlockedChoiceStoresItsIndexAndLoadsTheLoadingScene) {
    GameRun run = openLevelSelect({{PrefKeys::SavedQuest, 3}});
    ASSERT_EQ(run.click("setLevel3"), Engine::ClickResult::Clicked);
    EXPECT_EQ(run.engine->prefs().getInt(PrefKeys::Quest), 3);
    // The run carries the game through the loading scene into the level, where the game manager
    // exists.
    run.engine->run(3);
    ASSERT_TRUE(run.gm());
    EXPECT_EQ(run.gm()->Level, 4);
}

// Each page shows its own levels, unlocked with their icon and locked with the lock, and hides
// the other page's, however often the pages are switched.
TEST(LevelSelect, EachPageShowsItsOwnLevelsAndHidesTheOtherPages) {
    // The second page follows the same rule: 8 opens button 8 and leaves 9 locked, while 2 leaves
    // both locked.
    const struct {
        int savedQuest;
        const char* firstPage;
        const char* secondPage;
    } cases[] = {
        {0, "icon lock lock lock lock lock lock lock - - ", "- - - - - - - - lock lock "},
        {2, "icon icon icon lock lock lock lock lock - - ", "- - - - - - - - lock lock "},
        {8, "icon icon icon icon icon icon icon icon - - ", "- - - - - - - - icon lock "},
        {12, "icon icon icon icon icon icon icon icon - - ", "- - - - - - - - icon icon "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("SavedQuest " + std::to_string(c.savedQuest));
        GameRun run = openLevelSelect({{PrefKeys::SavedQuest, c.savedQuest}});
        // The scene opens on the first page, so the switching begins with the second. The second
        // round catches state left over from the first.
        for (const char* page : {"SecondMode", "FirstMode", "SecondMode", "FirstMode"}) {
            ASSERT_EQ(run.click(page), Engine::ClickResult::Clicked);
            EXPECT_EQ(grid(run), std::string(page) == "FirstMode" ? c.firstPage : c.secondPage) << page;
        }
    }
}

// A fresh store: the first page comes back with level 1 playable after the second page, and a
// locked level on the second page still only logs.
TEST(LevelSelect, AfterTheSecondPageTheFirstShowsLevelOneAgainAndItPlays) {
    GameRun run = openLevelSelect();
    ASSERT_EQ(run.click("SecondMode"), Engine::ClickResult::Clicked);
    ASSERT_EQ(run.click(buttonName(9)), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceCount(run, TraceKind::Log, "Level locked"), 1);
    EXPECT_FALSE(run.engine->prefs().hasKey(PrefKeys::Quest));
    ASSERT_EQ(run.click("FirstMode"), Engine::ClickResult::Clicked);
    ASSERT_EQ(run.click(buttonName(0)), Engine::ClickResult::Clicked);
    EXPECT_EQ(run.engine->prefs().getInt(PrefKeys::Quest), 0);
    // The request is traced by the click itself, with no engine step in between.
    EXPECT_EQ(traceCount(run, TraceKind::SceneRequest, SceneNames::Loading), 1);
}

TEST(LevelSelect, TheOverlayShowsUntilDismissedAndDismissingRevealsStart) {
    GameRun run = openLevelSelect();
    EXPECT_TRUE(visible(run, "onBoard"));
    EXPECT_FALSE(run.find("start").shown());
    ASSERT_EQ(run.click("OnBoardOff"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(run.find("onBoard").shown());
    EXPECT_TRUE(run.find("start").shown());
    EXPECT_EQ(run.engine->prefs().getInt(PrefKeys::OnBoardCr), 1);

    // A stored 0 is the telling case: a check of the value instead of the key's presence would
    // show the overlay again.
    GameRun again = openLevelSelect({{PrefKeys::OnBoardCr, 0}});
    EXPECT_FALSE(again.find("onBoard").shown()) << "any stored value counts";
}

TEST(LevelSelect, TheBackKeyGoesBackToTheMainMenu) {
    GameRun run = openLevelSelect();
    // The key is held before the step because the scene reads it during the step, and the main
    // menu is loaded by the time that step ends.
    run.engine->setKeyHeld(Key::Back, true);
    run.engine->step();
    EXPECT_EQ(traceCount(run, TraceKind::SceneLoaded, SceneNames::MainMenu), 1);
    EXPECT_TRUE(run.find("PrivacyPolicy"));
}

}  // namespace
}  // namespace velquora
