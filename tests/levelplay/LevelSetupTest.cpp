/*
 * Checks how a level opens, what its setup resets, how the countdown reads and runs, and what
 * confirming the instruction card changes. A run is addressed by a zero-based quest index, so
 * quest 3 is level 4, and results are read from named scene objects, the GameManager and the
 * trace. Tests that need to disturb state before the setup use launchLevel and then step one
 * frame; those using playLevel begin after that first frame. Delays are counted in frames at 60 a
 * second by framesUntil, which advances the run, so consecutive waits add up and the order of the
 * assertions matters.
 */
#include "support/LevelPlay.h"

#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "levelplay/CountdownText.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace velquora {
namespace {

using namespace velquora::testing;

// Length of one frame in seconds. The timer expectations subtract it because the setup frame has
// already taken one step off the level time.
constexpr float Frame = 1.0f / 60;

// --- The opening of each level ---

struct Opening {
    // One-based, unlike the quest index and the numbered scene objects: level 4 is quest 3,
    // "levels3" and "LevelPositions3".
    int level;
    int avatarShown;     // child of Character0
    bool planeShown;     // the Plane is authored hidden
    float time;          // seconds of level time
    bool placedAtSetup;  // StartLevel runs in the setup (levels 3 and 5 leave it to their cut scene)
    bool tutorialSeen = true;  // level 1 otherwise opens with the camera tour
};
// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter in failure output.
void PrintTo(const Opening& o, std::ostream* out) {
    *out << "level " << o.level << (o.tutorialSeen ? "" : " before the tutorial");
}
// Suffix for generated test names. Two cases of one suite can share a level or a list and differ
// in this flag alone, and GoogleTest needs their names to be distinct.
std::string beforeTheTutorial(bool tutorialSeen) { return tutorialSeen ? "" : "BeforeTheTutorial"; }

class LevelOpening : public ::testing::TestWithParam<Opening> {};

TEST_P(LevelOpening, ShowsTheLevelRootAvatarAndPlaneAndSetsTheLevelTime) {
    const Opening o = GetParam();
    GameRun run = playLevel(o.level - 1, {}, o.tutorialSeen);
    const auto gm = run.gm();

    EXPECT_EQ(gm->Level, o.level);
    // Checks all ten roots, so a second root left active fails as well as a missing one.
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(run.find("levels" + std::to_string(index)).activeSelf(), index == o.level - 1) << index;
    const ObjectRef rig = run.find("Character0");
    // The level's own child, and the model the shop selected (AvatarChoice).
    for (int model = 0; model < 4; ++model)
        EXPECT_EQ(rig.child(model).activeSelf(), model == o.avatarShown || model == gameplay::count) << model;
    EXPECT_EQ(run.find("Plane").activeSelf(), o.planeShown);
    // The first frame has already counted down.
    EXPECT_NEAR(gm->timer, o.time - Frame, 1e-3);

    // The pose and camera target are compared for levels that are placed during setup. In levels 3
    // and 5 the rig is not yet at its start here, so the block is skipped.
    if (o.placedAtSetup) {
        const ObjectRef pose = run.find("LevelPositions" + std::to_string(o.level - 1));
        EXPECT_NEAR(distance(rig.position(), pose.position()), 0, 1e-4);
        EXPECT_NEAR(angleBetween(rig.rotation(), pose.rotation()), 0, 0.01);
        EXPECT_EQ(scriptOn<VehicleCamera>(run.find("MainCamera"))->target, rig);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelOpening,
    ::testing::Values(Opening{1, 0, false, 300, true}, Opening{1, 0, false, 300, true, false},
                      Opening{2, 0, true, 130, true}, Opening{3, 1, true, 200, false},
                      Opening{4, 1, true, 190, true}, Opening{5, 1, true, 250, false}, Opening{6, 1, true, 200, true},
                      Opening{7, 1, true, 120, true}, Opening{8, 0, true, 200, true}, Opening{9, 1, true, 300, true},
                      Opening{10, 1, false, 120, true}),
    [](const auto& info) {
        return "Level" + std::to_string(info.param.level) + beforeTheTutorial(info.param.tutorialSeen);
    });

TEST(LevelOpening, LevelOneHidesThePlayCameraForTheTourUntilTheTutorialHasBeenSeen) {
    EXPECT_FALSE(shown(playLevel(0, {}, /*tutorialSeen=*/false), "MainCamera"));
    EXPECT_TRUE(shown(playLevel(0, {}, /*tutorialSeen=*/true), "MainCamera"));
}

struct Release {
    // Zero-based, while the list name carries the one-based level: quest 9 goes with
    // "L10Passengers".
    int quest;
    std::string list;
    bool tutorialSeen = true;
};
void PrintTo(const Release& r, std::ostream* out) { *out << r.list << (r.tutorialSeen ? "" : " before the tutorial"); }

class PassengerRelease : public ::testing::TestWithParam<Release> {};

// Entry i appears 0, 1, 3, … seconds after the start: each waits i + 1 seconds after the last.
TEST_P(PassengerRelease, ShowsEntryIAfterWaitingIPlusOneSecondsAfterThePrevious) {
    const Release r = GetParam();
    GameRun run = playLevel(r.quest, {}, r.tutorialSeen);
    EXPECT_TRUE(shown(run, r.list + "0"));
    EXPECT_FALSE(shown(run, r.list + "1"));
    // The wait for entry 1 also moves the run on to the moment entry 2 starts waiting. The 120
    // frames below are therefore counted from here, which puts entry 2 at 180 frames, or 3
    // seconds.
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, r.list + "1"); }), 60);
    EXPECT_FALSE(shown(run, r.list + "2"));
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, r.list + "2"); }), 120);
}

INSTANTIATE_TEST_SUITE_P(Levels, PassengerRelease,
                         ::testing::Values(Release{0, "L1Passengers"}, Release{0, "L1Passengers", false},
                                           Release{9, "L10Passengers"}),
                         [](const auto& info) { return info.param.list + beforeTheTutorial(info.param.tutorialSeen); });

// --- Setup ---

TEST(LevelSetup, HidesPanelsClearsFlagsAndLoadsTheScoreFromTheStore) {
    // The setup has not run yet at this point, so everything changed before the step is leftover
    // state that the setup has to deal with.
    GameRun run = launchLevel(3);
    run.engine->prefs().setInt(PrefKeys::TotalScore, 1200);
    for (const char* name : {"winGameImage", "SkipLevel", "skipLevel2", "pauseImage", "rateUsPopup", "DialogBox",
                             "TutorialPanel", "JoyStick", "pauseButton", "timeUpImage", "carDamageBackground",
                             "f_image"})
        run.find(name).show();
    // The image component has its own enabled flag apart from the object's visibility, so both are
    // switched on here and both are checked after the step.
    run.find("f_image").get()->component<Image>()->enabled = true;
    const auto gm = run.gm();
    gm->win = true;
    gm->damage = true;
    gm->SuccessCount = 3;
    GameManager::Run = true;
    GameManager::PickTray = true;
    scriptOn<SuccessCamera>(run.find("MainCamera")).setEnabled(true);
    // Any value other than 1 works here; it shows that the setup itself puts the time scale back.
    run.engine->setTimeScale(0.5f);
    run.engine->step();

    for (const char* name : {"winGameImage", "SkipLevel", "skipLevel2", "pauseImage", "rateUsPopup", "DialogBox",
                             "TutorialPanel", "JoyStick", "pauseButton", "timeUpImage", "carDamageBackground",
                             "f_image"})
        EXPECT_FALSE(shown(run, name)) << name;
    EXPECT_FALSE(run.find("f_image").get()->component<Image>()->enabled);
    EXPECT_FALSE(gm->SuccessCount || GameManager::Run || GameManager::PickTray || gm->damage);
    EXPECT_FALSE(scriptOn<SuccessCamera>(run.find("MainCamera")).enabled());
    EXPECT_EQ(run.engine->timeScale(), 1);
    // The raised flags were cleared before any outcome could start.
    EXPECT_TRUE(run.engine->trace().argsOf(TraceKind::Analytics).empty());
    EXPECT_EQ(GameManager::TotalScore, 1200);
    EXPECT_EQ(run.find("ScoreText").text().text(), "1200");
    EXPECT_EQ(run.find("Score").text().text(), "1200 Score");
}

TEST(LevelSetup, MinimapStaysUpForATenthOfASecondThenTheDisplayIsOff) {
    GameRun run = playLevel(1);
    EXPECT_TRUE(shown(run, "map"));
    EXPECT_EQ(framesUntil(run, [&] { return !shown(run, "map"); }), 6);  // 0.1 s after the setup frame
    for (const char* name : {"timerBackImage", "pauseButton", "JoyStick", "infoBtn"})
        EXPECT_FALSE(shown(run, name)) << name;
}

TEST(LevelSetup, JoystickAndMinimapFollowTheCharacterEntryTheShopSelected) {
    GameRun run = launchLevel(3);
    const ObjectRef other = run.engine->scenes().front()->create("OtherAvatar");
    // Entry 2 is replaced and then selected before the step, since the setup reads the selection.
    // A distinct object proves that the target comes from this array and not from the level's
    // avatar rig.
    run.gm()->Character[2] = other;
    gameplay::count = 2;
    run.engine->step();
    EXPECT_EQ(run.find("JoyStick").joystick().target(), other);
    EXPECT_EQ(run.find("map").minimap().target(), other);
    // The avatar rig still shows the level's own model.
    EXPECT_TRUE(run.find("Character0").child(1).activeSelf());
}

class QuestOutOfRange : public ::testing::TestWithParam<int> {};

// A stored index outside 0..9 plays the nearest level, said once in the trace.
TEST_P(QuestOutOfRange, PlaysTheNearestLevel) {
    const int quest = GetParam();
    // Holds just for values outside 0..9, which is all this suite passes: anything not negative is
    // taken to be past the end.
    const int nearest = quest < 0 ? 0 : 9;
    GameRun run = playLevel(quest);
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(run.find("levels" + std::to_string(index)).activeSelf(), index == nearest) << index;
    EXPECT_EQ(run.gm()->Level, nearest + 1);
    // The message must appear exactly once and name both numbers. For 12 it ends in "12 is out of
    // range; read as 9".
    EXPECT_EQ(traceCount(run, TraceKind::Log,
                         "Stored \"Quest\" " + std::to_string(quest) + " is out of range; read as " + std::to_string(nearest)),
              1);
}

// 10 and -1 sit just past each end; the integer extremes would expose arithmetic done on the
// stored value before it is limited.
INSTANTIATE_TEST_SUITE_P(Quests, QuestOutOfRange, ::testing::Values(10, 12, -1, INT_MAX, INT_MIN),
                         [](const auto& info) {
                             std::string name = "Quest" + std::to_string(info.param);
                             // Test names may not contain a minus sign. "Quest" is five characters
                             // long, so a sign can only be at index 5, and -1 becomes
                             // "QuestMinus1".
                             if (name[5] == '-') name.replace(5, 1, "Minus");
                             return name;
                         });

// --- The countdown ---

struct Countdown {
    float seconds;
    const char* text;
};
void PrintTo(const Countdown& c, std::ostream* out) { *out << c.seconds << " s"; }

class CountdownDisplay : public ::testing::TestWithParam<Countdown> {};

TEST_P(CountdownDisplay, ReadsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(countdownText(GetParam().seconds), GetParam().text);
}

// The seconds are rounded before being split into minutes: 59.6 becomes 60 and reads 01:00, while
// 61.2 becomes 61 and reads 01:01. The minutes get a leading zero even with two digits, hence
// 010:00, and -0.4 rounds to zero without showing a sign.
INSTANTIATE_TEST_SUITE_P(
    Times, CountdownDisplay,
    ::testing::Values(Countdown{300, "05:00"}, Countdown{61.2f, "01:01"}, Countdown{130, "02:10"},
                      Countdown{59.6f, "01:00"},  // the last half second of a minute: never 00:60
                      Countdown{119.5f, "02:00"}, Countdown{59.4f, "00:59"}, Countdown{0.5f, "00:00"},
                      Countdown{1.5f, "00:02"}, Countdown{2.5f, "00:02"},  // halves to the even neighbour
                      Countdown{600, "010:00"}, Countdown{-0.4f, "00:00"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Countdown, RunsDuringTheOpeningAndTheCardRestoresTheFullTime) {
    GameRun run = playLevel(1);
    // The timer is already one frame below 130, about 129.98, and rounding brings the display back
    // to 02:10.
    EXPECT_EQ(run.find("timeLeft").text().text(), "02:10");
    run.runFor(40);
    // The tolerance is wider than in the opening test because rounding errors build up over 2400
    // single-frame subtractions.
    EXPECT_NEAR(run.gm()->timer, 130 - 40 - Frame, 1e-2);
    EXPECT_EQ(run.find("timeLeft").text().text(), "01:30");
    confirmCard(run);
    // Compared exactly: confirming sets the full time and no frame passes before this check.
    EXPECT_EQ(run.gm()->timer, 130);
}

TEST(Countdown, StopsWhileTheGameIsFrozen) {
    GameRun run = playLevel(3);
    confirmCard(run);
    run.engine->step();
    const double before = run.gm()->timer;
    run.gm()->pauseMenu();
    run.runFor(5);
    // No tolerance, since even one counted frame during the pause must fail.
    EXPECT_EQ(run.gm()->timer, before);
}

// --- Confirming the instruction card ---

TEST(StartOk, ShowsTheControlsRecordsLevelPlayAndShowsAnInterstitial) {
    GameRun run = playLevel(5);
    // Slowed on purpose, so that the normal time scale expected below can be credited to the
    // confirmation.
    run.engine->setTimeScale(0.5f);
    // The mark and the click count are taken before confirming, so entries left by the opening do
    // not enter the comparisons.
    const std::size_t mark = traceMark(run);
    const int clicks = clickCount(run);
    confirmCard(run);

    for (const char* name : {"map", "JoyStick", "infoBtn", "pauseButton", "timerBackImage"})
        EXPECT_TRUE(shown(run, name)) << name;
    EXPECT_FALSE(shown(run, "info"));
    EXPECT_FALSE(shown(run, "RunFast"));
    EXPECT_EQ(run.engine->timeScale(), 1);
    EXPECT_EQ(clickCount(run), clicks + 1);
    EXPECT_EQ(traceSince(run, mark, TraceKind::Analytics), std::vector<std::string>{"Level Play6"});
    // Whole lists are compared, so the order counts and an extra ad call fails too.
    EXPECT_EQ(traceSince(run, mark, TraceKind::Ads), (std::vector<std::string>{"native-hide", "interstitial"}));
}

TEST(StartOk, ShowsTheRunButtonInLevelsOneAndTenOnly) {
    for (int quest = 0; quest < 10; ++quest) {
        GameRun run = playLevel(quest);
        confirmCard(run);
        EXPECT_EQ(shown(run, "RunFast"), quest == 0 || quest == 9) << "level " << quest + 1;
    }
}

TEST(StartOk, HoldsTheFollowCameraForFourTenthsOfASecond) {
    GameRun run = playLevel(3);
    const auto follow = scriptOn<VehicleCamera>(run.find("MainCamera"));
    confirmCard(run);
    EXPECT_FALSE(follow.enabled());
    // 0.4 seconds at 60 frames a second is 24 frames.
    EXPECT_EQ(framesUntil(run, [&] { return follow.enabled(); }), 24);
}

// Level 2: the passengers walk to their seats one after another before the player may move.
TEST(StartOk, LevelTwoSeatsThePassengersThenGivesBackTheJoystick) {
    GameRun run = playLevel(1);
    confirmCard(run);
    // A passenger counts as walking once its path mover is enabled.
    const auto walking = [&](int i) { return run.find("L2Passengers" + std::to_string(i)).pathMover().enabled(); };
    EXPECT_FALSE(shown(run, "JoyStick"));
    EXPECT_TRUE(shown(run, "TutuorialTwo"));
    EXPECT_TRUE(walking(0));
    EXPECT_FALSE(walking(1));
    EXPECT_EQ(framesUntil(run, [&] { return walking(1); }), 90);
    EXPECT_FALSE(walking(2));
    EXPECT_EQ(framesUntil(run, [&] { return walking(2); }), 90);
    // 1.5 s after the last entry, then 1 s more.
    EXPECT_EQ(framesUntil(run, [&] { return shown(run, "JoyStick"); }), 150);
    EXPECT_FALSE(shown(run, "TutuorialTwo"));
}

struct ScreenCase {
    int width;
    bool applied;
};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.width << " px"; }

class JoystickLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(JoystickLayout, IsSetForScreensUpTo1440PixelsWide) {
    EngineConfig config;
    config.screenWidth = GetParam().width;
    GameRun run = playLevel(3, std::move(config));
    // A copy, not a reference: confirming may change the component in place, and a reference would
    // then compare the new values with themselves.
    const VirtualJoystick authored = *run.find("JoyStick").get()->component<VirtualJoystick>();
    confirmCard(run);
    const VirtualJoystick& joystick = *run.find("JoyStick").get()->component<VirtualJoystick>();
    if (GetParam().applied) {
        EXPECT_EQ(joystick.position, (Vec2{150, 120}));
        EXPECT_EQ(joystick.zoneRadius, 90);
        EXPECT_EQ(joystick.touchSize, 40);
        EXPECT_EQ(joystick.deadZone, 30);
    } else {
        EXPECT_EQ(joystick.position, authored.position);
        EXPECT_EQ(joystick.zoneRadius, authored.zoneRadius);
        EXPECT_EQ(joystick.touchSize, authored.touchSize);
        EXPECT_EQ(joystick.deadZone, authored.deadZone);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, JoystickLayout,
                         ::testing::Values(ScreenCase{1280, true}, ScreenCase{1440, true}, ScreenCase{1441, false}),
                         [](const auto& info) { return "Width" + std::to_string(info.param.width); });

}  // namespace
}  // namespace velquora
