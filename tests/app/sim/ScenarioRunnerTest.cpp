/*
 * Plays scenario lines against a small hand-built scene and checks both their effect and the exact
 * failure messages. For most tests RunnerTest launches the scene, keeps pointers to the scripts it
 * needs and holds one ScenarioRunner, so key states, matched trace lines and hooks carry over from
 * one play() call to the next within a test. play() returns the failure message or an empty
 * string, and the tests then read the engine, the probe script and the click counters. The last
 * tests need no such scene: one runs createRunEngine and playScenario from the first scene, the
 * other checks script class names.
 */
#include "app/sim/ScenarioRunner.h"

#include "cabin/JoystickEvent.h"
#include "levelplay/GameManager.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velquora {
namespace {

// Records the input it sees each frame and the rewards it is told of.
struct InputProbe : Script<InputProbe> {
    // One entry per frame, each word followed by a blank: a press gives "down held ", and a frame
    // without input gives "".
    std::vector<std::string> seen;
    int rewards = 0;
    void start() override {
        // Rewards are counted only once start() has run, so a test must let it run before sending
        // one.
        subscribe(&EngineEvents::rewardEarned, [this] { ++rewards; });
    }
    void eachFrame() override {
        std::string frame;
        if (input().wentDown(Key::A)) frame += "down ";
        if (input().held(Key::A)) frame += "held ";
        if (input().wentUp(Key::A)) frame += "up ";
        seen.push_back(frame);
    }
};

// An empty script. The scene holds it disabled, so the enabled and disabled expectations have one
// of each kind on Character0.
struct Counter : Script<Counter> {};

// A small scene with a panel of buttons, a text, an animator, two scripts, a joystick and a
// level controller, and a runner that plays lines against it.
class RunnerTest : public ::testing::Test {
protected:
    // Builds the scene anew for each test. Three objects are named "restart": two can be clicked
    // and the third lies under an inactive parent, which gives the lookups an ambiguous name as
    // well as a hidden candidate.
    void SetUp() override {
        engine = testing::launchScene([this](Scene& scene) {
            SceneObject& canvas = scene.create("Canvas");
            SceneObject& win = canvas.addChild("winGameImage");
            SceneObject& winRestart = win.addChild("restart");
            winRestart.add(Button{.enabled = true, .interactable = true, .onClick = {[this] { ++winRestarts; }}});
            SceneObject& pause = canvas.addChild("pauseImage");
            pause.addChild("restart").add(
                Button{.enabled = true, .interactable = true, .onClick = {[this] { ++pauseRestarts; }}});
            SceneObject& off = canvas.addChild("timesupBackground");
            // Only the parent is inactive. Its button is hidden through it, without being switched
            // off itself.
            off.setActive(false);
            off.addChild("restart").add(Button{});
            SceneObject& locked = canvas.addChild("locked");
            // Shown but not interactable, so a click on it must be refused for that reason alone.
            locked.add(Button{.enabled = true, .interactable = false, .onClick = {}});
            // Shown but without a button, the remaining reason for refusing a click.
            canvas.addChild("plain");

            SceneObject& timeLeft = canvas.addChild("timeLeft");
            timeLeft.add(Text{.content = "02:10", .bestFit = false});
            SceneObject& card = canvas.addChild("instructionOne");
            card.add(Animator{});
            // One flag is true and one false, listed out of alphabetical order so that the print
            // test can show the sorting.
            card.component<Animator>()->flags = {{"text", true}, {"open", false}};
            card.setActive(false);

            SceneObject& rig = scene.create("Character0");
            rig.setPosition({1, 0, 2});
            // A turn of 90 degrees makes the rig face +x, so pushing the stick forward changes x
            // and leaves z at 2.
            rig.setRotation(Quat::fromEuler(0, 90, 0));
            probe = &rig.addScript<InputProbe>();
            rig.addScript<Counter>().setEnabled(false);

            SceneObject& stick = canvas.addChild("JoyStick");
            stick.add(VirtualJoystick{});
            stick.component<VirtualJoystick>()->name = SteeringJoystick;
            stick.component<VirtualJoystick>()->target = rig;
            stick.component<VirtualJoystick>()->forwardSpeed = 2;

            controller = &scene.create("GameManager").addScript<GameManager>();
            controller->setEnabled(false);  // only its flags are used here
        });
        // Made after the engine it refers to and kept for the whole test.
        runner = std::make_unique<ScenarioRunner>(*engine, printed);
    }

    // Plays `lines`; the failure message, or "" when every command passed.
    std::string play(const std::string& lines) {
        // The text is parsed afresh on each call, so line numbers start again at 1 while the
        // engine and the runner keep their state.
        std::istringstream in(lines);
        const std::optional<ScenarioFailure> failure = runner->run(parseScenario(in, "test.txt"));
        return failure ? failure->message : "";
    }

    std::unique_ptr<Engine> engine;
    // Declared after the engine so that it is destroyed first.
    std::unique_ptr<ScenarioRunner> runner;
    std::ostringstream printed;
    InputProbe* probe = nullptr;
    GameManager* controller = nullptr;
    int winRestarts = 0, pauseRestarts = 0;
};

TEST_F(RunnerTest, WaitRunsTheNearestWholeNumberOfFramesAndFramesRunsExactlyN) {
    // At 60 frames a second, 0.5 s is 30 frames. 0.009 s is 0.54 of a frame and 0.0084 s is 0.504,
    // and both round up to 1.
    EXPECT_EQ(play("wait 0.5\nframes 3\nwait 0.009\nwait 0.0084"), "");
    EXPECT_EQ(engine->frame(), 30 + 3 + 1 + 1);
}

TEST_F(RunnerTest, ClickPressesTheOneShownInteractableButtonBetweenFrames) {
    EXPECT_EQ(play("click winGameImage/restart\nclick pauseImage/restart"), "");
    EXPECT_EQ(winRestarts, 1);
    EXPECT_EQ(pauseRestarts, 1);
    // Clicking takes no frame; the handlers have run although the engine is still at frame 0.
    EXPECT_EQ(engine->frame(), 0);
    // A path matches on whole names only.
    EXPECT_EQ(play("click Canvas/winGameImage/restart"), "");
    // "GameImage" is only the end of "winGameImage", so the path must not match.
    EXPECT_NE(play("click GameImage/restart"), "");
    // One click from the first script and one by the full path; the refused click adds nothing.
    EXPECT_EQ(winRestarts, 2);
}

TEST_F(RunnerTest, ClickThatFindsNoSingleButtonFailsListingTheCandidates) {
    // The third "restart" is hidden, so it is not counted among the two found.
    EXPECT_EQ(play("click restart"),
              "click restart: expected one shown, interactable button matching \"restart\", found 2: "
              "Canvas/winGameImage/restart, Canvas/pauseImage/restart; name one by its path");
    EXPECT_EQ(play("click timesupBackground/restart"),
              "click timesupBackground/restart: expected one shown, interactable button matching "
              "\"timesupBackground/restart\", found none; candidates: Canvas/timesupBackground/restart (hidden)");
    EXPECT_EQ(play("click locked"),
              "click locked: expected one shown, interactable button matching \"locked\", "
              "found none; candidates: Canvas/locked (not interactable)");
    EXPECT_EQ(play("click plain"),
              "click plain: expected one shown, interactable button matching \"plain\", "
              "found none; candidates: Canvas/plain (no button)");
    // For an unknown name the message offers the buttons that could be clicked; "locked" is shown
    // but left out, as it is not interactable.
    EXPECT_EQ(play("click restrat"),
              "click restrat: expected one shown, interactable button matching \"restrat\", found no object of "
              "that name; shown buttons: Canvas/winGameImage/restart, Canvas/pauseImage/restart");
    // None of the refused clicks may have run a handler, not even the ambiguous one.
    EXPECT_EQ(winRestarts + pauseRestarts, 0);
}

TEST_F(RunnerTest, KeyDownHoldsFromTheNextFrameAndTapHoldsForOneFrame) {
    // This makes five frames: two with the key held, one that sees the release, one run by tap
    // itself, and a last one that sees the tap's release.
    EXPECT_EQ(play("key down a\nframes 2\nkey up a\nframes 1\ntap a\nframes 1"), "");
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down held ", "held ", "up ", "down held ", "up "}));
}

TEST_F(RunnerTest, StickHoldsTheMoveJoystickUntilReleasedAndFailsWithoutOne) {
    // The second wait follows the release, so any movement during it would break the position
    // expected next.
    EXPECT_EQ(play("stick 0 1\nwait 1\nstick 0 0\nwait 1"), "");
    // Facing +x, two units per second for one second.
    EXPECT_EQ(play("expect position Character0 3 0 2 0.001"), "");
    // With the joystick gone, the stick command must fail and name the one it looked for.
    engine->forEachObject([](SceneObject& object) {
        if (object.component<VirtualJoystick>()) object.remove<VirtualJoystick>();
    });
    EXPECT_EQ(play("stick 1 0"), "stick 1 0: expected a joystick named Move_Turn_Joystick, found none");
}

TEST_F(RunnerTest, RewardReachesTheAdvertisingSubscribersAndRaiseSetsTheControllersFlags) {
    // The frame comes first because the probe subscribes in start(), and a reward sent earlier
    // would not be counted.
    EXPECT_EQ(play("frames 1\nreward\nraise win\nraise damage"), "");
    EXPECT_EQ(probe->rewards, 1);
    EXPECT_TRUE(controller->win);
    EXPECT_TRUE(controller->damage);
    // The controller script is disabled from SetUp on and raise still worked above, so what
    // matters is that its object is shown.
    controller->gameObject().hide();
    EXPECT_EQ(play("raise win"), "raise win: expected a level controller (GameManager) on a shown object, found none");
}

TEST_F(RunnerTest, GotoPlacesTheAvatarRigAtTheOneShownMatchAndListsTheCandidatesOtherwise) {
    // goto moves the first entry of the controller's Character list, so the probe's rig is put
    // there.
    controller->Character = {probe->gameObject()};
    Scene& scene = *engine->scenes().front();
    scene.create("Marker").setPosition({5, 0, 7});
    // A hidden object of the same name must not make "goto Marker" ambiguous.
    scene.create("Marker").setActive(false);
    scene.create("Twin");
    scene.create("Twin");
    // With a tolerance of 0 the rig must stand exactly on the marker.
    EXPECT_EQ(play("goto Marker\nexpect position Character0 5 0 7 0"), "");
    EXPECT_EQ(play("goto Nowhere"), "goto Nowhere: expected one shown object matching \"Nowhere\", found none");
    EXPECT_EQ(play("goto Twin"),
              "goto Twin: expected one shown object matching \"Twin\", found 2: Twin, Twin; name one by its path");
    // Now both markers are hidden, and the message lists them as hidden candidates instead of
    // saying that nothing matched.
    engine->forEachObject([](SceneObject& object) {
        if (object.name() == "Marker") object.setActive(false);
    });
    EXPECT_EQ(play("goto Marker"),
              "goto Marker: expected one shown object matching \"Marker\", found none; hidden candidates: Marker, Marker");
    controller->Character.clear();
    // "Twin" is still ambiguous, yet the message speaks of the rig: the missing rig is reported
    // before the target.
    EXPECT_EQ(play("goto Twin"),
              "goto Twin: expected the level controller to hold an avatar rig (Character[0]), found none");
}

// One expectation line and its outcome. The failure text is compared in full, so a change of
// wording in the runner must be repeated here.
struct Expectation {
    const char* line;
    const char* failure;  // "" when it holds
};

void PrintTo(const Expectation& expectation, std::ostream* out) { *out << expectation.line; }

// Joins the scene of RunnerTest with a table row; each row gets a scene of its own.
class RunnerExpectation : public RunnerTest, public ::testing::WithParamInterface<Expectation> {};

TEST_P(RunnerExpectation, HoldsOrFailsNamingWhatWasExpectedAndFound) {
    // The rows on Quest and on the time scale rely on these two values.
    engine->prefs().setInt("Quest", 1);
    engine->setTimeScale(0.5f);
    EXPECT_EQ(play(GetParam().line), GetParam().failure);
}

// "shown" needs exactly one match, counting hidden ones. "hidden" needs at least one match and
// none shown, while "absent" fails even on a hidden object. A key missing from the store reads as
// 0, so expecting 0 holds, and a failure adds "(absent)"; a flag that was never set reads as
// false. The first position row is about 0.071 away, within 0.1, and the second is 0.2 away.
// "Count" must not match the script Counter, as class names are compared whole.
INSTANTIATE_TEST_SUITE_P(
    AgainstASmallScene, RunnerExpectation,
    ::testing::Values(
        Expectation{"expect shown winGameImage", ""},
        Expectation{"expect shown instructionOne",
                    "expect shown instructionOne: expected Canvas/instructionOne "
                    "shown, found it hidden"},
        Expectation{"expect shown restart",
                    "expect shown restart: expected one object matching \"restart\", found "
                    "3: Canvas/winGameImage/restart, Canvas/pauseImage/restart, "
                    "Canvas/timesupBackground/restart; name one by its path"},
        Expectation{"expect shown winGameImag",
                    "expect shown winGameImag: expected one object matching \"winGameImag\", found none"},
        Expectation{"expect hidden timesupBackground/restart", ""},
        Expectation{"expect hidden restart",
                    "expect hidden restart: expected \"restart\" hidden, found shown: "
                    "Canvas/winGameImage/restart, Canvas/pauseImage/restart"},
        Expectation{"expect hidden nothing",
                    "expect hidden nothing: expected \"nothing\" hidden, found no object "
                    "matching it"},
        Expectation{"expect absent TutorialCameras", ""},
        Expectation{"expect absent timesupBackground",
                    "expect absent timesupBackground: expected no object "
                    "matching \"timesupBackground\", found "
                    "Canvas/timesupBackground (hidden)"},
        Expectation{"expect text timeLeft \"02:10\"", ""},
        Expectation{"expect text timeLeft \"02:11\"",
                    "expect text timeLeft \"02:11\": expected Canvas/timeLeft to "
                    "show \"02:11\", found \"02:10\""},
        Expectation{"expect text winGameImage \"\"",
                    "expect text winGameImage \"\": expected Canvas/winGameImage "
                    "to show \"\", found no text widget"},
        Expectation{"expect pref Quest 1", ""}, Expectation{"expect pref SavedQuest 0", ""},
        Expectation{"expect pref Quest 2", "expect pref Quest 2: expected Quest = 2 in the store, found 1"},
        Expectation{"expect pref SavedQuest 1",
                    "expect pref SavedQuest 1: expected SavedQuest = 1 in the store, found 0 (absent)"},
        Expectation{"expect timescale 0.5", ""},
        Expectation{"expect timescale 1", "expect timescale 1: expected time scale 1, found 0.5"},
        Expectation{"expect position Character0 1.05 0 1.95 0.1", ""},
        Expectation{"expect position Character0 1 0 2.2 0.1",
                    "expect position Character0 1 0 2.2 0.1: expected "
                    "Character0 within 0.1 of (1.000, 0.000, 2.200), "
                    "found (1.000, 0.000, 2.000)"},
        Expectation{"expect flag instructionOne text true", ""},
        Expectation{"expect flag instructionOne open false", ""},
        Expectation{"expect flag instructionOne never false", ""},
        Expectation{"expect flag instructionOne text false",
                    "expect flag instructionOne text false: expected "
                    "animator flag \"text\" on Canvas/instructionOne false, "
                    "found true"},
        Expectation{"expect flag timeLeft text true",
                    "expect flag timeLeft text true: expected animator flag "
                    "\"text\" on Canvas/timeLeft true, found no animator"},
        Expectation{"expect enabled Character0 InputProbe", ""}, Expectation{"expect disabled Character0 Counter", ""},
        Expectation{"expect enabled GameManager GameManager",
                    "expect enabled GameManager GameManager: expected GameManager on GameManager enabled, found it "
                    "disabled"},
        Expectation{"expect enabled Character0 Count",
                    "expect enabled Character0 Count: expected Count on "
                    "Character0 enabled, found no such script; its scripts: "
                    "InputProbe, Counter"},
        Expectation{"expect disabled timeLeft Counter",
                    "expect disabled timeLeft Counter: expected Counter on "
                    "Canvas/timeLeft disabled, found no such script (it has "
                    "none)"}),
    [](const auto& info) { return testing::caseName(info.index, info.param.line); });

TEST_F(RunnerTest, TraceExpectationsMatchEachOccurrenceOnceAndInOrder) {
    // The two equal ads lines must be matched one after the other, with the analytics line between
    // them.
    engine->trace().write(TraceKind::Ads, {"native-hide"});
    engine->trace().write(TraceKind::Analytics, {"Level Play2"});
    engine->trace().write(TraceKind::Ads, {"native-hide"});
    EXPECT_EQ(play("expect trace ads \"native-hide\"\n"
                   "expect trace analytics \"Level Play2\"\n"
                   "expect trace ads \"native-hide\""),
              "");
    // Both ads lines are used up by now, and the runner remembers that across play() calls, so a
    // third expectation finds nothing.
    EXPECT_EQ(play("expect trace ads \"native-hide\""),
              "expect trace ads \"native-hide\": expected a trace line ads \"native-hide\" after the one matched "
              "before (frame 0), found no ads line since");
    engine->trace().write(TraceKind::Ads, {"interstitial"});
    // The failure before this one used up nothing, so the new line still counts as coming after
    // the last match and is listed as what was found.
    EXPECT_EQ(play("expect trace ads \"native-hide\""),
              "expect trace ads \"native-hide\": expected a trace line ads \"native-hide\" after the one matched "
              "before (frame 0), found ads lines \"interstitial\"");
    // No link line was matched before, so the message mentions no earlier match.
    EXPECT_EQ(play("expect trace link \"market://x\""),
              "expect trace link \"market://x\": expected a trace line link \"market://x\", found no link line");
    // Arguments compare unquoted and joined by single spaces.
    engine->trace().write(TraceKind::Share, {"text/plain", "Fly", "a \"b\""});
    EXPECT_EQ(play("expect trace share \"text/plain Fly a \\\"b\\\"\""), "");
    // A line without arguments is named without an empty pair of quotes.
    EXPECT_EQ(play("expect trace quit"), "expect trace quit: expected a trace line quit, found no quit line");
    engine->trace().write(TraceKind::Quit);
    EXPECT_EQ(play("expect trace quit"), "");
}

TEST_F(RunnerTest, PrintWritesStateTextAndSortedFlags) {
    // A name without a match, "ghost", prints a note and does not fail the run.
    EXPECT_EQ(play("print Character0\nprint timeLeft\nprint instructionOne\nprint restart\nprint ghost"), "");
    // A single match is printed under the name given, several matches under their full paths, and
    // hidden objects are included. Flags come sorted by name with 0 or 1 for the value.
    EXPECT_EQ(printed.str(),
              "Character0 shown=true pos=1.000,0.000,2.000 euler=0.000,90.000,0.000\n"
              "timeLeft shown=true pos=0.000,0.000,0.000 euler=0.000,0.000,0.000 text=\"02:10\"\n"
              "instructionOne shown=false pos=0.000,0.000,0.000 euler=0.000,0.000,0.000 flags=open:0,text:1\n"
              "Canvas/winGameImage/restart shown=true pos=0.000,0.000,0.000 euler=0.000,0.000,0.000\n"
              "Canvas/pauseImage/restart shown=true pos=0.000,0.000,0.000 euler=0.000,0.000,0.000\n"
              "Canvas/timesupBackground/restart shown=false pos=0.000,0.000,0.000 euler=0.000,0.000,0.000\n"
              "ghost: no object matches\n");
}

TEST_F(RunnerTest, StopsAtTheFirstFailureAndReportsItsLine) {
    std::istringstream in("frames 1\nexpect timescale 2\nframes 5\n");
    const std::optional<ScenarioFailure> failure = runner->run(parseScenario(in, "test.txt"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    // Frame 1 and not 6: the command after the failure was never played.
    EXPECT_EQ(engine->frame(), 1);
}

TEST_F(RunnerTest, ShownHiddenAndClickFollowWhatThePlayerSeesUnderADisabledCanvas) {
    int noexits = 0;
    Scene& scene = *engine->scenes().front();
    SceneObject& exitScreen = scene.create("exitScreen");
    // The object itself stays active; only its canvas is disabled, and that alone must hide both
    // it and the button below it.
    exitScreen.add(Canvas{.enabled = false});
    exitScreen.addChild("noexit").add(Button{.enabled = true, .interactable = true, .onClick = {[&] { ++noexits; }}});
    EXPECT_EQ(play("expect hidden noexit\nexpect hidden exitScreen"), "");
    EXPECT_EQ(play("expect shown noexit"),
              "expect shown noexit: expected exitScreen/noexit shown, found it hidden under a disabled canvas");
    EXPECT_EQ(play("click noexit"),
              "click noexit: expected one shown, interactable button matching \"noexit\", found none; "
              "candidates: exitScreen/noexit (under a disabled canvas)");
    EXPECT_EQ(noexits, 0);
    // Nothing else changes, so the same two commands now pass because of the canvas alone.
    exitScreen.component<Canvas>()->enabled = true;
    EXPECT_EQ(play("expect shown noexit\nclick noexit"), "");
    EXPECT_EQ(noexits, 1);
}

TEST_F(RunnerTest, AQuitEndsTheRunFramesStopAndCommandsThatActFailNamingIt) {
    controller->Character = {probe->gameObject()};
    // The quit is raised from a click handler, as a button in the scene would do it.
    engine->scenes().front()->create("quit").add(
        Button{.enabled = true, .interactable = true, .onClick = {[this] { engine->phone().quit(); }}});
    // The click ends the program in frame 2. The wait, frames, tap and key lines after it pass
    // without running a frame, and the expectations can still read the final state.
    EXPECT_EQ(play("frames 2\nclick quit\nwait 1\nframes 5\ntap a\nkey down a\nexpect trace quit\n"
                   "expect shown winGameImage\nexpect pref Quest 0"),
              "");
    EXPECT_EQ(engine->frame(), 2);
    // The probe confirms that no script saw a frame after the quit.
    EXPECT_EQ(probe->seen.size(), 2u);
    // These commands would act on the ended program, so they fail and name the frame of the quit.
    // The state is kept between the play() calls of this loop.
    for (const char* line : {"click winGameImage/restart", "stick 0 1", "raise win", "goto Character0", "reward"})
        EXPECT_EQ(play(line),
                  std::string(line) + ": expected a running program, found it ended by the quit in frame 2");
    EXPECT_EQ(winRestarts, 0);
    EXPECT_FALSE(controller->win);
}

// Headless there is no card to close: dismiss reaches nothing and leaves the trace as it was;
// a shell's runner closes its card through the hook, also after a quit.
TEST_F(RunnerTest, DismissClosesTheShellsCardThroughItsHookAndDoesNothingHeadless) {
    // Taken before playing, to show that neither the frame nor the dismiss adds a trace line.
    const std::size_t lines = engine->trace().lines().size();
    EXPECT_EQ(play("frames 1\ndismiss"), "");
    EXPECT_EQ(probe->rewards, 0);
    EXPECT_EQ(engine->trace().lines().size(), lines);
    int dismissed = 0;
    runner->dismissCardsWith([&] { ++dismissed; });
    EXPECT_EQ(play("dismiss\nframes 1\ndismiss"), "");
    // Two calls, not three: the first dismiss came before the hook was set.
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(probe->rewards, 0) << "closed without its reward";
}

TEST_F(RunnerTest, AStopCheckEndsTheRunAtTheEndOfTheFrameItFiresInAsTheCommandsFailure) {
    // The check is asked at the end of a frame and stops the run as soon as it returns a message.
    runner->stopWhen([this]() -> std::optional<std::string> {
        if (engine->frame() >= 4) return "stopped at " + std::to_string(engine->frame());
        return std::nullopt;
    });
    // At 60 frames a second the wait would take 6000000 frames. Two frames have run before it, so
    // it is stopped after its second one, at frame 4.
    std::istringstream in("frames 2\nwait 1e5\nframes 1\n");
    const std::optional<ScenarioFailure> failure = runner->run(parseScenario(in, "test.txt"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    // The stop is reported like any failed command, with the command's own text in front.
    EXPECT_EQ(failure->message, "wait 1e5: stopped at 4");
    EXPECT_EQ(engine->frame(), 4);
}

// The runner's entry points need no process: the store is given, the trace stays in memory.
TEST(ScenarioRun, SeedsTheStoreUntracedThenPlaysFromTheFirstSceneAtTheGivenRate) {
    auto store = std::make_unique<MemoryPreferenceStore>();
    // Taken before the pointer is moved. Moving a unique_ptr leaves the object where it is, so the
    // reference still reaches the store afterwards.
    PreferenceStore& kept = *store;
    const RunOptions options{.scene = "Loading", .prefs = {{"Quest", 3}, {"car1", 1}}, .fps = 30};
    const std::unique_ptr<Engine> engine = createRunEngine(options, std::move(store));
    EXPECT_EQ(kept.getInt("Quest"), 3);
    EXPECT_EQ(engine->frame(), 0);
    EXPECT_TRUE(engine->trace().lines().empty()) << "nothing is loaded before playScenario";

    std::istringstream in("frames 3\nexpect hidden loadobj\nexpect pref car1 1\nexpect shown nothing\n");
    std::ostringstream diagnostics;
    const std::optional<ScenarioFailure> failure =
        playScenario(*engine, options, parseScenario(in, "run.txt"), diagnostics);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 4);
    std::vector<std::string> written;
    for (const TraceLine& line : engine->trace().lines()) written.push_back(line.format());
    // At 30 frames a second, frame 1 ends at 0.033 s and frame 2 at 0.067 s, which proves that the
    // given rate is used. No line tells of the seeded preferences, so seeding left no trace.
    EXPECT_EQ(written,
              (std::vector<std::string>{"0 0.000 0.000 scene-request Loading", "0 0.000 0.000 scene-loaded Loading",
                                        "1 0.033 0.033 scene-request LevelScene additive",
                                        "2 0.067 0.067 scene-loaded LevelScene"}));
}

TEST(ScriptClassName, IsTheUnqualifiedClassName) {
    // The names are taken from bare objects, without an engine or a scene.
    const GameManager controller;
    const Counter counter;
    EXPECT_EQ(scriptClassName(controller), "GameManager");
    EXPECT_EQ(scriptClassName(counter), "Counter");  // declared in an anonymous namespace
}

}  // namespace
}  // namespace velquora
