#include "support/LevelPlay.h"

#include "content/ShopScene.h"
#include "levelplay/ProgressKeys.h"
#include "shop/gameplay.h"
#include "support/VectorExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;
using Lines = std::vector<std::string>;

constexpr const char* Level3Hint = "This item will automatically unlocked after level 3";
constexpr const char* Level6Hint = "This item will automatically unlocked after level 6";

// The shop scene after its first frame (the shop's start), with the store seeded.
struct Shop {
    GameRun run;
    ScriptRef<gameplay> shop;

    // `beforeStart` runs on the scene as authored, before its first frame.
    explicit Shop(const std::map<std::string, int>& prefs = {},
                  const std::function<void(const GameRun&)>& beforeStart = {})
        : run(launchGame(SceneNames::Shop, prefs)) {
        if (beforeStart) beforeStart(run);
        run.engine->step();
        shop = ScriptRef<gameplay>(run.engine->findFirstScript<gameplay>());
    }
    void click(const std::string& button) const {
        ASSERT_EQ(run.click(button), Engine::ClickResult::Clicked) << button;
    }
    bool isShown(const std::string& name) const { return shown(run, name); }
    std::string text(const std::string& name) const { return run.find(name).text().text(); }
    bool enabled(const std::string& canvas) const { return run.find(canvas).canvas().enabled(); }
    int pref(const std::string& key) const { return run.engine->prefs().getInt(key); }
    int clicks() const { return run.find("gameplay").audioSource().oneShotCount(); }
    Lines logs(std::size_t from) const { return traceSince(run, from, TraceKind::Log); }
    Vec3 camera() const { return run.find("cam").position(); }
    Vec3 stop(int index) const { return run.find("pos" + std::to_string(index + 1)).position(); }
    std::vector<bool> modelsShown() const {
        std::vector<bool> models;
        for (int i = 0; i < gameplay::AvatarCount; ++i) models.push_back(isShown("bikes" + std::to_string(i)));
        return models;
    }
};

std::vector<bool> onlyModel(int index) {
    std::vector<bool> models(gameplay::AvatarCount, false);
    models[static_cast<std::size_t>(index)] = true;
    return models;
}

// What the shop shows of the avatar at the carousel.
struct Shown {
    bool prices, next, buy, play;
    std::string carprice, unlocktext;
};

void expectShows(const Shop& shop, const Shown& expected, const std::string& where) {
    EXPECT_EQ(shop.isShown("prices"), expected.prices) << where;
    EXPECT_EQ(shop.isShown("next"), expected.next) << where;
    EXPECT_EQ(shop.isShown("buy"), expected.buy) << where;
    EXPECT_EQ(shop.isShown("play"), expected.play) << where;
    EXPECT_EQ(shop.text("carprice"), expected.carprice) << where;
    EXPECT_EQ(shop.text("unlocktext"), expected.unlocktext) << where;
}

TEST(gameplay, OpensAtAvatarZeroWithThePriceAndBuyHidden) {
    const Shop shop({{"TotalScore", 1234}, {"car1", 1}, {"car3", 1}}, [](const GameRun& run) {
        gameplay::count = 3;
        run.engine->setTimeScale(0);
        run.find("gameplay").audioSource().setVolume(0.2f);
    });
    EXPECT_EQ(gameplay::count, 0);
    EXPECT_EQ(shop.run.engine->timeScale(), 1);
    EXPECT_EQ(shop.text("score"), "1234");
    EXPECT_EQ(shop.text("carprice"), "FREE");
    EXPECT_EQ((std::vector<int>{shop.shop->scorecount, shop.shop->purchasedcar1, shop.shop->purchasedcar2,
                                shop.shop->purchasedcar3}),
              (std::vector<int>{1234, 1, 0, 1}));
    EXPECT_EQ(shop.modelsShown(), onlyModel(0));
    for (const char* name : {"prices", "buy", "back", "unlockpanel"}) EXPECT_FALSE(shop.isShown(name)) << name;
    for (const char* name : {"next", "play"}) EXPECT_TRUE(shop.isShown(name)) << name;
    for (const char* canvas : {"buycar", "popup", "notEnoughscr"}) EXPECT_FALSE(shop.enabled(canvas)) << canvas;
    EXPECT_TRUE(shop.enabled("maincanvas"));
    EXPECT_EQ(shop.run.find("gameplay").audioSource().volume(), 1);
}

// Forward through the carousel with every avatar for sale, then with every avatar owned.
TEST(gameplay, StepsForwardApplyingTheRowOfEachAvatarAndItsOwnedFlag) {
    for (const int owned : {0, 1}) {
        Shop shop({{"car1", owned}, {"car2", owned}, {"car3", owned}});
        const std::string flag = owned ? "owned" : "for sale";
        const Shown forSale[] = {
            {.prices = true, .next = true, .buy = true, .play = false, .carprice = "1,500", .unlocktext = Level3Hint},
            {.prices = true, .next = true, .buy = true, .play = false, .carprice = "2,000", .unlocktext = Level6Hint},
            // Avatar 3 has no hint: avatar 2's stays.
            {.prices = true, .next = false, .buy = true, .play = false, .carprice = "2,500", .unlocktext = Level6Hint},
        };
        const Shown bought[] = {
            {.prices = false, .next = true, .buy = false, .play = true, .carprice = "Free", .unlocktext = ""},
            {.prices = false, .next = true, .buy = false, .play = true, .carprice = "Free", .unlocktext = ""},
            {.prices = false, .next = false, .buy = false, .play = true, .carprice = "Free", .unlocktext = ""},
        };
        for (int index = 1; index <= 3; ++index) {
            const std::size_t mark = traceMark(shop.run);
            shop.shop->nextteam();
            const std::string where = flag + ", avatar " + std::to_string(index);
            expectShows(shop, owned ? bought[index - 1] : forSale[index - 1], where);
            EXPECT_TRUE(shop.isShown("back")) << where;
            EXPECT_EQ(gameplay::count, index) << where;
            EXPECT_EQ(shop.modelsShown(), onlyModel(index)) << where;
            const Lines logs = owned && index == 1 ? Lines{"Green", "Desert"} : Lines{"Green"};
            EXPECT_EQ(shop.logs(mark), logs) << where;
        }
        // Past the last avatar: only the click sound.
        const int clicks = shop.clicks();
        const std::size_t mark = traceMark(shop.run);
        shop.shop->nextteam();
        EXPECT_EQ(shop.clicks(), clicks + 1);
        EXPECT_EQ(gameplay::count, 3);
        EXPECT_EQ(traceMark(shop.run), mark);
    }
}

// Back from the last avatar, which hides the forward button, for sale and owned.
TEST(gameplay, StepsBackApplyingTheRowOfEachAvatarAndItsOwnedFlag) {
    for (const int owned : {0, 1}) {
        Shop shop({{"car1", owned}, {"car2", owned}, {"car3", owned}});
        for (int i = 0; i < 3; ++i) shop.shop->nextteam();
        ASSERT_FALSE(shop.isShown("next"));
        const std::string flag = owned ? "owned" : "for sale";
        const Shown forSale[] = {
            {.prices = false, .next = true, .buy = false, .play = true, .carprice = "Free", .unlocktext = Level3Hint},
            {.prices = true, .next = true, .buy = true, .play = false, .carprice = "1,500", .unlocktext = Level3Hint},
            {.prices = true, .next = true, .buy = true, .play = false, .carprice = "2,000", .unlocktext = Level6Hint},
        };
        const Shown bought[] = {
            {.prices = false, .next = true, .buy = false, .play = true, .carprice = "Free", .unlocktext = ""},
            {.prices = false, .next = true, .buy = false, .play = true, .carprice = "Free", .unlocktext = ""},
            {.prices = false, .next = true, .buy = false, .play = true, .carprice = "Free", .unlocktext = ""},
        };
        for (int index = 2; index >= 0; --index) {
            const std::size_t mark = traceMark(shop.run);
            shop.shop->backteam();
            const std::string where = flag + ", avatar " + std::to_string(index);
            expectShows(shop, owned ? bought[index] : forSale[index], where);
            EXPECT_EQ(shop.isShown("back"), index > 0) << where;
            EXPECT_EQ(gameplay::count, index) << where;
            EXPECT_EQ(shop.shop->q, index + 1) << where;
            EXPECT_EQ(shop.modelsShown(), onlyModel(index)) << where;
            EXPECT_TRUE(shop.logs(mark).empty()) << where;
        }
        const int clicks = shop.clicks();
        shop.shop->backteam();
        EXPECT_EQ(shop.clicks(), clicks + 1);
        EXPECT_EQ(gameplay::count, 0);
    }
}

// An owned flag that is neither 0 nor 1 applies no row: the buttons stay as they were.
TEST(gameplay, AnOwnedFlagOtherThanZeroOrOneAppliesNoRow) {
    Shop shop({{"car1", 2}});
    shop.click("next");
    expectShows(shop, {.prices = false, .next = true, .buy = false, .play = true, .carprice = "Free", .unlocktext = ""},
                "avatar 1 with flag 2");
    EXPECT_EQ(shop.modelsShown(), onlyModel(1));
}

// A score equal to the price is enough; the confirmation buys without testing it again.
TEST(gameplay, BuyOpensTheConfirmationWhenTheScorePaysElseTheNotEnoughScreen) {
    struct Case {
        int index, score;
        bool confirms;
    };
    for (const Case c : {Case{1, 1499, false}, Case{1, 1500, true}, Case{2, 1999, false}, Case{2, 2000, true},
                         Case{3, 2499, false}, Case{3, 2500, true}}) {
        Shop shop({{"TotalScore", c.score}});
        // Avatar 2 hides the forward button: avatar 3 is reached by the operation only.
        for (int i = 0; i < c.index; ++i) shop.shop->nextteam();
        const std::size_t mark = traceMark(shop.run);
        shop.click("buy");
        const std::string where = "avatar " + std::to_string(c.index) + " with " + std::to_string(c.score);
        EXPECT_EQ(shop.enabled("buycar"), c.confirms) << where;
        EXPECT_EQ(shop.enabled("notEnoughscr"), !c.confirms) << where;
        EXPECT_FALSE(shop.enabled("maincanvas")) << where;
        EXPECT_EQ(shop.logs(mark), c.confirms && c.index == 1 ? Lines{"Ye chez"} : Lines{}) << where;
    }
}

TEST(gameplay, ConfirmingBuysTheShownAvatarForItsPrice) {
    Shop shop({{"TotalScore", 1500}});
    shop.click("next");
    shop.click("buy");
    const int clicks = shop.clicks();
    shop.click("BUYCAR");
    EXPECT_EQ(shop.clicks(), clicks + 1);
    EXPECT_EQ(shop.pref("TotalScore"), 0);
    EXPECT_EQ(shop.pref("car1"), 1);
    EXPECT_EQ(shop.shop->purchasedcar1, 1);
    EXPECT_EQ(shop.shop->scorecount, 0);
    EXPECT_EQ(shop.text("score"), "0");
    EXPECT_FALSE(shop.isShown("prices"));
    EXPECT_FALSE(shop.isShown("buy"));
    EXPECT_TRUE(shop.isShown("play"));
    EXPECT_TRUE(shop.enabled("maincanvas"));
    EXPECT_FALSE(shop.enabled("buycar"));
    // Back and forth again: avatar 1 now shows as owned.
    shop.click("back");
    shop.click("next");
    EXPECT_FALSE(shop.isShown("prices"));
    EXPECT_TRUE(shop.isShown("play"));
}

// The last avatar is reached through the forward button the player sees, and bought at its price.
TEST(gameplay, TheLastAvatarIsReachedWithNextAndBoughtForItsPrice) {
    Shop shop({{"TotalScore", 2500}});
    for (int i = 0; i < 3; ++i) shop.click("next");
    EXPECT_EQ(gameplay::count, 3);
    EXPECT_EQ(shop.modelsShown(), onlyModel(3));
    EXPECT_EQ(shop.text("carprice"), "2,500");
    shop.click("buy");
    shop.click("BUYCAR");
    EXPECT_EQ(shop.pref("TotalScore"), 0);
    EXPECT_EQ(shop.pref("car3"), 1);
    EXPECT_TRUE(shop.isShown("play"));
}

TEST(gameplay, BuyOnTheFreeAvatarShowsPlayAndConfirmingThereBuysNothing) {
    Shop shop({{"TotalScore", 5000}});
    shop.shop->buy.show();
    shop.run.find("play").hide();
    shop.click("buy");
    EXPECT_FALSE(shop.isShown("buy"));
    EXPECT_TRUE(shop.isShown("play"));
    EXPECT_FALSE(shop.enabled("buycar"));
    EXPECT_FALSE(shop.enabled("notEnoughscr"));
    EXPECT_TRUE(shop.enabled("maincanvas"));
    // A confirmation there has no avatar to sell: nothing is stored.
    const std::size_t mark = traceMark(shop.run);
    shop.shop->BUYCAR();
    EXPECT_TRUE(traceSince(shop.run, mark, TraceKind::PrefSet).empty());
    EXPECT_EQ(shop.text("score"), "5000");
    EXPECT_TRUE(shop.isShown("play"));
}

// The screens' own buttons lead back to the main canvas.
TEST(gameplay, CancelOkAndPopupOkCloseTheirScreens) {
    Shop shop({{"TotalScore", 1500}});
    shop.click("next");
    shop.click("buy");
    shop.click("DNTBUYCAR");
    EXPECT_FALSE(shop.enabled("buycar"));
    EXPECT_TRUE(shop.enabled("maincanvas"));
    EXPECT_EQ(shop.pref("car1"), 0);

    shop.click("buyflycar");
    EXPECT_TRUE(shop.enabled("notEnoughscr"));
    EXPECT_FALSE(shop.enabled("maincanvas"));
    shop.click("OK");
    EXPECT_FALSE(shop.enabled("notEnoughscr"));
    EXPECT_TRUE(shop.enabled("maincanvas"));

    shop.shop->popup.setEnabled(true);
    shop.shop->notEnoughscr.setEnabled(true);
    const int clicks = shop.clicks();
    shop.shop->popupok();
    EXPECT_FALSE(shop.enabled("popup"));
    EXPECT_FALSE(shop.enabled("notEnoughscr"));
    EXPECT_TRUE(shop.enabled("maincanvas"));
    EXPECT_EQ(shop.clicks(), clicks) << "no click sound";
}

// The video unlock owns the shown avatar without taking score, the re-lock disowns it, and both
// show the play button.
TEST(gameplay, VideoUnlockOwnsTheShownAvatarForFreeAndTheRelockDisownsIt) {
    Shop shop({{"TotalScore", 700}});
    shop.click("next");
    shop.click("next");
    shop.click("buy");  // not enough for avatar 2
    shop.click("Unlock");
    EXPECT_TRUE(shop.isShown("unlockpanel"));

    std::size_t mark = traceMark(shop.run);
    const int clicks = shop.clicks();
    shop.shop->ifVideoWatched();
    EXPECT_EQ(traceSince(shop.run, mark, TraceKind::PrefSet), Lines{"car2 1"});
    EXPECT_EQ(shop.shop->purchasedcar2, 1);
    EXPECT_EQ(shop.pref("TotalScore"), 700);
    EXPECT_EQ(shop.text("score"), "700");
    EXPECT_FALSE(shop.isShown("buy"));
    EXPECT_TRUE(shop.isShown("play"));
    EXPECT_FALSE(shop.enabled("notEnoughscr"));
    EXPECT_TRUE(shop.enabled("maincanvas"));
    EXPECT_EQ(shop.clicks(), clicks) << "no click sound";

    mark = traceMark(shop.run);
    shop.shop->ifVideoNotWatched();
    EXPECT_EQ(traceSince(shop.run, mark, TraceKind::PrefSet), Lines{"car2 0"});
    EXPECT_EQ(shop.shop->purchasedcar2, 0);
    EXPECT_FALSE(shop.isShown("buy"));
    EXPECT_TRUE(shop.isShown("play"));

    shop.click("Notwatch");
    EXPECT_FALSE(shop.isShown("unlockpanel"));
}

// The unlock panel's buttons that the player sees, in order.
std::vector<std::string> unlockPanelButtons(const Shop& shop) {
    std::vector<std::string> names;
    const ObjectRef panel = shop.run.find("unlockpanel");
    for (int i = 0; i < panel.childCount(); ++i)
        if (panel.child(i).button()) names.push_back(panel.child(i).name());
    return names;
}

// A video asked for in the shop whose reward comes once the player has left and started a level
// is no reward of that level's: no level is skipped, no scene loaded.
TEST(gameplay, AShopVideosRewardArrivingInALevelStartedSinceChangesNothing) {
    Shop shop({{"TotalScore", 700}, {"SavedQuest", 2}, {"Quest", 1}});
    shop.click("next");
    shop.click("next");
    shop.click("buy");
    shop.click("Unlock");
    shop.click("watchVideo");
    shop.run.engine->loadScene(SceneNames::Loading);
    ASSERT_TRUE(runUntilLevelStarted(shop.run));
    shop.run.runFor(1);

    const std::size_t mark = traceMark(shop.run);
    shop.run.engine->reportRewardEarned();
    shop.run.engine->step();
    EXPECT_EQ(shop.pref("SavedQuest"), 2);
    EXPECT_EQ(shop.pref("car2"), 0);
    EXPECT_TRUE(traceSince(shop.run, mark, TraceKind::SceneRequest).empty());
    EXPECT_TRUE(traceSince(shop.run, mark, TraceKind::PrefSet).empty());
}

// The panel unlocks the shown avatar only through the reward of the video its watch button asks
// for: no button unlocks it by itself, a reward the shop did not ask for unlocks nothing, and
// the shop's reward reaches nothing of a level's (no level opened, no scene loaded).
TEST(gameplay, OnlyTheRewardOfTheVideoThePanelAskedForUnlocksTheShownAvatar) {
    Shop shop({{"TotalScore", 700}, {"SavedQuest", 2}});
    shop.click("next");
    shop.click("next");
    shop.click("buy");  // not enough for avatar 2
    EXPECT_EQ(unlockPanelButtons(shop), (Lines{"watchVideo", "Notwatch"}));

    shop.click("Unlock");
    shop.run.engine->reportRewardEarned();
    shop.run.engine->step();
    EXPECT_EQ(shop.pref("car2"), 0) << "a reward nobody asked for";
    shop.click("Notwatch");
    EXPECT_FALSE(shop.isShown("unlockpanel"));
    EXPECT_EQ(shop.pref("car2"), 0);

    shop.click("Unlock");
    const std::size_t mark = traceMark(shop.run);
    const int clicks = shop.clicks();
    shop.click("watchVideo");
    EXPECT_EQ(shop.clicks(), clicks + 1);
    EXPECT_EQ(traceSince(shop.run, mark, TraceKind::Ads), Lines{"rewarded-video"});
    EXPECT_EQ(shop.pref("car2"), 0) << "asking is not watching";
    shop.run.engine->reportRewardEarned();
    shop.run.engine->step();
    EXPECT_EQ(shop.pref("car2"), 1);
    EXPECT_EQ(shop.pref("TotalScore"), 700);
    EXPECT_FALSE(shop.isShown("unlockpanel"));
    EXPECT_TRUE(shop.isShown("play"));
    EXPECT_TRUE(shop.enabled("maincanvas"));
    EXPECT_EQ(traceSince(shop.run, mark, TraceKind::PrefSet), Lines{"car2 1"}) << "SavedQuest untouched";
    EXPECT_TRUE(traceSince(shop.run, mark, TraceKind::SceneRequest).empty());

    // One video, one unlock: a second reward does not unlock the next avatar.
    shop.click("next");
    shop.run.engine->reportRewardEarned();
    shop.run.engine->step();
    EXPECT_EQ(shop.pref("car3"), 0);
}

// A bought avatar stays owned whatever the player presses on the unlock panel, with or without
// the video's reward, and no score comes back.
TEST(gameplay, ABoughtAvatarStaysOwnedThroughEveryButtonOfTheUnlockPanel) {
    Shop shop({{"TotalScore", 1500}});
    shop.click("next");
    shop.click("buy");
    shop.click("BUYCAR");
    ASSERT_EQ(shop.pref("car1"), 1);
    for (const std::string& button : unlockPanelButtons(shop))
        for (const bool rewarded : {false, true}) {
            SCOPED_TRACE(button + (rewarded ? " then a reward" : ""));
            shop.click("buyflycar");
            shop.click("Unlock");
            shop.click(button);
            if (rewarded) shop.run.engine->reportRewardEarned();
            shop.run.engine->step();
            EXPECT_EQ(shop.pref("car1"), 1);
            EXPECT_EQ(shop.pref("TotalScore"), 0);
            if (shop.isShown("unlockpanel")) shop.click("Notwatch");
            if (shop.enabled("notEnoughscr")) shop.click("OK");
        }
}

// The unlock reaches avatars 1 to 8 and the re-lock 1 to 4; elsewhere only the steps around
// the store are done.
TEST(gameplay, VideoUnlockAndRelockStoreOnlyForTheirRangeOfAvatars) {
    struct Case {
        int index;
        Lines unlock, relock;
    };
    for (const Case& c : {Case{0, {}, {}}, Case{4, {"car4 1"}, {"car4 0"}}, Case{8, {"car8 1"}, {}}, Case{9, {}, {}}}) {
        Shop shop({{"TotalScore", 100}});
        shop.shop->p = c.index;
        shop.shop->buycar.setEnabled(true);
        shop.shop->notEnoughscr.setEnabled(true);
        shop.shop->maincanvas.setEnabled(false);
        std::size_t mark = traceMark(shop.run);
        shop.shop->ifVideoWatched();
        const std::string where = "avatar " + std::to_string(c.index);
        EXPECT_EQ(traceSince(shop.run, mark, TraceKind::PrefSet), c.unlock) << where;
        EXPECT_FALSE(shop.enabled("buycar")) << where;
        EXPECT_FALSE(shop.enabled("notEnoughscr")) << where;
        EXPECT_TRUE(shop.enabled("maincanvas")) << where;
        mark = traceMark(shop.run);
        shop.shop->ifVideoNotWatched();
        EXPECT_EQ(traceSince(shop.run, mark, TraceKind::PrefSet), c.relock) << where;
    }
}

// Held on an avatar that is not owned, the back key leaves for the main menu with the shown
// index kept as the selection.
TEST(gameplay, BackKeyLoadsTheMainMenuKeepingTheShownIndex) {
    Shop shop;
    shop.click("next");
    shop.click("next");
    const std::size_t mark = traceMark(shop.run);
    shop.run.engine->setKeyHeld(Key::Back, true);
    shop.run.engine->step();
    EXPECT_EQ(traceSince(shop.run, mark, TraceKind::SceneRequest), Lines{SceneNames::MainMenu});
    shop.run.engine->run(3);
    EXPECT_EQ(gameplay::count, 2);
}

TEST(gameplay, PlayLoadsTheLevelSelectAtFullSpeed) {
    Shop shop;
    shop.run.engine->setTimeScale(0.5f);
    const std::size_t mark = traceMark(shop.run);
    shop.click("play");
    EXPECT_EQ(traceSince(shop.run, mark, TraceKind::SceneRequest), Lines{SceneNames::LevelSelect});
    EXPECT_EQ(shop.run.engine->timeScale(), 1);
}

// The glide shares out the journey to the second stop over journeyLength / speed seconds: a
// step halfway through gets the camera halfway in its frame; from then on the camera reaches the
// shown avatar's stop in the frame after each step.
TEST(gameplay, CameraReachesEachStopInOneFrameOnceTheGlideTimeHasPassed) {
    Shop shop;
    EXPECT_FLOAT_EQ(shop.shop->journeyLength, 5);
    const double glideSeconds = shop.shop->journeyLength / shop.shop->speed;
    shop.run.runFor(glideSeconds / 2 - shop.run.engine->frameDuration());
    expectNear(shop.camera(), shop.stop(0), VectorTolerance, "at avatar 0 well before the glide time");
    shop.click("next");
    const Vec3 before = shop.camera();
    shop.run.engine->step();
    expectNear(shop.camera(), (before + shop.stop(1)) * 0.5f, VectorTolerance, "halfway to avatar 1's stop");

    shop.run.runFor(glideSeconds / 2 - shop.run.engine->frameDuration());
    shop.click("back");
    shop.run.engine->step();
    expectNear(shop.camera(), shop.stop(0), VectorTolerance, "back at avatar 0, the glide time over");
    for (const int index : {1, 2, 3, 2, 1, 0}) {
        index > gameplay::count ? shop.shop->nextteam() : shop.shop->backteam();
        shop.run.engine->step();
        expectNear(shop.camera(), shop.stop(index), VectorTolerance, "to avatar " + std::to_string(index));
    }
}

// A camera authored at the second stop has no journey: it stays put rather than dividing by 0.
TEST(gameplay, CameraStartingAtTheSecondStopStaysWhereItIs) {
    GameRun run = launchGame(SceneNames::Shop);
    const Vec3 second = run.find("pos2").position();
    run.find("cam").setPosition(second);
    run.engine->step();
    const auto shop = ScriptRef<gameplay>(run.engine->findFirstScript<gameplay>());
    EXPECT_EQ(shop->journeyLength, 0);
    run.runFor(3);
    shop->nextteam();
    shop->nextteam();
    run.runFor(1);
    expectNear(run.find("cam").position(), second, VectorTolerance, "after the start and two steps");
}

// The shop's selection is the level's avatar: child gameplay::count of the rig, and the entry
// of Character that the joystick and the minimap are given.
TEST(gameplay, SelectionChoosesTheAvatarModelAndTheSteeredEntryOfTheNextLevel) {
    Shop shop({{"Quest", 3}, {"car2", 1}});
    shop.click("next");
    shop.click("next");
    shop.click("play");
    shop.run.engine->step();
    EXPECT_EQ(gameplay::count, 2);

    shop.run.engine->launch(SceneNames::Level);
    const auto gm = shop.run.gm();
    const ObjectRef rig = gm->avatarRig();
    // Distinct entries, so that the one handed on shows which index was used.
    for (int i = 1; i < static_cast<int>(gm->Character.size()); ++i)
        gm->Character[static_cast<std::size_t>(i)] = rig.child(i);
    shop.run.engine->step();
    EXPECT_EQ(gameplay::count, 2);
    EXPECT_EQ(gm->avatarModel(), rig.child(2));
    EXPECT_EQ(gm->JoyStick.joystick().target(), rig.child(2));
    EXPECT_EQ(gm->map.minimap().target(), rig.child(2));
}

}  // namespace
}  // namespace velquora
