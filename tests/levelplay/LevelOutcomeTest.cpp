/*
 * Plays levels frame by frame and checks how they end: by a win, a wrong dish or a countdown that
 * runs out, and what the panels that follow can do. Small helpers bring a level into play and
 * raise an outcome; the tests then step until a panel is up and compare frame counts at 60 fps,
 * shown objects, stored prefs and trace lines. A trace mark has to be taken before the action it
 * is to cover, since only later entries are compared. The waits run in scaled time, so the time
 * scale decides how many frames they take. GameManager's static members outlive a level, so tests
 * that need other values set them after the launch and before the outcome.
 */
#include "support/LevelPlay.h"

#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "levelplay/LevelTable.h"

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
    // quest counts from 0 while level names count from 1: playing(3) is level 4, and its analytics
    // lines end in 4.
    GameRun run = playLevel(quest);
    confirmCard(run);
    // This extra frame comes after the card's OK. Tests that count frames from the OK therefore
    // call playLevel and confirmCard themselves, as their count would otherwise come out one
    // short.
    run.engine->step();
    return run;
}

// Level 3 asks for a rating 3 s into play and freezes the game until it is answered.
void answerRatePrompt(const GameRun& run) {
    // A failing ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the helper returns void.
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "rateUsPopup"); }, 600), 0);
    ASSERT_EQ(run.click("noRate"), Engine::ClickResult::Clicked);
}

int pref(const GameRun& run, const char* key) { return run.engine->prefs().getInt(key); }

// Raises the win flag and runs the frame that turns it into the win sequence.
void win(const GameRun& run) {
    // The flag is only a request: the game reads it in the next frame, clears it and starts the
    // sequence. Counts taken after this helper therefore start behind the frame that noticed the
    // win.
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
    // Time-up comes once 0.5 s or less is left. One frame at 60 fps takes off about 0.017 s, so
    // 0.51 falls to about 0.493 and the very next step crosses the threshold.
    run.gm()->timer = 0.51f;
    run.engine->step();
    ASSERT_TRUE(shown(run, "timeUpImage"));
}

// The ways a level can end. They are raised by different means: the win and damage flags of the
// game manager for the first two, a nearly spent timer for the last.
enum class Outcome { Win, WrongDish, TimeUp };
const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Win: return "Win";
    case Outcome::WrongDish: return "WrongDish";
    case Outcome::TimeUp: return "TimeUp";
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum; it keeps
    // the function from ending without a result.
    return "";
}

// Brings about the outcome and runs the frame that starts its sequence.
void bringAbout(const GameRun& run, Outcome outcome) {
    // Every branch runs exactly one frame, so whichever outcome is chosen, the caller stands right
    // behind the frame that started its sequence.
    switch (outcome) {
    case Outcome::Win: win(run); break;
    case Outcome::WrongDish:
        run.gm()->damage = true;
        run.engine->step();
        break;
    case Outcome::TimeUp: timeUp(run); break;
    }
}

// --- Win ---

// At time scale 0.5 each 2 s wait of the win sequence takes 4 s of real time.
TEST(WinSequence, RecordsSuccessThenShowsThePanelAndFreezesTwoScaledSecondsApart) {
    GameRun run = playing(3);
    // The score is kept both in the prefs and in a static member, so both start from 700. A win
    // adds 500, which gives the 1200 expected in the pref, in ScorePoints and on the panel.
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

    // 240 frames are 4 s of real time, but at scale 0.5 each frame adds only 1/120 s of game time,
    // so the game clock moves on by 2 s. Checking both shows that the wait follows the scaled
    // clock.
    const double began = run.engine->gameTime();
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "winGameImage"); }), 240);
    EXPECT_NEAR(run.engine->gameTime() - began, 2, 1e-6);
    EXPECT_EQ(pref(run, PrefKeys::TotalScore), 1200);
    EXPECT_EQ(run.gm()->ScorePoints, 1200);
    EXPECT_EQ(run.find("ScoreText").text().text(), "1200");
    // The panel comes without an advertisement; the native one belongs to the freeze, a further
    // 240 frames on.
    EXPECT_TRUE(traceSince(run, mark, TraceKind::Ads).empty());

    EXPECT_EQ(framesUntil(run, [&] { return run.engine->timeScale() == 0; }), 240);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-show"});
    // The countdown stood still throughout.
    const double stopped = run.gm()->timer;
    // Frames go on running at time scale 0, so a countdown that ignored the scale would give
    // itself away here.
    run.runFor(2);
    EXPECT_EQ(run.gm()->timer, stopped);
}

// What a win in one level stores for the shop. The quest counts from 0, so the cases below say
// that level 3 sets Car1, level 6 sets Car2, and levels 4 and 10 leave both at 0.
struct Unlock {
    int quest;
    int car1, car2;
};
// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. It prints the level number counted from 1, as the case names do.
void PrintTo(const Unlock& u, std::ostream* out) { *out << "level " << u.quest + 1; }

class WinUnlock : public ::testing::TestWithParam<Unlock> {};

TEST_P(WinUnlock, StoresTheShopAvatarTwoScaledSecondsAfterThePanel) {
    const Unlock u = GetParam();
    GameRun run = playing(u.quest);
    // Level 3 would otherwise bring up its rate prompt, which sets the time scale to 0. Answering
    // it first gets that freeze out of the way before the scaled waits of the win begin.
    if (u.quest == 2) answerRatePrompt(run);
    winToPanel(run);
    // The second wait lasts 240 frames and 3.98 s is 238.8 of them, so the keys must still be
    // missing here and the single step below must write them.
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

// The score is stored when the panel appears, the avatar only 4 s of real time later. Leaving
// halfway between the two must therefore keep the 500 points and drop the avatar.
TEST(WinUnlock, LeavingBeforeThenKeepsTheScoreButStoresNoAvatar) {
    GameRun run = playing(2);
    answerRatePrompt(run);
    winToPanel(run);
    run.runFor(2);
    ASSERT_EQ(run.click("restart"), Engine::ClickResult::Clicked);
    ASSERT_TRUE(runUntilLevelStarted(run));
    // Longer than what was left of the old wait, so a win sequence that survived the restart would
    // have stored its avatar by now.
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

    // Unlike the win and the time-up, this sequence leaves the clock at full speed, so its 4 s are
    // 240 frames and not 480.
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

    // The wait is 240 frames after the frame that saw the flag. The joystick check above has
    // already used one of them, which leaves 239.
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "carDamageBackground"); }), 239);
    EXPECT_FALSE(run.gm()->damage);
    // The counter starts at 1 and the first fail raises it to 2. That value makes the next fail
    // show the skip offer in place of its panel.
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(run.engine->timeScale(), 0);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), Lines{"native-show"});
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Failed4"), 1);
    EXPECT_FALSE(shown(run, "skipLevel2"));
}

// With the counter already at 2 the offer takes the place of the fail panel, and the counter stays
// at 2 instead of climbing further.
TEST(DamageSequence, OffersTheSkipAfterAnEarlierFail) {
    GameRun run = playing(6);
    GameManager::failCounter = 2;
    run.gm()->damage = true;
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "skipLevel2"); }), 241);  // the frame that sees the flag, then 4 s
    EXPECT_FALSE(shown(run, "carDamageBackground"));
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Failed7"), 1);  // no space before the number
}

// --- Time-up ---

TEST(TimeUp, IsHandledOnceAndShowsTheFailPanelTwoScaledSecondsLater) {
    GameRun run = playing(9);
    const std::size_t mark = traceMark(run);
    timeUp(run);

    EXPECT_EQ(run.engine->timeScale(), 0.5f);
    // Handling the time-up sets the timer to 1, above the 0.5 s threshold, and stops it there. It
    // must neither run down again nor set off a second time-up, which the end of this test checks.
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
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Failed10"), 1);
    EXPECT_FALSE(shown(run, "SkipLevel"));
}

// Time-up comes in the frame in which the level's time, counted from the card's OK, leaves
// 0.5 s: the level times and the threshold are whole numbers of frames apart.
class TimeUpFrame : public ::testing::TestWithParam<int> {};

// Level 2, for example, has 130 s: (130 - 0.5) * 60 = 7770 frames from the card's OK to the
// time-up.
TEST_P(TimeUpFrame, ComesWhenTheLevelTimeRunsOutAfterTheCard) {
    const int level = GetParam();
    GameRun run = playLevel(level - 1);
    // Confirming the card sets the countdown back to the full level time. If these 40 s stayed
    // lost, the time-up would come 2400 frames too early.
    run.runFor(40);  // the time the opening took is given back
    confirmCard(run);
    const int frames = framesUntil(run, [&] { return shown(run, "timeUpImage"); });
    EXPECT_EQ(frames, static_cast<int>((rulesOfLevel(level)->time - 0.5) * 60));
}

// Level 1 has the longest time and level 10 the shortest.
INSTANTIATE_TEST_SUITE_P(Levels, TimeUpFrame, ::testing::Values(1, 2, 4, 10),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The countdown runs from the level's first frame: a card left open past the level's time
// times the level out behind it.
TEST(TimeUp, ComesWhileTheInstructionCardIsStillOpen) {
    // The card is left open on purpose, so nothing gives time back here. The level's first frame
    // has already run when playLevel returns, so 7769 of the 7770 frames remain to be counted.
    GameRun run = playLevel(1);
    const int frames = framesUntil(run, [&] { return shown(run, "timeUpImage"); });
    EXPECT_EQ(frames, static_cast<int>((130 - 0.5) * 60) - 1);  // counted from the level's first frame
    EXPECT_TRUE(shown(run, "okButton"));
    // Play is reported only once the card is confirmed, so this level records a fail without ever
    // having recorded a start.
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Play2"), 0);
    EXPECT_EQ(run.engine->timeScale(), 0.5f);

    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "timesupBackground"); }), 240);
    EXPECT_EQ(run.engine->timeScale(), 0);
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Failed2"), 1);
}

// --- What every outcome panel clears away ---

struct OutcomePanel {
    Outcome outcome;
    int failCounter;
    const char* panel;
};
void PrintTo(const OutcomePanel& o, std::ostream* out) { *out << outcomeName(o.outcome) << " to " << o.panel; }

class OutcomeEnd : public ::testing::TestWithParam<OutcomePanel> {};

// A task may put the speech box or a food button up while the sequence runs (the win's first
// frame already takes the food buttons away with the rest of the display); they stay up until
// the panel comes, and the panel comes without them.
TEST_P(OutcomeEnd, HidesTheSpeechBoxAndFoodButtonsWhenThePanelAppears) {
    const OutcomePanel o = GetParam();
    GameRun run = playing(3);
    GameManager::failCounter = o.failCounter;
    bringAbout(run, o.outcome);
    const char* food[] = {"DialogBox", "openMenuBtn", "openOrderbtn", "openSelectedBtn"};
    // Shown only after the outcome has started, because the first frame of a win would hide the
    // food buttons again and the check below would fail for the wrong reason.
    for (const char* name : food) run.find(name).show();

    bool upUntilThePanel = true;
    ASSERT_GT(framesUntil(run,
                          [&] {
                              // The panel is tested first, as its own frame already hides the four
                              // objects and must not count against them. Before that frame, one
                              // missing object turns upUntilThePanel false for good.
                              if (shown(run, o.panel)) return true;
                              for (const char* name : food) upUntilThePanel = upUntilThePanel && shown(run, name);
                              return false;
                          },
                          600),
              0);
    EXPECT_TRUE(upUntilThePanel);
    for (const char* name : food) EXPECT_FALSE(shown(run, name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OutcomeEnd,
                         ::testing::Values(OutcomePanel{Outcome::Win, 1, "winGameImage"},
                                           OutcomePanel{Outcome::WrongDish, 1, "carDamageBackground"},
                                           OutcomePanel{Outcome::WrongDish, 2, "skipLevel2"},
                                           OutcomePanel{Outcome::TimeUp, 1, "timesupBackground"},
                                           OutcomePanel{Outcome::TimeUp, 2, "SkipLevel"}),
                         [](const auto& info) { return std::string(info.param.panel); });

// --- Fail counter and the skip-level offer ---

// A fail, the panel it shows first and the skip-level offer it shows after an earlier fail.
struct Fail {
    Outcome outcome;
    const char* panel;
    const char* offer;
};
void PrintTo(const Fail& f, std::ostream* out) { *out << outcomeName(f.outcome); }
// Both kinds of fail, shared by the tests of the home button and of the reward video. The two have
// separate panels and separate offers but raise one common counter.
const auto Fails = ::testing::Values(Fail{Outcome::WrongDish, "carDamageBackground", "skipLevel2"},
                                     Fail{Outcome::TimeUp, "timesupBackground", "SkipLevel"});
std::string failName(const ::testing::TestParamInfo<Fail>& info) { return outcomeName(info.param.outcome); }

// The first fail is a wrong dish and the second a time-up, which shows that both kinds count
// together and that the counter outlives the reload of a restart.
TEST(FailCounter, ASecondFailAfterARestartOffersTheSkipAndNoSkipShowsTheFailPanel) {
    GameRun run = playing(3);
    run.gm()->damage = true;
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "carDamageBackground"); }, 600), 0);
    ASSERT_EQ(run.click("restart"), Engine::ClickResult::Clicked);
    ASSERT_TRUE(runUntilLevelStarted(run));
    EXPECT_EQ(run.engine->timeScale(), 1);

    // The OK refills the countdown, so it has to come before timeUp shortens the timer; the other
    // way round the shortened time would be lost.
    confirmCard(run);
    timeUp(run);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "SkipLevel"); }, 600), 0);
    EXPECT_FALSE(shown(run, "timesupBackground"));
    EXPECT_EQ(GameManager::failCounter, 2);

    const std::size_t mark = traceMark(run);
    ASSERT_EQ(run.click("NoSkip"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(shown(run, "SkipLevel"));
    EXPECT_TRUE(shown(run, "timesupBackground"));
    // The advertisement of the offer is taken down before the one of the fail panel goes up, so
    // the order of the two entries matters.
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), (Lines{"native-hide", "native-show"}));
}

TEST(FailCounter, NoSkipOnTheWrongDishOfferShowsTheWrongDishPanel) {
    GameRun run = playing(4);
    GameManager::failCounter = 2;
    run.gm()->damage = true;
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "skipLevel2"); }, 600), 0);
    const int clicks = clickCount(run);
    // Both offers have a button of this name. The one on the wrong-dish offer must lead to the
    // wrong-dish panel, so the time-up panel is checked to stay hidden.
    ASSERT_EQ(run.click("NoSkip"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(shown(run, "skipLevel2"));
    EXPECT_TRUE(shown(run, "carDamageBackground"));
    EXPECT_FALSE(shown(run, "timesupBackground"));
    EXPECT_EQ(clickCount(run), clicks + 1);
}

class HomeAfterAFail : public ::testing::TestWithParam<Fail> {};

TEST_P(HomeAfterAFail, LeavesTheFailCounterRaised) {
    const Fail f = GetParam();
    GameRun run = playing(4);
    bringAbout(run, f.outcome);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, f.panel); }, 600), 0);
    EXPECT_EQ(GameManager::failCounter, 2);
    const std::size_t mark = traceMark(run);
    // Several panels have a Home button, so the click names the panel it is meant for.
    ASSERT_EQ(clickOn(run, f.panel, "Home"), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceSince(run, mark, TraceKind::SceneRequest), Lines{SceneNames::MainMenu});
    EXPECT_EQ(GameManager::failCounter, 2);
}

INSTANTIATE_TEST_SUITE_P(Fails, HomeAfterAFail, Fails, failName);

TEST(FailCounter, NextLevelSetsItBackSoTheNextFailShowsThePanel) {
    GameRun run = playing(0);
    // Raised by hand before a win: neither the win nor its panel lowers the counter, only the
    // next-level button does, back to 1. The fail in the following level then counts as a first
    // one.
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

class SkipByVideo : public ::testing::TestWithParam<Fail> {};

// The click only starts the video; the level opens when the engine reports the reward. Until then
// the offer stays up and the game stays frozen.
TEST_P(SkipByVideo, TheEarnedRewardOpensOneMoreLevelAndReturnsToTheLevelSelect) {
    const Fail f = GetParam();
    GameRun run = playing(2);
    answerRatePrompt(run);
    // The unlocked range grows from its own value and not from the level being played: 6 becomes
    // 7, while Quest stays at 2.
    run.engine->prefs().setInt(PrefKeys::SavedQuest, 6);  // replaying an earlier level
    GameManager::failCounter = 2;
    GameManager::TotalScore = 300;
    bringAbout(run, f.outcome);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, f.offer); }, 600), 0);

    std::size_t mark = traceMark(run);
    ASSERT_EQ(clickOn(run, f.offer, "watchVideo"), Engine::ClickResult::Clicked);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), (Lines{"native-hide", "rewarded-video"}));
    // Closed before the reward: nothing changes.
    run.runFor(3);
    EXPECT_TRUE(shown(run, f.offer));
    EXPECT_EQ(run.engine->timeScale(), 0);
    EXPECT_TRUE(traceSince(run, mark, TraceKind::SceneRequest).empty());

    mark = traceMark(run);
    run.engine->reportRewardEarned();
    EXPECT_EQ(pref(run, PrefKeys::SavedQuest), 7);
    EXPECT_EQ(pref(run, PrefKeys::Quest), 2);
    EXPECT_EQ(traceSince(run, mark, TraceKind::SceneRequest), Lines{SceneNames::LevelSelect});
    // The whole list is compared, so any other pref written along with the unlock, a score above
    // all, would fail the test.
    EXPECT_EQ(traceSince(run, mark, TraceKind::PrefSet), Lines{"SavedQuest 7"});  // no score
    EXPECT_EQ(GameManager::failCounter, 2);
    EXPECT_EQ(GameManager::TotalScore, 300);
}

INSTANTIATE_TEST_SUITE_P(Fails, SkipByVideo, Fails, failName);

// The level acts only on the reward of the video its offer asked for, while that offer stands:
// not on one it never asked for, nor on one that comes after the offer was declined.
TEST(SkipByVideo, ARewardTheLevelIsNotWaitingForChangesNothing) {
    GameRun run = playing(3);
    GameManager::failCounter = 2;
    std::size_t mark = traceMark(run);
    run.engine->reportRewardEarned();
    run.engine->step();
    EXPECT_TRUE(traceSince(run, mark, TraceKind::PrefSet).empty()) << "never asked for";

    bringAbout(run, Outcome::WrongDish);
    ASSERT_GT(framesUntil(run, [&] { return shown(run, "skipLevel2"); }, 600), 0);
    ASSERT_EQ(clickOn(run, "skipLevel2", "watchVideo"), Engine::ClickResult::Clicked);
    // Declining ends the wait for the video that was asked for just before, so a reward that
    // arrives late finds nothing to act on.
    ASSERT_EQ(clickOn(run, "skipLevel2", "NoSkip"), Engine::ClickResult::Clicked);
    mark = traceMark(run);
    run.engine->reportRewardEarned();
    // A granted reward takes effect inside the call, but the extra frame would also bring out an
    // effect that came later.
    run.engine->step();
    EXPECT_TRUE(traceSince(run, mark, TraceKind::PrefSet).empty()) << "asked for, then declined";
    EXPECT_TRUE(traceSince(run, mark, TraceKind::SceneRequest).empty());
    EXPECT_EQ(pref(run, PrefKeys::SavedQuest), 0);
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

// In level 4 (quest 3) either button stores 4 in both prefs. In level 10 (quest 9) nothing is
// stored: Quest stays 9 and SavedQuest stays 0.
TEST_P(WinPanelButton, RecordsTheWonLevelForLevelsOneToNineOnlyAndOnlyNextResetsTheFailCounter) {
    const Leave l = GetParam();
    GameRun run = playing(l.quest);
    GameManager::failCounter = 2;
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
    EXPECT_EQ(GameManager::failCounter, next ? 1 : 2);
}

std::vector<Leave> winPanelCases() {
    std::vector<Leave> cases;
    for (int quest = 0; quest < 10; ++quest) {
        // Quest 9 is the last level. There is no next one to record or load, so its next-level
        // button goes to the level select.
        const bool records = quest < 9;
        cases.push_back({quest, "nextLevel", records ? SceneNames::Loading : SceneNames::LevelSelect, records});
        cases.push_back({quest, "HomeSuccess", SceneNames::MainMenu, records});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, WinPanelButton, ::testing::ValuesIn(winPanelCases()), [](const auto& info) {
    return std::string(info.param.button) + "Level" + std::to_string(info.param.quest + 1);
});

// Winning level 4 moves Quest on to 4, but SavedQuest already holds 7 and keeps the larger value,
// so replaying an early level locks nothing.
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

// The panel is put up by hand over a frozen game, so the buttons are tested without playing
// through a whole outcome first.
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
    // Restart sets the clock going again, while Home leaves it at 0. The name is wrapped in a
    // std::string because comparing two char pointers would compare addresses.
    EXPECT_EQ(run.engine->timeScale(), std::string(e.button) == "restart" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelExit,
    ::testing::Values(Exit{"pauseImage", "restart", SceneNames::Loading, {"interstitial", "native-hide"}},
                      Exit{"carDamageBackground", "Home", SceneNames::MainMenu, {"top-banner-hide", "native-hide"}}),
    [](const auto& info) { return std::string(info.param.button); });

// --- What each panel button of the level scene calls ---

// Leaving the level: the one scene requested, and whether the won level was recorded.
void leavesFor(const GameRun& run, std::size_t mark, const char* scene, bool recordsLevel) {
    // The recorded values are fixed at 4, so this check fits only a run of level 4 (quest 3) whose
    // SavedQuest is still below 4, as PanelBinding sets it up.
    EXPECT_EQ(traceSince(run, mark, TraceKind::SceneRequest), Lines{scene});
    EXPECT_EQ(traceSince(run, mark, TraceKind::PrefSet), recordsLevel ? (Lines{"Quest 4", "SavedQuest 4"}) : Lines{});
}

// One button of one panel together with what a click on it must do. effect is a plain function
// pointer, so the lambdas given for it cannot capture anything and get the run and the mark as
// arguments.
struct Binding {
    const char* panel;
    const char* button;
    std::vector<std::string> ancestors;  // what must be shown besides the panel
    int clickSounds;
    // Checks the one effect that tells this button's operation from every other.
    void (*effect)(const GameRun& run, std::size_t mark);
};
void PrintTo(const Binding& b, std::ostream* out) { *out << b.panel << "/" << b.button; }

class PanelBinding : public ::testing::TestWithParam<Binding> {};

// Clicks up to three times: with the panel hidden, with the panel shown under hidden ancestors
// where it has any, and with everything shown. Only the last click may go through.
TEST_P(PanelBinding, ClicksOnlyWithItsPanelShownAndCallsItsOperation) {
    const Binding b = GetParam();
    GameRun run = playing(3);
    GameManager::failCounter = 2;
    // Both statics start from values an operation can visibly change: nextLevel lowers the counter
    // to 1 and tutorialEnd sets tutorialSeen.
    GameManager::tutorialSeen = false;
    run.engine->setTimeScale(0);  // the panels are up while the game is frozen
    const int clicks = clickCount(run);
    std::size_t mark = traceMark(run);

    EXPECT_EQ(clickOn(run, b.panel, b.button), Engine::ClickResult::NotShown);
    run.find(b.panel).show();
    if (!b.ancestors.empty()) {
        EXPECT_EQ(clickOn(run, b.panel, b.button), Engine::ClickResult::NotShown);
    }
    // An unchanged mark means that the refused clicks left no entry of any kind in the trace.
    EXPECT_EQ(traceMark(run), mark);
    EXPECT_EQ(clickCount(run), clicks);

    for (const std::string& ancestor : b.ancestors) run.find(ancestor).show();
    // Taken again once everything is on show, so that effect sees only what the click itself
    // caused.
    mark = traceMark(run);
    ASSERT_EQ(clickOn(run, b.panel, b.button), Engine::ClickResult::Clicked);
    EXPECT_EQ(clickCount(run), clicks + b.clickSounds);
    EXPECT_EQ(GameManager::failCounter, std::string(b.button) == "nextLevel" ? 1 : 2);
    b.effect(run, mark);
}

std::vector<Binding> panelBindings() {
    const auto next = [](const GameRun& run, std::size_t mark) { leavesFor(run, mark, SceneNames::Loading, true); };
    const auto restart = [](const GameRun& run, std::size_t mark) {
        leavesFor(run, mark, SceneNames::Loading, false);
        EXPECT_EQ(run.engine->timeScale(), 1);
    };
    const auto homeSuccess = [](const GameRun& run, std::size_t mark) {
        leavesFor(run, mark, SceneNames::MainMenu, true);
    };
    const auto home = [](const GameRun& run, std::size_t mark) { leavesFor(run, mark, SceneNames::MainMenu, false); };
    const auto video = [](const GameRun& run, std::size_t mark) {
        EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), (Lines{"native-hide", "rewarded-video"}));
    };
    const std::vector<std::string> card = {"info"};
    const std::vector<std::string> pages = {"TutorialPanel"};
    return {
        {"winGameImage", "nextLevel", {}, 1, next},
        {"winGameImage", "restart", {}, 1, restart},
        {"winGameImage", "HomeSuccess", {}, 0, homeSuccess},
        {"timesupBackground", "restart", {}, 1, restart},
        {"timesupBackground", "Home", {}, 1, home},
        {"carDamageBackground", "restart", {}, 1, restart},
        {"carDamageBackground", "Home", {}, 1, home},
        {"pauseImage", "resumeGame", {}, 1,
         [](const GameRun& run, std::size_t) {
             EXPECT_FALSE(shown(run, "pauseImage"));
             EXPECT_TRUE(shown(run, "pauseButton"));
             EXPECT_EQ(run.engine->timeScale(), 1);
         }},
        {"pauseImage", "restart", {}, 1, restart},
        {"pauseImage", "Home", {}, 1, home},
        {"SkipLevel", "watchVideo", {}, 0, video},
        {"SkipLevel", "NoSkip", {}, 1,
         [](const GameRun& run, std::size_t) {
             EXPECT_FALSE(shown(run, "SkipLevel"));
             EXPECT_TRUE(shown(run, "timesupBackground"));
         }},
        {"skipLevel2", "watchVideo", {}, 0, video},
        {"skipLevel2", "NoSkip", {}, 1,
         [](const GameRun& run, std::size_t) {
             EXPECT_FALSE(shown(run, "skipLevel2"));
             EXPECT_TRUE(shown(run, "carDamageBackground"));
         }},
        {"rateUsPopup", "rateUs", {}, 1,
         [](const GameRun& run, std::size_t mark) {
             EXPECT_EQ(traceSince(run, mark, TraceKind::Link), Lines{"market://details?id=com.brindlex.velquora"});
         }},
        {"rateUsPopup", "noRate", {}, 1,
         [](const GameRun& run, std::size_t mark) {
             EXPECT_FALSE(shown(run, "rateUsPopup"));
             EXPECT_TRUE(traceSince(run, mark, TraceKind::Link).empty());
             EXPECT_EQ(run.engine->timeScale(), 1);
         }},
        {"InfoInstruction", "InfoOk", card, 0,
         [](const GameRun& run, std::size_t) {
             // shown() would also be false if only a parent were hidden. activeSelf() asks each
             // object for its own switch, so this proves that both the card and its holder were
             // turned off.
             EXPECT_FALSE(run.find("InfoInstruction").activeSelf());
             EXPECT_FALSE(run.find("info").activeSelf());
         }},
        // text2 sets the clock going again: page 2 follows 2 s later.
        {"Tutorialtxt1", "text2", pages, 1,
         [](const GameRun& run, std::size_t) {
             EXPECT_FALSE(run.find("Tutorialtxt1").activeSelf());
             // The test froze the clock before the click, so page 2 can follow only if the button
             // set it running; 2 s at full speed are 120 frames.
             EXPECT_EQ(framesUntil(run, [&] { return shown(run, "Tutorialtxt2"); }, 600), 120);
         }},
        {"Tutorialtxt3", "text4", pages, 1,
         [](const GameRun& run, std::size_t) {
             EXPECT_FALSE(run.find("Tutorialtxt3").activeSelf());
             EXPECT_TRUE(shown(run, "Tutorialtxt4"));
         }},
        {"Tutorialtxt4", "text5", pages, 1,
         [](const GameRun& run, std::size_t) {
             EXPECT_FALSE(run.find("Tutorialtxt4").activeSelf());
             EXPECT_TRUE(shown(run, "Tutorialtxt5"));
         }},
        {"Tutorialtxt5", "tutorialEnd", pages, 1,
         [](const GameRun& run, std::size_t) {
             EXPECT_TRUE(GameManager::tutorialSeen);
             EXPECT_FALSE(run.find("TutorialPanel").activeSelf());
         }},
    };
}

// Buttons such as restart and Home occur on several panels, and gtest needs unique case names, so
// the panel's name is part of each.
INSTANTIATE_TEST_SUITE_P(EveryPanelButton, PanelBinding, ::testing::ValuesIn(panelBindings()),
                         [](const auto& info) { return std::string(info.param.panel) + "_" + info.param.button; });

// --- Pause ---

class PauseResume : public ::testing::TestWithParam<int> {};

TEST_P(PauseResume, FreezesTheGameAndResumesWithTheOrderButtonInLevelsThreeToSeven) {
    const int level = GetParam();
    GameRun run = playing(level - 1);
    run.find("DialogBox").show();
    // Put up by hand in every level, so whether it returns after the pause depends on the level
    // number alone. The speech box is put up as well but returns in none.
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

// Range leaves out its upper end, so this runs levels 1 to 10.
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
}

TEST(RatePrompt, NeverAppearsInTheOtherLevels) {
    for (int quest = 0; quest < 10; ++quest) {
        if (quest == 2) continue;
        GameRun run = playLevel(quest);
        confirmCard(run);
        // Well past the 3 s after which level 3 shows its prompt.
        run.runFor(10);
        EXPECT_FALSE(shown(run, "rateUsPopup")) << "level " << quest + 1;
    }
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
    // Declining makes no advertising call at all, whereas accepting hides the native
    // advertisement.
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
    // 0.7 has no exact binary form, so the volume is compared with a tolerance of a few rounding
    // steps.
    EXPECT_FLOAT_EQ(source.lastOneShotVolumeScale, 0.7f);
}

}  // namespace
}  // namespace velquora
