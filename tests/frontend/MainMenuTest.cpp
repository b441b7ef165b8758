// The main menu scene through its authored content: the privacy notice, the loading bar and the
// main menu with its buttons, back key and first-run overlay.

#include "frontend/LoadingCanvas.h"
#include "frontend/mainmenu.h"
#include "levelplay/GameManager.h"
#include "support/LevelPlay.h"

#include "FrontEnd.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velquora {
namespace {

using testing::effectsSince;
using testing::framesUntil;
using testing::framesUntilMenuShown;
using testing::GameRun;
using testing::launchGame;
using testing::openMenu;
using testing::traceCount;
using testing::traceMark;
using testing::traceSince;
using testing::visible;

// 1 ÷ 0.3 s at 60 frames per second, give or take the frame in which the float sum reaches 1.
void expectLoadingBarTime(int frames) {
    // The tolerance is one and a half frames: 1 / 0.3 s is 200 frames, so 199 to 201 pass. The -1
    // that framesUntilMenuShown returns on a timeout falls far outside and fails here too.
    EXPECT_NEAR(frames / 60.0, 1 / LoadingCanvas::FillPerSecond, 1.5 / 60) << frames << " frames";
}

TEST(MainMenu, FirstRunShowsTheNoticeThenTheLoadingBarThenTheMenuWithItsOverlay) {
    GameRun run = launchGame(SceneNames::MainMenu);
    // Half a second without input shows that the notice waits for the player and that the loading
    // bar does not start behind it.
    run.engine->run(30);
    EXPECT_TRUE(visible(run, "PrivacyPolicy"));
    EXPECT_FALSE(run.find("LoadingCanvas").shown());
    EXPECT_FALSE(run.find("MainCanvas").shown());

    ASSERT_EQ(run.click("AcceptPolicy"), Engine::ClickResult::Clicked);
    EXPECT_EQ(run.engine->prefs().getInt(PrefKeys::PrivacyPolicy), 1);
    EXPECT_FALSE(run.find("PrivacyPolicy").shown());
    EXPECT_TRUE(run.find("LoadingCanvas").shown());

    const int loading = framesUntilMenuShown(run);
    expectLoadingBarTime(loading);
    // Compared exactly, so a fill that ran past 1 by part of its last step would fail.
    EXPECT_EQ(run.find("fillImage").image().fillAmount(), 1);
    EXPECT_FALSE(run.find("LoadingCanvas").shown());
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "top-banner-show"), 0) << "the menu starts in the next frame";

    run.engine->step();
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "top-banner-show"), 1);
    EXPECT_TRUE(visible(run, "onBoard"));
    EXPECT_FALSE(visible(run, "exitScreen"));
    // Twice the 2.5 s after which a returning player gets `start`, so a button that was merely
    // late would be caught.
    run.runFor(5);
    EXPECT_FALSE(run.find("start").shown()) << "not on a first visit";

    ASSERT_EQ(run.click("OnBoardOff"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(run.find("onBoard").shown());
    // Only the key's presence is checked, because presence alone is what marks the overlay as
    // dismissed; ReturningRun covers the values.
    EXPECT_TRUE(run.engine->prefs().hasKey(PrefKeys::OnBoardMM));
    run.runFor(5);
    EXPECT_FALSE(run.find("start").shown()) << "only on the next visit";
}

// Any stored value of "OnBoardMM" counts as dismissed.
class ReturningRun : public ::testing::TestWithParam<int> {};

TEST_P(ReturningRun, SkipsTheNoticeAndShowsStartTwoAndAHalfSecondsAfterTheMenuStarts) {
    GameRun run = launchGame(SceneNames::MainMenu, {{PrefKeys::PrivacyPolicy, 1}, {PrefKeys::OnBoardMM, GetParam()}});
    EXPECT_FALSE(run.find("PrivacyPolicy").shown());
    EXPECT_TRUE(run.find("LoadingCanvas").shown());
    expectLoadingBarTime(framesUntilMenuShown(run));
    EXPECT_FALSE(run.find("onBoard").shown());
    // The menu starts in the next frame; its 2.5 s wait ends 150 frames after that one.
    EXPECT_EQ(framesUntil(run, [&] { return run.find("start").shown(); }), 1 + 150);
}

// The 0 tells a check for the key's presence from a check for a nonzero value: both runs must skip
// the overlay.
INSTANTIATE_TEST_SUITE_P(OnBoardMM, ReturningRun, ::testing::Values(1, 0));

// Only the exact value 1 counts as accepted, unlike OnBoardMM, where any stored value will do.
TEST(MainMenu, ANoticeAcceptedWithAnotherValueShowsAgainAndAcceptingStoresOne) {
    GameRun run = launchGame(SceneNames::MainMenu, {{PrefKeys::PrivacyPolicy, 2}});
    run.engine->step();
    EXPECT_TRUE(visible(run, "PrivacyPolicy"));
    ASSERT_EQ(run.click("AcceptPolicy"), Engine::ClickResult::Clicked);
    EXPECT_EQ(run.engine->prefs().getInt(PrefKeys::PrivacyPolicy), 1);
}

TEST(MainMenu, TheBackKeyOnTheNoticeQuitsWithoutStoringAnything) {
    GameRun run = launchGame(SceneNames::MainMenu);
    run.engine->setKeyHeld(Key::Back, true);
    // Five frames are asked for but only one is played: the quit in the first frame ends the run,
    // which is why the frame counter stays at 1 and the held key leaves a single quit line.
    run.engine->run(5);
    EXPECT_TRUE(run.engine->programEnded());
    EXPECT_EQ(run.engine->frame(), 1);
    EXPECT_EQ(traceCount(run, TraceKind::Quit, ""), 1);
    EXPECT_TRUE(traceSince(run, 0, TraceKind::PrefSet).empty());
    EXPECT_FALSE(run.engine->prefs().hasKey(PrefKeys::PrivacyPolicy));
}

TEST(MainMenu, TheNoticesExitQuits) {
    GameRun run = launchGame(SceneNames::MainMenu);
    // Looked up under the notice because the exit screen has a child named "Exit" as well.
    ASSERT_EQ(run.engine->click(run.find("PrivacyPolicy").childNamed("Exit")), Engine::ClickResult::Clicked);
    EXPECT_TRUE(run.engine->programEnded());
}

TEST(MainMenu, TheBackKeyHeldOnTheMenuOpensTheExitScreenWithAnInterstitialEachFrame) {
    GameRun run = openMenu({{PrefKeys::OnBoardMM, 1}});
    const ObjectRef menu = run.find("MainCanvas");
    // Taken after the menu has started, so that the ads shown on opening, such as the top banner,
    // stay out of the lists below.
    const std::size_t mark = traceMark(run);
    run.engine->setKeyHeld(Key::Back, true);
    // Three frames held and three released: exactly three interstitials show that the key acts in
    // each held frame and that nothing carries on after the release.
    run.engine->run(3);
    run.engine->setKeyHeld(Key::Back, false);
    run.engine->run(3);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads),
              (std::vector<std::string>{"interstitial", "interstitial", "interstitial"}));
    EXPECT_EQ(menu.audioSource().oneShotCount(), 3) << "a click sound each frame";
    EXPECT_TRUE(visible(run, "exitScreen"));
    EXPECT_FALSE(run.engine->programEnded());

    ASSERT_EQ(run.click("noexit"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(visible(run, "exitScreen"));
    EXPECT_TRUE(run.find("exitScreen").shown()) << "hidden by its canvas, not by its object";
    // The object is still shown, so this proves that a click needs the canvas to be visible too,
    // not just the object.
    EXPECT_EQ(run.engine->click(run.find("exitScreen").childNamed("Exit")), Engine::ClickResult::NotShown);

    ASSERT_EQ(run.click("Exiitscreen"), Engine::ClickResult::Clicked);
    ASSERT_EQ(run.engine->click(run.find("exitScreen").childNamed("Exit")), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Analytics), (std::vector<std::string>{"Game Exit"}));
    EXPECT_TRUE(run.engine->programEnded());
    // Three sounds come from the held key and three from the accepted clicks on noexit,
    // Exiitscreen and Exit. The refused click on the hidden Exit adds none.
    EXPECT_EQ(menu.audioSource().oneShotCount(), 3 + 3);
}

TEST(MainMenu, TheSoundToggleMutesAtFullVolumeAndRestoresFromAnyOther) {
    // The 0.5 row fixes the rule for volumes in between: only exactly 1 counts as on, so half
    // volume goes up to 1 instead of muting.
    const struct { float before, after; } toggles[] = {{1, 0}, {0, 1}, {0.5f, 1}};
    for (const auto& t : toggles) {
        GameRun run = openMenu();
        const AudioSourceRef sound = run.find("MainCanvas").audioSource();
        sound.setVolume(t.before);
        ASSERT_EQ(run.click("twitter"), Engine::ClickResult::Clicked);
        EXPECT_EQ(sound.volume(), t.after) << t.before;
        EXPECT_FLOAT_EQ(sound.lastOneShotLoudness(), mainmenu::ClickVolume * t.before)
            << "the click plays through the menu sound before it changes";
        // A second button that clicks but leaves the volume alone, so its loudness shows the
        // toggled value. For the 0.5 row the first click plays at half of ClickVolume and this one
        // at all of it.
        ASSERT_EQ(run.click("Rateus"), Engine::ClickResult::Clicked);
        EXPECT_FLOAT_EQ(sound.lastOneShotLoudness(), mainmenu::ClickVolume * t.after)
            << "a muted menu mutes its clicks";
    }
}

TEST(MainMenu, TheSoundToggleLastsOnlyAsLongAsTheScene) {
    GameRun run = openMenu();
    ASSERT_EQ(run.click("twitter"), Engine::ClickResult::Clicked);
    run.engine->loadScene(SceneNames::MainMenu);
    run.engine->step();
    EXPECT_EQ(run.find("MainCanvas").audioSource().volume(), 1);
}

// A missing widget, or one without a Presentation, gives an empty caption, so the comparison fails
// with a readable message instead of following a null pointer.
std::string captionOf(const ObjectRef& widget) {
    const Presentation* look = widget ? widget.get()->component<Presentation>() : nullptr;
    return look ? look->caption : "";
}

// The reset asks first: Cancel keeps every key, and only Reset stores the cleared keys, in
// order, and then opens the menu again.
TEST(MainMenu, ResetAsksFirstThenStoresTheClearedKeysOnlyOnResetAndOpensTheMenuAgain) {
    // Every key starts nonzero, so a key that was cleared can be told from one that was kept.
    std::map<std::string, int> stored{{"Quest", 4},     {"SavedQuest", 6},   {"TotalScore", 3000},
                                      {"LevelKey", 3},  {"FreeModeLock", 1}, {"PrivacyPolicy", 1},
                                      {"OnBoardMM", 1}, {"OnBoardCr", 1}};
    for (int car = 1; car <= 8; ++car) stored["car" + std::to_string(car)] = 1;
    GameRun run = openMenu(stored);
    // The counter is static and outlives scenes, so it is set here to a value other than the 1
    // that a reset leaves; Cancel must keep the 2.
    GameManager::failCounter = 2;
    const ObjectRef question = run.find("resetScreen");
    const int clicks = run.find("MainCanvas").audioSource().oneShotCount();
    std::size_t mark = traceMark(run);

    EXPECT_EQ(run.click("ResetGame"), Engine::ClickResult::NotShown) << "no reset without the question";
    ASSERT_EQ(run.click("askReset"), Engine::ClickResult::Clicked);
    EXPECT_TRUE(question.shown());
    EXPECT_EQ(captionOf(question), "Reset progress? Your levels, score and avatars will be lost.");
    EXPECT_EQ(captionOf(question.childNamed("ResetGame")), "Reset");
    EXPECT_EQ(captionOf(question.childNamed("cancelReset")), "Cancel");
    ASSERT_EQ(run.click("cancelReset"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(question.shown());
    // A second of play gives any delayed write time to reach the trace before it is checked to be
    // empty.
    run.runFor(1);
    EXPECT_EQ(effectsSince(run, mark), std::vector<std::string>{}) << "Cancel keeps every key";
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(run.find("MainCanvas").audioSource().oneShotCount(), clicks + 2);

    ASSERT_EQ(run.click("askReset"), Engine::ClickResult::Clicked);
    // Marked again after the question is open, so the list below holds only what the Reset button
    // itself causes.
    mark = traceMark(run);
    ASSERT_EQ(run.click("ResetGame"), Engine::ClickResult::Clicked);
    EXPECT_EQ(GameManager::failCounter, 1);
    // All trace kinds are compared, in order: five keys are written as 0, FreeModeLock alone is
    // deleted, and the scene is requested only after the last write. Any extra effect fails the
    // test.
    EXPECT_EQ(effectsSince(run, mark),
              (std::vector<std::string>{"pref-set LevelKey 0", "pref-set SavedQuest 0", "pref-set TotalScore 0",
                                        "pref-set car1 0", "pref-set car2 0", "pref-delete FreeModeLock",
                                        "scene-request MainMenu"}));
    PreferenceStore& prefs = run.engine->prefs();
    EXPECT_FALSE(prefs.hasKey("FreeModeLock"));
    for (const char* cleared : {"LevelKey", "SavedQuest", "TotalScore", "car1", "car2"})
        EXPECT_EQ(prefs.getInt(cleared), 0) << cleared;
    // car3 and car8 bound the range of cars the reset leaves alone. Each name listed must also be
    // in `stored`, since operator[] would quietly add a missing one as 0.
    for (const char* kept : {"Quest", "PrivacyPolicy", "OnBoardMM", "OnBoardCr", "car3", "car8"})
        EXPECT_EQ(prefs.getInt(kept), stored[kept]) << kept;

    // The click only requests the scene; it loads in this frame. The count of 2 below is the first
    // launch plus this reload.
    run.engine->step();
    EXPECT_EQ(traceCount(run, TraceKind::SceneLoaded, SceneNames::MainMenu), 2);
    EXPECT_TRUE(run.find("LoadingCanvas").shown()) << "the reloaded menu keeps the notice dismissed";
    EXPECT_FALSE(run.find("resetScreen").shown()) << "the reloaded menu asks nothing";
    EXPECT_EQ(traceCount(run, TraceKind::Error, "cannot load scene \"\": no scene of that name"), 0);
}

TEST(MainMenu, ShareSendsThePlainTextRequestWithTheGamesNameAndItsStorePage) {
    GameRun run = openMenu();
    ASSERT_EQ(run.click("shareText"), Engine::ClickResult::Clicked);
    EXPECT_EQ(run.engine->trace().argsOf(TraceKind::Share),
              (std::vector<std::string>{"text/plain Velquora PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK "
                                        "https://play.google.com/store/apps/details?id=com.brindlex.velquora"}));
}

// Each button's effects in the trace, from the menu of a returning player.
struct MenuButton {
    const char* button;
    // Compared whole and in order, so an effect missing from a row fails just as a wrong one does.
    std::vector<std::string> effects;  // KIND ARGS
    int clickSounds;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// button.
void PrintTo(const MenuButton& button, std::ostream* out) { *out << button.button; }

class MenuButtons : public ::testing::TestWithParam<MenuButton> {};

TEST_P(MenuButtons, LeadWhereTheyShould) {
    GameRun run = openMenu({{PrefKeys::OnBoardMM, 1}});
    // openMenu has already stepped the menu's first frame, so these 150 frames end the 2.5 s wait
    // exactly.
    run.runFor(2.5);  // `start` with its button is out
    const std::size_t mark = traceMark(run);
    ASSERT_EQ(run.click(GetParam().button), Engine::ClickResult::Clicked);
    std::vector<std::string> effects = effectsSince(run, mark);
    // The shop scene is authored with the shop; until it is in the catalog its request also
    // writes an error line.
    std::erase_if(effects, [](const std::string& effect) { return effect.starts_with("error "); });
    EXPECT_EQ(effects, GetParam().effects);
    // Counted from the launch, not from the mark, which works because nothing has been clicked
    // before.
    EXPECT_EQ(run.find("MainCanvas").audioSource().oneShotCount(), GetParam().clickSounds);
}

// PlayLevel and startGame request the same scene, but only PlayLevel reports to analytics and
// makes a click sound.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuButtons,
    ::testing::Values(MenuButton{"PlayLevel", {"analytics Game Play", "scene-request CrazylevelScene"}, 1},
                      MenuButton{"startGame", {"scene-request CrazylevelScene"}, 0},
                      MenuButton{"Rateus", {"link market://details?id=com.brindlex.velquora"}, 1},
                      MenuButton{"Exiitscreen", {"ads interstitial"}, 1},
                      MenuButton{"Shop", {"scene-request Shop"}, 0}));

TEST(MainMenu, TheLoadingBarRunsAgainFromAPausedLevel) {
    GameRun run = launchGame(SceneNames::Level, {{PrefKeys::Quest, 1}, {PrefKeys::PrivacyPolicy, 1}});
    run.engine->step();
    run.gm()->pauseMenu();
    ASSERT_EQ(run.engine->timeScale(), 0);
    run.gm()->Home();
    const int fromPause = framesUntilMenuShown(run);
    EXPECT_EQ(run.engine->timeScale(), 1);
    // The menu's first frame was timed at scale 0, before the loading screen set 1: one frame more.
    const GameRun fresh = launchGame(SceneNames::MainMenu, {{PrefKeys::PrivacyPolicy, 1}});
    // Measured against a fresh launch, so the test holds whatever the bar's speed. Two timeouts
    // cannot pass as equal, because -1 is not -1 + 1.
    EXPECT_EQ(fromPause, framesUntilMenuShown(fresh) + 1);
}

}  // namespace
}  // namespace velquora
