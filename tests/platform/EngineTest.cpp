/*
 * Pins down the engine's timing rules: the order of hooks within a frame, when scripts wake and
 * start, when scene loads and destruction take effect, and how clicks, keys, joysticks, movers,
 * terrain maps and the trace behave. Most tests build a small scene in a launchScene callback,
 * change something between frames, step, and compare the outcome. Hook order is observed through
 * Recorder scripts that write to one shared EventLog, which is cleared once the setup hooks have
 * run. Times follow from a frame of 1/60 s, so 60 steps make one second.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velquora {
namespace {

using testing::EventLog;
using testing::launchScene;

// Reports every hook it receives to a shared log, tagged with its name.
struct Recorder : Script<Recorder> {
    EventLog* log = nullptr;
    std::string id;
    bool destroyInNextFrame = false;

    void note(const std::string& what) { log->add(id + ":" + what); }
    void wake() override { note("wake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void eachFrame() override {
        note("frame");
        // A destroy asked for here waits for the end of the frame, so the object's sequence and
        // inverse-kinematics hooks still run in between.
        if (destroyInNextFrame) gameObject().destroy();
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onTriggerEnter(const ObjectRef& other) override { note("enter " + other.name()); }
    void onInverseKinematics() override { note("ik"); }
    // Waits before it notes anything, so starting the sequence adds no entry by itself. It never
    // returns and ends only with its script.
    Sequence tick() {
        for (;;) {
            co_await nextFrame();
            note("sequence");
        }
    }
    void beginTicking() { startSequence(tick()); }
};

// The log is set only after addScript returns, and every hook writes through it, so call this
// while the scene is being built, before hooks run. The log must outlive the engine; the tests
// declare it first so that it is destroyed last.
Recorder& addRecorder(SceneObject& object, EventLog& log, std::string id) {
    Recorder& recorder = object.addScript<Recorder>();
    recorder.log = &log;
    recorder.id = std::move(id);
    return recorder;
}

TEST(Frame, RunsStartPhysicsEachFrameSequencesInverseKinematicsThenDestroys) {
    EventLog log;
    Recorder* actor = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        SceneObject& volume = scene.create("volume");
        // Box and sphere both stand at the origin and overlap from the start, so the first physics
        // step reports the enter.
        volume.add(TriggerVolume{Shape::box({2, 2, 2})});
        SceneObject& body = scene.create("body");
        body.add(Collider{Shape::sphere(0.5f)});
        body.add(Animator{});
        actor = &addRecorder(body, log, "body");
    });
    actor->beginTicking();
    engine->step();  // 1/60 s: no physics step is due yet
    // One frame is about 0.0167 s, short of the 0.02 s step, while two frames are about 0.0333 s
    // and make the first step due. Clearing here drops the wake, enable, start and first-frame
    // entries.
    log.entries.clear();
    engine->step();  // 2/60 s: the first 0.02 s step
    actor->destroyInNextFrame = true;
    engine->step();
    // Frame 3 reaches 0.05 s and so a second physics step at 0.04 s, but the body is already
    // inside the volume and no second enter appears.
    EXPECT_EQ(log.entries, (std::vector<std::string>{
                               "body:enter volume", "body:frame", "body:sequence", "body:ik",  // frame 2
                               "body:frame", "body:sequence", "body:ik", "body:disable", "body:destroy",  // frame 3
                           }));
}

TEST(Frame, WakeAndEnableAtSceneBuildStartAtTheFirstFrameInCreationOrder) {
    EventLog log;
    auto engine = launchScene([&](Scene& scene) {
        addRecorder(scene.create("a"), log, "a");
        SceneObject& hidden = scene.create("hidden");
        // Hidden before the recorder is added, so that script never gets wake or enable and is
        // absent from both lists.
        hidden.setActive(false);
        addRecorder(hidden, log, "hidden");
        addRecorder(scene.create("b"), log, "b");
    });
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a:wake", "a:enable", "b:wake", "b:enable"}));
    log.entries.clear();
    engine->step();
    // Every start runs before the first frame hook, so a script may rely in eachFrame on what the
    // others set up in start.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a:start", "b:start", "a:frame", "b:frame"}));
}

TEST(Frame, ObjectShownMidFrameWakesAtOnceAndStartsNextFrame) {
    EventLog log;
    SceneObject* hidden = nullptr;
    struct Shower : Script<Shower> {
        ObjectRef target;
        // Runs every frame, but from the second call on the target is already shown, so no further
        // wake or enable follows.
        void eachFrame() override { target.show(); }
    };
    auto engine = launchScene([&](Scene& scene) {
        hidden = &scene.create("hidden");
        hidden->setActive(false);
        addRecorder(*hidden, log, "late");
        scene.create("shower").addScript<Shower>().target = *hidden;
    });
    engine->step();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"late:wake", "late:enable"}));
    log.entries.clear();
    engine->step();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"late:start", "late:frame"}));
}

TEST(Lifecycle, EnableAndDisableFollowTheFlagAndTheHierarchy) {
    EventLog log;
    SceneObject* parent = nullptr;
    Recorder* recorder = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        parent = &scene.create("parent");
        recorder = &addRecorder(parent->addChild("child"), log, "r");
    });
    // Uses up wake, enable, start and the first frame, so the entries after the clear come only
    // from the switches below.
    engine->step();
    log.entries.clear();
    // Only a change in the combined state of flag and hierarchy calls a hook. This line turns it
    // off and gives the disable; hiding the parent changes nothing more, and showing the parent
    // again gives the single enable. Start is not repeated.
    recorder->setEnabled(false);
    parent->setActive(false);
    recorder->setEnabled(true);  // still hidden: nothing
    parent->setActive(true);
    engine->step();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"r:disable", "r:enable", "r:frame"}));
}

TEST(Lifecycle, WakeRunsOnceEvenForADisabledScriptAndStartWaitsForEnable) {
    EventLog log;
    Recorder* recorder = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        recorder = &addRecorder(scene.create("o"), log, "r");
        recorder->setEnabled(false);
    });
    engine->run(2);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"r:wake"}));
    recorder->setEnabled(true);
    engine->step();
    // The log is not cleared in between, so this also proves that enabling the script did not wake
    // it a second time.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"r:wake", "r:enable", "r:start", "r:frame"}));
}

TEST(SceneLoad, ReplacesEverySceneAtTheEndOfTheFrameAndTheLastRequestWins) {
    auto engine = launchScene([](Scene& scene) { scene.create("first"); });
    engine->catalog().add("A", [](Scene& scene) { scene.create("inA"); });
    engine->catalog().add("B", [](Scene& scene) { scene.create("inB"); });
    engine->loadScene("A");
    engine->loadScene("B");
    // Both requests are still waiting, so the old scene stays in place until the step ends.
    ASSERT_EQ(engine->scenes().size(), 1u);
    EXPECT_EQ(engine->scenes()[0]->name(), "Test");
    engine->step();
    ASSERT_EQ(engine->scenes().size(), 1u);
    EXPECT_EQ(engine->scenes()[0]->name(), "B");
    // Each request is traced when it is made, but only B is loaded, so A appears in the first list
    // and not in the second. "Test" comes from the launch itself.
    EXPECT_EQ(engine->trace().argsOf(TraceKind::SceneRequest), (std::vector<std::string>{"Test", "A", "B"}));
    EXPECT_EQ(engine->trace().argsOf(TraceKind::SceneLoaded), (std::vector<std::string>{"Test", "B"}));
}

TEST(SceneLoad, UnknownOrEmptyNameIsReportedAndChangesNothing) {
    auto engine = launchScene([](Scene& scene) { scene.create("first"); });
    engine->catalog().add("A", [](Scene& scene) { scene.create("inA"); });
    engine->loadScene("A");
    engine->loadScene("Nowhere");
    engine->loadScene("");
    engine->step();
    EXPECT_EQ(engine->scenes()[0]->name(), "A") << "an unknown name must not cancel a valid request";
    const auto errors = engine->trace().argsOf(TraceKind::Error);
    ASSERT_EQ(errors.size(), 2u);
    // The error quotes the requested name, so an empty one can still be seen as a pair of quotes.
    EXPECT_NE(errors[0].find("\"Nowhere\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"\""), std::string::npos);
}

// Whether the sequence holds the load's handle across the wait or awaits the returned handle.
class AdditiveLoad : public ::testing::TestWithParam<bool> {};

TEST_P(AdditiveLoad, CompletesAtTheEndOfTheFrameAfterTheRequest) {
    struct Loader : Script<Loader> {
        bool holdHandle = true;
        bool hidden = false;
        Sequence load() {
            if (holdHandle) {
                // The handle is a local variable here and a temporary in the other branch. Both
                // live in the coroutine's frame while it is suspended, and the load must finish
                // the same way for either.
                SceneLoad loading = loadSceneAdditiveAsync("Extra");
                co_await loading;
            } else {
                co_await loadSceneAdditiveAsync("Extra");
            }
            hidden = true;
        }
        void start() override { startSequence(load()); }
    };
    Loader* loader = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        loader = &scene.create("loader").addScript<Loader>();
        // Set while the scene is built, because start reads it in the first frame.
        loader->holdHandle = GetParam();
    });
    engine->catalog().add("Extra", [](Scene& scene) { scene.create("extra"); });
    engine->step();  // frame 1: the request
    EXPECT_EQ(engine->scenes().size(), 1u);
    engine->step();  // frame 2: added at its end
    ASSERT_EQ(engine->scenes().size(), 2u);
    EXPECT_EQ(engine->scenes()[1]->name(), "Extra");
    // The scene arrives at the end of frame 2, after that frame's sequences have run, so the
    // waiting sequence resumes only in frame 3.
    EXPECT_FALSE(loader->hidden);
    engine->step();
    EXPECT_TRUE(loader->hidden);
}

INSTANTIATE_TEST_SUITE_P(SceneLoad, AdditiveLoad, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HandleHeld" : "HandleAwaitedAsReturned"; });

TEST(TimeScale, ChangesAreTracedAndNegativeCountsAsZero) {
    auto engine = launchScene([](Scene& scene) { scene.create("x"); });
    // Setting the scale it already has leaves no trace line, which is why the list below begins
    // with 0.5.
    engine->setTimeScale(1);
    engine->setTimeScale(0.5f);
    engine->setTimeScale(-2);
    EXPECT_EQ(engine->timeScale(), 0);
    EXPECT_EQ(engine->trace().argsOf(TraceKind::TimeScale), (std::vector<std::string>{"0.5", "0"}));
    engine->step();
    EXPECT_EQ(engine->deltaTime(), 0);
    // Real time still advances by a full frame while the scaled delta is 0.
    EXPECT_NEAR(engine->realTime(), 1.0 / 60, 1e-9);
}

TEST(Click, RunsTheBoundOperationsOnlyOnAShownInteractableButton) {
    std::vector<std::string> seen;
    SceneObject* buttonObject = nullptr;
    // The engine does not exist yet while the scene is being built, so the click operation
    // captures this pointer by reference and it is filled in after the launch, before the first
    // click.
    Engine* enginePtr = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        buttonObject = &scene.create("startOk");
        Button button;
        button.onClick.push_back([&] { seen.push_back(enginePtr->currentClickedElement().name()); });
        buttonObject->add(button);
    });
    enginePtr = engine.get();
    const ObjectRef ref(*buttonObject);
    EXPECT_EQ(engine->click(ref), Engine::ClickResult::Clicked);
    ref.button().setInteractable(false);
    EXPECT_EQ(engine->click(ref), Engine::ClickResult::NotInteractable);
    ref.button().setInteractable(true);
    ref.hide();
    EXPECT_EQ(engine->click(ref), Engine::ClickResult::NotShown);
    EXPECT_EQ(engine->click(ObjectRef()), Engine::ClickResult::NoButton);
    // One entry for four clicks: the three refused ones did not run the operation.
    EXPECT_EQ(seen, (std::vector<std::string>{"startOk"}));
    // The clicked element is known only while its operations run.
    EXPECT_FALSE(engine->currentClickedElement());
}

enum class LeaveBy { SceneLoad, Destroy };

class LeaveBetweenFrames : public ::testing::TestWithParam<LeaveBy> {};

// A click between frames that leaves the scene, or destroys the object, takes effect before the
// next frame: the old scripts get no further each-frame, sequence or inverse-kinematics call.
TEST_P(LeaveBetweenFrames, TakesEffectBeforeTheNextFrameRunsAnyHookOfTheOldScene) {
    EventLog log;
    Recorder* old = nullptr;
    SceneObject* leave = nullptr;
    Engine* enginePtr = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        SceneObject& body = scene.create("body");
        body.add(Animator{});
        old = &addRecorder(body, log, "old");
        leave = &scene.create("leave");
        Button button;
        button.onClick.push_back([&] {
            if (GetParam() == LeaveBy::SceneLoad)
                enginePtr->loadScene("Next");
            else
                old->gameObject().destroy();
        });
        leave->add(button);
    });
    enginePtr = engine.get();
    engine->catalog().add("Next", [&](Scene& scene) { addRecorder(scene.create("next"), log, "new"); });
    engine->step();
    // Started after the first step, so without the click the next step would log a frame, a
    // sequence and an inverse-kinematics entry for the old script.
    old->beginTicking();
    log.entries.clear();

    ASSERT_EQ(engine->click(*leave), Engine::ClickResult::Clicked);
    // Taken before the step, which moves the frame number on, so that the load can be matched to
    // the click's frame.
    const long clickFrame = engine->frame();
    engine->step();

    if (GetParam() == LeaveBy::SceneLoad) {
        // The new scene stands as if loaded at the end of the click's frame: it starts at once.
        EXPECT_EQ(log.entries, (std::vector<std::string>{"old:disable", "old:destroy", "new:wake", "new:enable",
                                                         "new:start", "new:frame"}));
        // The load must be the last line of the trace and carry the click's frame number, although
        // it is carried out at the start of the following step.
        const TraceLine& loaded = engine->trace().lines().back();
        EXPECT_EQ(loaded.joinedArgs(), "Next");
        EXPECT_EQ(loaded.frame, clickFrame);
    } else {
        EXPECT_EQ(log.entries, (std::vector<std::string>{"old:disable", "old:destroy"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Click, LeaveBetweenFrames, ::testing::Values(LeaveBy::SceneLoad, LeaveBy::Destroy),
                         [](const auto& info) { return info.param == LeaveBy::SceneLoad ? "SceneLoad" : "Destroy"; });

TEST(Input, KeysLatchAtTheStartOfAFrame) {
    auto engine = launchScene([](Scene& scene) { scene.create("x"); });
    engine->setKeyHeld(Key::C, true);
    // The key is only noted until the next step, so code running between frames still sees the old
    // state.
    EXPECT_FALSE(engine->input().held(Key::C));
    engine->step();
    EXPECT_TRUE(engine->input().wentDown(Key::C));
    engine->step();
    EXPECT_TRUE(engine->input().held(Key::C));
    // Going down is reported for one frame only, while held stays true until the release is
    // latched.
    EXPECT_FALSE(engine->input().wentDown(Key::C));
    engine->setKeyHeld(Key::C, false);
    engine->step();
    EXPECT_TRUE(engine->input().wentUp(Key::C));
    EXPECT_EQ(keyFromName("back"), Key::Back);
    EXPECT_EQ(keyFromName("z"), Key::Z);
    // Names are matched by case: "z" is a key and "Z" is none.
    EXPECT_EQ(keyFromName("Z"), std::nullopt);
}

TEST(Joystick, MovesItsTargetAndPublishesMoveEachFrameAndMoveEndOnRelease) {
    struct Listener : Script<Listener> {
        std::vector<std::string> events;
        void onEnable() override {
            subscribe(&EngineEvents::joystickMove, [this](const std::string& name, Vec2 axes) {
                events.push_back("move " + name + " " + std::to_string(axes.y));
            });
            subscribe(&EngineEvents::joystickMoveEnd,
                      [this](const std::string& name) { events.push_back("end " + name); });
        }
        void onDisable() override {
            unsubscribe(&EngineEvents::joystickMove);
            unsubscribe(&EngineEvents::joystickMoveEnd);
        }
    };
    SceneObject* avatar = nullptr;
    SceneObject* stick = nullptr;
    Listener* listener = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        avatar = &scene.create("avatar");
        stick = &scene.create("JoyStick");
        stick->add(VirtualJoystick{.name = "Move_Turn_Joystick", .target = *avatar, .forwardSpeed = 6});
        listener = &scene.create("listener").addScript<Listener>();
    });
    // Holding by name returns whether such a joystick exists, so a wrong name gives false and does
    // nothing.
    ASSERT_TRUE(engine->holdJoystick("Move_Turn_Joystick", {0, 1}));
    EXPECT_FALSE(engine->holdJoystick("Other", {0, 1}));
    engine->run(60);
    // Full forward at speed 6 for 60 frames, which is one second, gives z = 6, with one move event
    // for each frame.
    EXPECT_NEAR(avatar->position().z, 6, 1e-3);
    EXPECT_EQ(listener->events.size(), 60u);
    ObjectRef(*stick).joystick().setInputEnabled(false);
    engine->run(10);
    EXPECT_NEAR(avatar->position().z, 6, 1e-3) << "a joystick without input does not move";
    engine->releaseJoystick("Move_Turn_Joystick");
    engine->step();
    EXPECT_EQ(listener->events.back(), "end Move_Turn_Joystick");
    // The 60 moves plus one end: the 10 frames without input published nothing, yet the release
    // still reported its end.
    EXPECT_EQ(listener->events.size(), 61u);
}

TEST(Joystick, AHiddenOrCopiedJoystickCanBeHeldAndARemovedOneCannot) {
    SceneObject* stick = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        stick = &scene.create("JoyStick");
        stick->add(VirtualJoystick{.name = "hidden"});
        stick->setActive(false);
    });
    EXPECT_TRUE(engine->holdJoystick("hidden", {0, 1}));
    EXPECT_TRUE(stick->component<VirtualJoystick>()->held);
    EXPECT_TRUE(engine->releaseJoystick("hidden"));
    SceneObject* copy = engine->copy(*stick, {}, {}).get();
    ASSERT_NE(copy, nullptr);
    // The copy starts with the name "hidden" as well, so it is renamed to let each joystick be
    // addressed on its own.
    copy->component<VirtualJoystick>()->name = "copied";
    EXPECT_TRUE(engine->holdJoystick("copied", {1, 0}));
    EXPECT_TRUE(copy->component<VirtualJoystick>()->held);
    engine->destroy(*stick);
    engine->destroy(*copy);
    // Destroyed objects go at the end of a frame, so the names are looked up again only after this
    // step.
    engine->step();
    EXPECT_FALSE(engine->holdJoystick("hidden", {0, 1}));
    EXPECT_FALSE(engine->releaseJoystick("copied"));
}

TEST(Movers, PathMoverWalksItsWaypointsAndStopsAtTheLast) {
    SceneObject* walker = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        walker = &scene.create("passenger");
        walker->add(PathMover{.waypoints = {{0, 0, 1}, {1, 0, 1}}, .speed = 1, .enabled = false});
    });
    engine->run(30);
    EXPECT_EQ(walker->position(), Vec3{}) << "disabled movers stay";
    ObjectRef(*walker).pathMover().setEnabled(true);
    // At speed 1 the first leg of length 1 takes one second, and the remaining half second covers
    // 0.5 of the second leg along x.
    engine->run(90);  // 1.5 s
    EXPECT_NEAR(walker->position().x, 0.5f, 0.02f);
    EXPECT_NEAR(walker->position().z, 1.0f, 1e-4f);
    // Two more seconds for the 0.5 that is left, so the walker must stop at the last waypoint and
    // not run past it or turn back.
    engine->run(120);
    EXPECT_NEAR(walker->position().x, 1.0f, 1e-4f);
    ObjectRef(*walker).pathMover().destroy();
    // Checked without a step: removing the component takes effect at once.
    EXPECT_FALSE(ObjectRef(*walker).pathMover());
}

TEST(Movers, NavigationAgentWalksStraightToItsDestinationWhileEnabled) {
    SceneObject* rig = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        rig = &scene.create("rig");
        rig->add(NavAgent{.speed = 2, .enabled = true, .destination = {}});
    });
    const NavAgentRef agent = ObjectRef(*rig).navAgent();
    engine->run(30);
    EXPECT_EQ(rig->position(), Vec3{}) << "no destination, no walk";
    agent.setDestination({0, 0, 3});
    engine->run(60);
    EXPECT_NEAR(rig->position().z, 2, 1e-3);
    agent.setEnabled(false);
    engine->run(60);
    EXPECT_NEAR(rig->position().z, 2, 1e-3);
    agent.setEnabled(true);
    // Another second at speed 2 would carry the rig from 2 to 4, but the destination at 3 ends the
    // walk.
    engine->run(60);
    EXPECT_NEAR(rig->position().z, 3, 1e-4) << "it stops at the destination";
}

TEST(Terrain, SplatMapIsReadAndWrittenWholeAndAMapOfAnotherSizeIsIgnored) {
    SceneObject* ground = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        ground = &scene.create("terrain");
        ground->add(Terrain{.splatMap = SplatMap::filled(2, 2, 4)});
    });
    const TerrainRef terrain = ObjectRef(*ground).terrain();
    SplatMap map = terrain.splatMap();
    ASSERT_EQ(map.weights.size(), 16u);
    // Changes only the local copy; the terrain takes the new weight when the whole map is set on
    // the next line.
    map.at(1, 0, 2) = 0.5f;
    terrain.setSplatMap(map);
    EXPECT_EQ(terrain.splatMap().at(1, 0, 2), 0.5f);
    // A 3 by 3 map filled with 1 would show in both the width and the first weight if any of it
    // were taken over.
    terrain.setSplatMap(SplatMap::filled(3, 3, 4, 1));
    EXPECT_EQ(terrain.splatMap().width, 2);
    EXPECT_EQ(terrain.splatMap().at(0, 0, 0), 0);
    // A reference to no terrain reads as an empty map, so callers can check the size instead of
    // the reference.
    EXPECT_EQ(TerrainRef().splatMap().weights.size(), 0u);
}

TEST(Trace, LinesCarryTheFrameAndBothClocks) {
    // Declared before the engine, which keeps a pointer to it through the config, so the stream is
    // destroyed after the engine.
    std::ostringstream out;
    EngineConfig config;
    config.traceOut = &out;
    auto engine = launchScene([](Scene& scene) { scene.create("x"); }, std::move(config));
    engine->setTimeScale(0.5f);
    engine->run(60);
    engine->log("Level locked");
    engine->prefs().setInt("Quest", 3);
    engine->ads().showNativeBanner();
    // Each line starts with the frame, the real time and the scaled time. Sixty frames at scale
    // 0.5 give 1.000 and 0.500, while the lines written before the first step stand at zero.
    EXPECT_EQ(out.str(),
              "0 0.000 0.000 scene-request Test\n"
              "0 0.000 0.000 scene-loaded Test\n"
              "0 0.000 0.000 timescale 0.5\n"
              "60 1.000 0.500 log \"Level locked\"\n"
              "60 1.000 0.500 pref-set Quest 3\n"
              "60 1.000 0.500 ads native-show\n");
}

}  // namespace
}  // namespace velquora
