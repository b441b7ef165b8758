#include "levelplay/LevelPlay.h"

#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;
using Lines = std::vector<std::string>;

// A level in play: its instruction card confirmed.
GameRun playing(int quest) {
    GameRun run = playLevel(quest);
    confirmCard(run);
    run.engine->step();
    return run;
}

// Level 3 asks for a rating 3 s into play and freezes the game until it is answered.
void answerRatePrompt(const GameRun& run) {
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "rateUsPopup"); }, 600), 0);
    ASSERT_EQ(run.click("noRate"), Engine::ClickResult::Clicked);
}

int pref(const GameRun& run, const char* key) { return run.engine->prefs().getInt(key); }

// Raises the win flag and runs the frame that turns it into the win sequence.
void win(const GameRun& run) {
    run.gm()->win = true;
    run.engine->step();
}

// Runs the win sequence until the win panel is up.
void winToPanel(const GameRun& run) {
    win(run);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "winGameImage"); }, 600), 0);
}

// Lets the countdown run out and runs the frame that detects it.
void timeUp(const GameRun& run) {
    run.gm()->timer = 0.51f;
    run.engine->step();
    ASSERT_TRUE(shown(run, "timeUpImage"));
}

// --- Win ---

// At time scale 0.5 each 2 s wait of the win sequence takes 4 s of real time.
TEST(WinSequence, RecordsSuccessThenShowsThePanelAndFreezesTwoScaledSecondsApart) {
    GameRun run = playing(3);
    run.engine->prefs().setInt(PrefKeys::TotalScore, 700);
    GameManager::TotalScore = 700;
    const std::size_t mark = traceMark(run);
    win(run);

    EXPECT_EQ(run.engine->timeScale(), 0.5f);
    EXPECT_TRUE(run.gm()->stopTime);
    EXPECT_FALSE(run.gm()->win);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Analytics), Lines{"Level Success4"});
    EXPECT_FALSE(scriptOn<VehicleCamera>(run.find("MainCamera")).enabled());
    EXPECT_TRUE(scriptOn<SuccessCamera>(run.find("MainCamera")).enabled());
    for (const char* name : {"pauseButton", "JoyStick", "infoBtn", "timerBackImage", "RunFast"})
        EXPECT_FALSE(shown(run, name)) << name;

    const double began = run.engine->gameTime();
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "winGameImage"); }), 240);
    EXPECT_NEAR(run.engine->gameTime() - began, 2, 1e-6);
    EXPECT_EQ(pref(run, PrefKeys::TotalScore), 1200);
    EXPECT_EQ(run.gm()->ScorePoints, 1200);
    EXPECT_EQ(run.find("ScoreText").text().text(), "1200");
    EXPECT_TRUE(traceSince(run, mark, TraceKind::Ads).empty());

    EXPECT_EQ(framesUntil(run, [&] { return run.engine->timeScale() == 0; }), 240);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-show"});
    // The countdown stood still throughout.
    const float stopped = run.gm()->timer;
    run.runFor(2);
    EXPECT_EQ(run.gm()->timer, stopped);
}

struct Unlock {
    int quest;
    int car1, car2;
};
void PrintTo(const Unlock& u, std::ostream* out) { *out << "level " << u.quest + 1; }

class WinUnlock : public ::testing::TestWithParam<Unlock> {};

TEST_P(WinUnlock, StoresTheShopAvatarTwoScaledSecondsAfterThePanel) {
    const Unlock u = GetParam();
    GameRun run = playing(u.quest);
    if (u.quest == 2) answerRatePrompt(run);
    winToPanel(run);
    run.runFor(3.98);  // short of 2 s at time scale 0.5
    EXPECT_FALSE(run.engine->prefs().hasKey(PrefKeys::Car1));
    EXPECT_FALSE(run.engine->prefs().hasKey(PrefKeys::Car2));
    run.engine->step();
    EXPECT_EQ(pref(run, PrefKeys::Car1), u.car1);
    EXPECT_EQ(pref(run, PrefKeys::Car2), u.car2);
}

INSTANTIATE_TEST_SUITE_P(Levels, WinUnlock,
                         ::testing::Values(Unlock{2, 1, 0}, Unlock{5, 0, 1}, Unlock{3, 0, 0}, Unlock{9, 0, 0}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.quest + 1); });

TEST(WinUnlock, LeavingBeforeThenKeepsTheScoreButStoresNoAvatar) {
    GameRun run = playing(2);
    answerRatePrompt(run);
    winToPanel(run);
    run.runFor(2);
    ASSERT_EQ(run.click("restart"), Engine::ClickResult::Clicked);
    ASSERT_TRUE(runUntilLevelStarted(run));
    run.runFor(5);
    EXPECT_FALSE(run.engine->prefs().hasKey(PrefKeys::Car1));
    EXPECT_EQ(pref(run, PrefKeys::TotalScore), 500);
    EXPECT_EQ(pref(run, PrefKeys::Quest), 2);  // a restart records no progress
}

// --- Wrong dish ---

TEST(DamageSequence, StartsOnceAndShowsTheFailPanelFourSecondsLater) {
    GameRun run = playing(3);
    const std::size_t mark = traceMark(run);
    run.gm()->damage = true;
    run.engine->step();

    EXPECT_EQ(run.engine->timeScale(), 1);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Analytics), Lines{"Level Failed4"});
    EXPECT_TRUE(shown(run, "youLoose"));
    for (const char* name : {"pauseButton", "ScoreBar", "timerBackImage", "infoBtn", "RunFast", "JoyStick", "map"})
        EXPECT_FALSE(shown(run, name)) << name;
    EXPECT_TRUE(scriptOn<SuccessCamera>(run.find("MainCamera")).enabled());

    // A task showing the joystick meanwhile does not bring it back.
    run.find("JoyStick").show();
    run.engine->step();
    EXPECT_FALSE(shown(run, "JoyStick"));
    EXPECT_FALSE(scriptOn<VehicleCamera>(run.find("MainCamera")).enabled());

    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "carDamageBackground"); }), 239);
    EXPECT_FALSE(run.gm()->damage);
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(run.engine->timeScale(), 0);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-show"});
    EXPECT_EQ(countTrace(run, TraceKind::Analytics, "Level Failed4"), 1);
    EXPECT_FALSE(shown(run, "skipLevel2"));
}

TEST(DamageSequence, OffersTheSkipAfterAnEarlierFail) {
    GameRun run = playing(6);
    GameManager::failCounter = 2;
    run.gm()->damage = true;
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "skipLevel2"); }), 241);  // the frame that sees the flag, then 4 s
    EXPECT_FALSE(shown(run, "carDamageBackground"));
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(countTrace(run, TraceKind::Analytics, "Level Failed7"), 1);  // no space before the number
}

// --- Time-up ---

TEST(TimeUp, IsHandledOnceAndShowsTheFailPanelTwoScaledSecondsLater) {
    GameRun run = playing(9);
    const std::size_t mark = traceMark(run);
    timeUp(run);

    EXPECT_EQ(run.engine->timeScale(), 0.5f);
    EXPECT_EQ(run.gm()->timer, 1);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Analytics), Lines{"Level Failed10"});
    for (const char* name : {"map", "infoBtn", "JoyStick", "RunFast", "pauseButton", "timerBackImage"})
        EXPECT_FALSE(shown(run, name)) << name;
    EXPECT_FALSE(scriptOn<VehicleCamera>(run.find("MainCamera")).enabled());
    EXPECT_TRUE(scriptOn<SuccessCamera>(run.find("MainCamera")).enabled());

    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "timesupBackground"); }), 240);
    EXPECT_EQ(run.engine->timeScale(), 0);
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-show"});
    run.engine->setTimeScale(1);  // even with the clock running again, the timer stays stopped
    run.runFor(2);
    EXPECT_EQ(run.gm()->timer, 1);
    EXPECT_EQ(countTrace(run, TraceKind::Analytics, "Level Failed10"), 1);
    EXPECT_FALSE(shown(run, "SkipLevel"));
}

// Confirming the card 40 s into level 2 gives back the full 130 s, counted from then on.
TEST(TimeUp, ComesWhenTheLevelTimeRunsOutAfterTheCard) {
    GameRun run = playLevel(1);
    run.runFor(40);
    confirmCard(run);
    const int frames = framesUntil(run, [&] { return shown(run, "timeUpImage"); });
    EXPECT_NEAR(frames, (130 - 0.5) * 60, 2);
}

// --- Fail counter and the skip-level offer ---

TEST(FailCounter, ASecondFailAfterARestartOffersTheSkipAndNoSkipShowsTheFailPanel) {
    GameRun run = playing(3);
    run.gm()->damage = true;
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "carDamageBackground"); }, 600), 0);
    ASSERT_EQ(run.click("restart"), Engine::ClickResult::Clicked);
    ASSERT_TRUE(runUntilLevelStarted(run));
    EXPECT_EQ(run.engine->timeScale(), 1);

    confirmCard(run);
    timeUp(run);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "SkipLevel"); }, 600), 0);
    EXPECT_FALSE(shown(run, "timesupBackground"));
    EXPECT_EQ(GameManager::failCounter, 2);

    const std::size_t mark = traceMark(run);
    ASSERT_EQ(run.click("NoSkip"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(shown(run, "SkipLevel"));
    EXPECT_TRUE(shown(run, "timesupBackground"));
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), (Lines{"native-hide", "native-show"}));
}

TEST(FailCounter, NoSkipOnTheWrongDishOfferShowsTheWrongDishPanel) {
    GameRun run = playing(4);
    GameManager::failCounter = 2;
    run.gm()->damage = true;
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "skipLevel2"); }, 600), 0);
    const int clicks = clickCount(run);
    ASSERT_EQ(run.click("NoSkip"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(shown(run, "skipLevel2"));
    EXPECT_TRUE(shown(run, "carDamageBackground"));
    EXPECT_FALSE(shown(run, "timesupBackground"));
    EXPECT_EQ(clickCount(run), clicks + 1);
}

TEST(FailCounter, NextLevelSetsItBackSoTheNextFailShowsThePanel) {
    GameRun run = playing(0);
    GameManager::failCounter = 2;
    winToPanel(run);
    ASSERT_EQ(run.click("nextLevel"), Engine::ClickResult::Clicked);
    EXPECT_EQ(GameManager::failCounter, 1);
    ASSERT_TRUE(runUntilLevelStarted(run));
    EXPECT_EQ(run.gm()->Level, 2);

    confirmCard(run);
    timeUp(run);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "timesupBackground"); }, 600), 0);
    EXPECT_FALSE(shown(run, "SkipLevel"));
}

TEST(SkipByVideo, TheEarnedRewardOpensOneMoreLevelAndReturnsToTheLevelSelect) {
    GameRun run = playing(2);
    run.engine->prefs().setInt(PrefKeys::SavedQuest, 6);  // replaying an earlier level
    GameManager::failCounter = 2;
    GameManager::TotalScore = 300;
    timeUp(run);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "SkipLevel"); }, 600), 0);

    std::size_t mark = traceMark(run);
    ASSERT_EQ(run.click("watchVideo"), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), (Lines{"native-hide", "rewarded-video"}));
    // Closed before the reward: nothing changes.
    run.runFor(3);
    EXPECT_TRUE(shown(run, "SkipLevel"));
    EXPECT_EQ(run.engine->timeScale(), 0);
    EXPECT_TRUE(traceSince(run, mark, TraceKind::SceneRequest).empty());

    mark = traceMark(run);
    run.engine->reportRewardEarned();
    EXPECT_EQ(pref(run, PrefKeys::SavedQuest), 7);
    EXPECT_EQ(pref(run, PrefKeys::Quest), 2);
    EXPECT_EQ(traceSince(run, mark, TraceKind::SceneRequest), Lines{SceneNames::LevelSelect});
    EXPECT_EQ(traceSince(run, mark, TraceKind::PrefSet), Lines{"SavedQuest 7"});  // no score
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(GameManager::TotalScore, 300);
}

// --- Progress and navigation ---

struct Leave {
    int quest;
    const char* button;
    const char* scene;
    bool records;
};
void PrintTo(const Leave& l, std::ostream* out) { *out << l.button << " in level " << l.quest + 1; }

class WinPanelButton : public ::testing::TestWithParam<Leave> {};

TEST_P(WinPanelButton, RecordsTheWonLevelForLevelsOneToNineOnly) {
    const Leave l = GetParam();
    GameRun run = playing(l.quest);
    winToPanel(run);
    const std::size_t mark = traceMark(run);
    const int clicks = clickCount(run);
    ASSERT_EQ(run.click(l.button), Engine::ClickResult::Clicked);

    EXPECT_EQ(pref(run, PrefKeys::Quest), l.records ? l.quest + 1 : l.quest);
    EXPECT_EQ(pref(run, PrefKeys::SavedQuest), l.records ? l.quest + 1 : 0);
    EXPECT_EQ(traceSince(run, mark, TraceKind::SceneRequest), Lines{l.scene});
    const bool next = std::string(l.button) == "nextLevel";
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads),
              (next ? Lines{"interstitial", "native-hide"} : Lines{"top-banner-hide", "native-hide"}));
    EXPECT_EQ(clickCount(run), clicks + (next ? 1 : 0));  // the home button of the win panel is silent
}

std::vector<Leave> winPanelCases() {
    std::vector<Leave> cases;
    for (int quest = 0; quest < 10; ++quest) {
        const bool records = quest < 9;
        cases.push_back({quest, "nextLevel", records ? SceneNames::Loading : SceneNames::LevelSelect, records});
        cases.push_back({quest, "HomeSuccess", SceneNames::MainMenu, records});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, WinPanelButton, ::testing::ValuesIn(winPanelCases()), [](const auto& info) {
    return std::string(info.param.button) + "Level" + std::to_string(info.param.quest + 1);
});

TEST(WinPanelButton, NextLevelNeverLowersTheUnlockedRange) {
    GameRun run = playing(3);
    run.engine->prefs().setInt(PrefKeys::SavedQuest, 7);
    winToPanel(run);
    ASSERT_EQ(run.click("nextLevel"), Engine::ClickResult::Clicked);
    EXPECT_EQ(pref(run, PrefKeys::Quest), 4);
    EXPECT_EQ(pref(run, PrefKeys::SavedQuest), 7);
    ASSERT_TRUE(runUntilLevelStarted(run));
    EXPECT_EQ(run.gm()->Level, 5);
}

struct Exit {
    const char* panel;
    const char* button;
    const char* scene;
    Lines ads;
};
void PrintTo(const Exit& e, std::ostream* out) { *out << e.button << " on " << e.panel; }

class PanelExit : public ::testing::TestWithParam<Exit> {};

TEST_P(PanelExit, LoadsItsSceneWithTheClickAndAdvertisingCalls) {
    const Exit e = GetParam();
    GameRun run = playing(4);
    run.engine->setTimeScale(0);
    run.find(e.panel).show();
    const std::size_t mark = traceMark(run);
    const int clicks = clickCount(run);
    ASSERT_EQ(run.click(e.button), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceSince(run, mark, TraceKind::SceneRequest), Lines{e.scene});
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), e.ads);
    EXPECT_EQ(clickCount(run), clicks + 1);
    EXPECT_TRUE(traceSince(run, mark, TraceKind::PrefSet).empty());
    EXPECT_EQ(run.engine->timeScale(), std::string(e.button) == "restart" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelExit,
    ::testing::Values(Exit{"pauseImage", "restart", SceneNames::Loading, {"interstitial", "native-hide"}},
                      Exit{"carDamageBackground", "Home", SceneNames::MainMenu, {"top-banner-hide", "native-hide"}}),
    [](const auto& info) { return std::string(info.param.button); });

// --- Pause ---

class PauseResume : public ::testing::TestWithParam<int> {};

TEST_P(PauseResume, FreezesTheGameAndResumesWithTheOrderButtonInLevelsThreeToSeven) {
    const int level = GetParam();
    GameRun run = playing(level - 1);
    run.find("DialogBox").show();
    run.find("openOrderbtn").show();
    const JoystickRef joystick = run.find("JoyStick").joystick();
    const bool joystickShown = shown(run, "JoyStick");  // level 2 holds it back while passengers sit

    std::size_t mark = traceMark(run);
    ASSERT_EQ(run.click("pauseButton"), Engine::ClickResult::Clicked);
    EXPECT_EQ(run.engine->timeScale(), 0);
    EXPECT_TRUE(shown(run, "pauseImage"));
    for (const char* name : {"pauseButton", "map", "timerBackImage", "infoBtn", "DialogBox", "openOrderbtn"})
        EXPECT_FALSE(shown(run, name)) << name;
    EXPECT_EQ(shown(run, "JoyStick"), joystickShown);  // left on screen, but it ignores touches
    EXPECT_FALSE(joystick.inputEnabled());
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-show"});

    run.runFor(1);
    mark = traceMark(run);
    ASSERT_EQ(run.click("resumeGame"), Engine::ClickResult::Clicked);
    EXPECT_EQ(run.engine->timeScale(), 1);
    EXPECT_FALSE(shown(run, "pauseImage"));
    for (const char* name : {"pauseButton", "map", "timerBackImage", "infoBtn"}) EXPECT_TRUE(shown(run, name)) << name;
    EXPECT_TRUE(joystick.inputEnabled());
    EXPECT_EQ(shown(run, "openOrderbtn"), level >= 3 && level <= 7);
    EXPECT_FALSE(shown(run, "DialogBox"));
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-hide"});
}

INSTANTIATE_TEST_SUITE_P(Levels, PauseResume, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// --- The rate prompt of level 3 ---

GameRun ratePromptShown() {
    GameRun run = playLevel(2);
    confirmCard(run);
    // 3 s after the card is confirmed.
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "rateUsPopup"); }), 180);
    return run;
}

TEST(RatePrompt, AppearsThreeSecondsIntoLevelThreeAndFreezesTheGame) {
    GameRun run = ratePromptShown();
    EXPECT_EQ(run.engine->timeScale(), 0);
    for (const char* name : {"timerBackImage", "pauseButton", "JoyStick", "infoBtn", "map"})
        EXPECT_FALSE(shown(run, name)) << name;

    GameRun other = playLevel(3);
    confirmCard(other);
    other.runFor(10);
    EXPECT_FALSE(shown(other, "rateUsPopup"));
}

TEST(RatePrompt, RateUsOpensTheMarketPageAndResumes) {
    GameRun run = ratePromptShown();
    const std::size_t mark = traceMark(run);
    ASSERT_EQ(run.click("rateUs"), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Link), Lines{"market://details?id=com.brindlex.velquora"});
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-hide"});
    EXPECT_FALSE(shown(run, "rateUsPopup"));
    for (const char* name : {"timerBackImage", "pauseButton", "JoyStick", "infoBtn", "map"})
        EXPECT_TRUE(shown(run, name)) << name;
    EXPECT_EQ(run.engine->timeScale(), 1);
}

TEST(RatePrompt, NoRateClosesItAndResumesWithoutALink) {
    GameRun run = ratePromptShown();
    const std::size_t mark = traceMark(run);
    const int clicks = clickCount(run);
    ASSERT_EQ(run.click("noRate"), Engine::ClickResult::Clicked);
    EXPECT_TRUE(traceSince(run, mark, TraceKind::Link).empty());
    EXPECT_TRUE(traceSince(run, mark, TraceKind::Ads).empty());
    EXPECT_FALSE(shown(run, "rateUsPopup"));
    EXPECT_TRUE(shown(run, "JoyStick"));
    EXPECT_EQ(run.engine->timeScale(), 1);
    EXPECT_EQ(clickCount(run), clicks + 1);
}

// --- The click sound ---

TEST(ButtonClick, PlaysTheClickClipOnceAtSevenTenths) {
    GameRun run = playing(3);
    run.gm()->ButtonClick();
    const AudioSource& source = *run.find("GameManager").get()->component<AudioSource>();
    EXPECT_EQ(source.lastOneShotClip, "click");
    EXPECT_FLOAT_EQ(source.lastOneShotVolumeScale, 0.7f);
}

}  // namespace
}  // namespace velquora
