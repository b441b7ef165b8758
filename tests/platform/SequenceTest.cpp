/*
 * Checks when a timed sequence runs, in which order due sequences resume, and what happens to its
 * coroutine frame when it is stopped. The tests build a scene with launchScene, whose callback
 * hands out raw pointers to the scripts it adds, then start sequences and advance the engine with
 * step or run. Scripts record their progress in counters or in a vector owned by the test, and the
 * expectations compare those. Script pointers are valid while the object and its engine live, so
 * tests that destroy either one hold on to an ObjectRef or read counters beforehand.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchScene;

// Counts the steps of one timed sequence: a wait of `seconds`, then a mark.
struct Waiter : Script<Waiter> {
    // Not owned. Whoever lets the wait finish must set it first, because the last line of
    // waitThenMark dereferences it. The SequenceStop tests leave it null, as their wait must not
    // finish.
    const Engine* clock = nullptr;
    // Read while startSequence runs the first step, so it has to be set before begin().
    double seconds = 1;
    int steps = 0;
    // Stays -1 until the wait is over, a value that no frame number takes in these tests.
    long resumedFrame = -1;

    Sequence waitThenMark() {
        ++steps;
        co_await wait(seconds);
        ++steps;
        resumedFrame = clock->frame();
    }
    void begin() { startSequence(waitThenMark()); }
};

// The waiter lives in the engine's scene, so the pointer is valid no longer than the engine. Tests
// unpack the two by position, which makes the member order matter.
struct Scenario {
    Waiter* waiter = nullptr;
    std::unique_ptr<Engine> engine;
};

// The clock can be set only after launchScene returns, since the engine does not exist for the
// caller while the callback runs. Returning the scenario moves the unique_ptr but not the Engine,
// so the clock stays valid.
Scenario waiterScene() {
    Scenario scenario;
    scenario.engine = launchScene([&](Scene& scene) { scenario.waiter = &scene.create("owner").addScript<Waiter>(); });
    scenario.waiter->clock = scenario.engine.get();
    return scenario;
}

TEST(Sequence, FirstStepRunsInsideTheOperationThatStartsIt) {
    auto [waiter, engine] = waiterScene();
    waiter->begin();
    // No frame has been stepped: begin() itself ran the body up to its co_await.
    EXPECT_EQ(waiter->steps, 1);
}

struct WaitCase {
    double seconds;
    float timeScale;
    long frames;  // frames after the starting one until the wait is over, at 60 fps
};

class WaitDuration : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitDuration, ResumesAfterWholeFramesOfScaledTime) {
    const WaitCase c = GetParam();
    auto [waiter, engine] = waiterScene();
    engine->setTimeScale(c.timeScale);
    engine->step();
    // Frames are counted from here, so the expectations do not depend on how many passed before
    // the start.
    const long began = engine->frame();
    waiter->seconds = c.seconds;
    waiter->begin();
    // Stops one frame short of the end, so that the next step alone must finish the wait. With
    // frames at 1 this runs nothing and the check follows the start directly.
    engine->run(static_cast<int>(c.frames) - 1);
    EXPECT_EQ(waiter->steps, 1) << "resumed too early";
    engine->step();
    EXPECT_EQ(waiter->steps, 2);
    EXPECT_EQ(waiter->resumedFrame - began, c.frames);
}

// Besides exact, rounded-up, slowed and zero waits, the long ones give rounding error room to
// build up: after 60000 frames the wait must still end in exactly the right one.
INSTANTIATE_TEST_SUITE_P(Sequence, WaitDuration,
                         ::testing::Values(WaitCase{2.0, 1, 120}, WaitCase{0.2, 1, 12}, WaitCase{0.02, 1, 2},
                                           WaitCase{2.0, 0.5f, 240}, WaitCase{1.0, 0.5f, 120},
                                           WaitCase{0.0, 1, 1},
                                           WaitCase{64.0, 1, 3840}, WaitCase{100.0, 1, 6000},
                                           WaitCase{40.0, 0.5f, 4800}, WaitCase{1000.0, 1, 60000}));

TEST(Sequence, WaitIsFrozenAtTimeScaleZero) {
    auto [waiter, engine] = waiterScene();
    waiter->seconds = 0.5;
    waiter->begin();
    engine->setTimeScale(0);
    // Were these 600 frames counted, the half-second wait would be over long before. It still
    // needs its full 30 frames once time runs again.
    engine->run(600);
    EXPECT_EQ(waiter->steps, 1);
    engine->setTimeScale(1);
    engine->run(30);
    EXPECT_EQ(waiter->steps, 2);
}

TEST(Sequence, NextFrameResumesInTheFollowingFrame) {
    struct Stepper : Script<Stepper> {
        const Engine* clock = nullptr;
        std::vector<long> frames;
        Sequence run() {
            frames.push_back(clock->frame());
            co_await nextFrame();
            frames.push_back(clock->frame());
            co_await nextFrame();
            frames.push_back(clock->frame());
        }
        void begin() { startSequence(run()); }
    };
    Stepper* stepper = nullptr;
    auto engine = launchScene([&](Scene& scene) { stepper = &scene.create("owner").addScript<Stepper>(); });
    stepper->clock = engine.get();
    engine->setTimeScale(0);  // frames still pass when time is frozen
    engine->step();
    stepper->begin();
    // The sequence notes frame 1 as it starts, then 2 and 3. The third step, frame 4, finds it
    // finished and must add nothing.
    engine->run(3);
    EXPECT_EQ(stepper->frames, (std::vector<long>{1, 2, 3}));
}

// The first two leave the script alive, while the last two free it. That decides what the test may
// still touch after the stop.
enum class StopBy { Hide, HideParent, Destroy, UnloadScene };

class SequenceStop : public ::testing::TestWithParam<StopBy> {};

TEST_P(SequenceStop, StoppedSequenceNeverResumes) {
    Waiter* waiter = nullptr;
    SceneObject* parent = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        parent = &scene.create("parent");
        waiter = &parent->addChild("owner").addScript<Waiter>();
    });
    engine->catalog().add("Other", [](Scene& scene) { scene.create("other"); });
    waiter->begin();
    // Taken before the stop, because the waiter pointer may dangle afterwards whereas the
    // reference can be tested for a vanished object.
    ObjectRef owner = waiter->gameObject();
    switch (GetParam()) {
    case StopBy::Hide: owner.hide(); break;
    case StopBy::HideParent: parent->setActive(false); break;
    case StopBy::Destroy: owner.destroy(); break;
    case StopBy::UnloadScene: engine->loadScene("Other"); break;
    }
    int stepsAfterStop = waiter->steps;  // read before a destroy or unload frees the script
    engine->step();
    if (GetParam() == StopBy::Hide || GetParam() == StopBy::HideParent) {
        owner.show();
        // Twice the default wait of one second, so a sequence that had survived the stop would
        // have resumed by now.
        engine->run(120);
        EXPECT_EQ(waiter->steps, stepsAfterStop);
    } else {
        engine->run(120);
        EXPECT_FALSE(owner) << "the owner should be gone";
    }
    EXPECT_EQ(stepsAfterStop, 1);
}

INSTANTIATE_TEST_SUITE_P(Sequence, SequenceStop,
                         ::testing::Values(StopBy::Hide, StopBy::HideParent, StopBy::Destroy, StopBy::UnloadScene));

// Instances made and destroyed: a frame destroyed twice or never shows in the balance.
struct Counts {
    int made = 0;
    int destroyed = 0;
    // Goes negative if something is destroyed too often: 3 made and 4 destroyed give -1, so a
    // check for 0 catches both leaks and double destruction.
    int alive() const { return made - destroyed; }
};

class Counted {
public:
    explicit Counted(Counts& counts) : counts_(&counts) { ++counts_->made; }
    // Declaring this leaves the class without an implicit move constructor, so moving a Counted
    // into a frame comes through here and is counted too.
    Counted(const Counted& other) : counts_(other.counts_) { ++counts_->made; }
    Counted& operator=(const Counted&) = delete;
    ~Counted() { ++counts_->destroyed; }

private:
    // Not owned. The Counts must outlive every instance, which is why the tests declare it before
    // the engine whose frames hold them.
    Counts* counts_;
};

// Holds one Counted taken by value and one made in the frame across two waits.
struct Holder : Script<Holder> {
    Counts* counts = nullptr;
    int resumed = 0;
    // The parameter is there for its lifetime alone: a coroutine copies its value parameters into
    // the frame, where they live until the frame is destroyed.
    Sequence hold([[maybe_unused]] Counted parameter) {
        const Counted local(*counts);
        co_await wait(0.1);
        ++resumed;
        co_await wait(0.1);
        ++resumed;
    }
    // The temporary initialises the parameter directly, without a copy. With the frame's copy and
    // the local, each begin() makes 3 instances; the argument dies when the call ends, leaving 2
    // alive.
    void begin() { startSequence(hold(Counted(*counts))); }
};

enum class FrameEnd { Finishes, OwnerHidden, OwnerDestroyed, SceneUnloaded, EngineDestroyed };

class SequenceFrame : public ::testing::TestWithParam<FrameEnd> {};

// Under the sanitizers a stopped frame resumed after its owner died also fails loudly.
TEST_P(SequenceFrame, IsDestroyedExactlyOnceHoweverTheSequenceEnds) {
    const FrameEnd end = GetParam();
    Counts counts;
    Holder* holder = nullptr;
    auto engine = launchScene([&](Scene& scene) { holder = &scene.create("owner").addScript<Holder>(); });
    engine->catalog().add("Other", [](Scene& scene) { scene.create("other"); });
    holder->counts = &counts;
    holder->begin();
    EXPECT_EQ(counts.alive(), 2) << "the parameter's copy and the local live in the frame";
    const ObjectRef owner = holder->gameObject();
    switch (end) {
    case FrameEnd::Finishes: break;
    case FrameEnd::OwnerHidden: owner.hide(); break;
    case FrameEnd::OwnerDestroyed: owner.destroy(); break;
    case FrameEnd::SceneUnloaded: engine->loadScene("Other"); break;
    // Frees the scene with the engine, so from here on neither the holder nor the engine may be
    // used.
    case FrameEnd::EngineDestroyed: engine.reset(); break;
    }
    // Finishing takes two waits of 0.1 s, 6 frames each, so 30 frames are ample.
    if (engine) engine->run(30);
    EXPECT_EQ(counts.alive(), 0);
    EXPECT_EQ(counts.made, 3) << "the argument, its copy in the frame and the local";
    // The holder is read in these two cases only, since the other endings have freed it.
    if (end == FrameEnd::Finishes) {
        EXPECT_EQ(holder->resumed, 2);
    } else if (end == FrameEnd::OwnerHidden) {
        EXPECT_EQ(holder->resumed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequence, SequenceFrame,
                         ::testing::Values(FrameEnd::Finishes, FrameEnd::OwnerHidden, FrameEnd::OwnerDestroyed,
                                           FrameEnd::SceneUnloaded, FrameEnd::EngineDestroyed),
                         [](const auto& info) {
                             switch (info.param) {
                             case FrameEnd::Finishes: return "Finishes";
                             case FrameEnd::OwnerHidden: return "OwnerHidden";
                             case FrameEnd::OwnerDestroyed: return "OwnerDestroyed";
                             case FrameEnd::SceneUnloaded: return "SceneUnloaded";
                             case FrameEnd::EngineDestroyed: return "EngineDestroyed";
                             }
                             // Gives the lambda a result on the path past the switch, which none
                             // of the listed values takes.
                             return "";
                         });

// Which parameter lists a sequence may have; a list refused here does not compile.
static_assert(SequenceParametersAllowed<>);
// For a member coroutine the language puts the object first in the parameter list, then the
// declared parameters. Values are copied into the frame, but a reference stays a reference and may
// dangle once the caller has moved on during a wait.
static_assert(SequenceParametersAllowed<Holder&, int, double>, "a member sequence with value parameters");
static_assert(SequenceParametersAllowed<const Holder&, Counted>, "a const member sequence");
static_assert(!SequenceParametersAllowed<Holder&, const std::string&>, "a reference after the owner");
static_assert(!SequenceParametersAllowed<int&>, "a free function's reference");
static_assert(!SequenceParametersAllowed<Holder&&>, "an rvalue-qualified member");
static_assert(!SequenceParametersAllowed<int, Holder&>, "a script reference that is not the owner");
// A lambda coroutine reaches its captures through the closure object, which the frame does not
// copy, so the closure could be gone when the sequence resumes.
static_assert(!SequenceParametersAllowed<const Counts&>, "a lambda's closure, or a member of a non-script");

TEST(Sequence, SequenceThatHidesItsOwnObjectRunsOnToItsNextWait) {
    struct SelfHider : Script<SelfHider> {
        int steps = 0;
        Sequence run() {
            gameObject().hide();
            ++steps;  // still runs: the stop takes effect at the next wait
            co_await wait(0.1);
            ++steps;
        }
        void begin() { startSequence(run()); }
    };
    SelfHider* hider = nullptr;
    auto engine = launchScene([&](Scene& scene) { hider = &scene.create("owner").addScript<SelfHider>(); });
    hider->begin();
    EXPECT_EQ(hider->steps, 1);
    // Shown again before any frame passes, so the 60 frames prove that the sequence was stopped
    // for good and not merely held back while hidden.
    hider->gameObject().show();
    engine->run(60);
    EXPECT_EQ(hider->steps, 1);
}

TEST(Sequence, DisablingTheScriptDoesNotStopItsSequences) {
    auto [waiter, engine] = waiterScene();
    waiter->seconds = 0.1;
    waiter->begin();
    waiter->setEnabled(false);
    // The wait of 0.1 s ends in the sixth frame. Hiding the object would have stopped the
    // sequence; disabling the script must not.
    engine->run(10);
    EXPECT_EQ(waiter->steps, 2);
}

TEST(Sequence, StartingOnAHiddenObjectDoesNothing) {
    auto [waiter, engine] = waiterScene();
    waiter->gameObject().hide();
    waiter->begin();
    // Not even the first step ran, which otherwise happens inside begin().
    EXPECT_EQ(waiter->steps, 0);
}

TEST(Sequence, DueSequencesResumeInTheOrderTheyWereStarted) {
    struct Orderer : Script<Orderer> {
        std::vector<int>* order = nullptr;
        Sequence mark(int id, double seconds) {
            co_await wait(seconds);
            order->push_back(id);
        }
        void begin(int id, double seconds) { startSequence(mark(id, seconds)); }
    };
    std::vector<int> order;
    Orderer* first = nullptr;
    Orderer* second = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        first = &scene.create("a").addScript<Orderer>();
        second = &scene.create("b").addScript<Orderer>();
    });
    first->order = second->order = &order;
    // Starts alternate between the owners, beginning with the one created last. Resuming by
    // creation order would give 2, 1, 3, and all three are due in frame 6.
    second->begin(1, 0.1);
    first->begin(2, 0.1);
    second->begin(3, 0.1);
    engine->run(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Sequence, DueInTheSameFrameTheyResumeInStartOrderWhenEverTheyLastWaited) {
    struct Marker : Script<Marker> {
        std::vector<std::string>* order = nullptr;
        Sequence twoWaits(std::string id, double first, double second) {
            co_await wait(first);
            co_await wait(second);
            order->push_back(id);
        }
        Sequence afterNextFrame(std::string id) {
            co_await nextFrame();
            order->push_back(id);
        }
        void begin(std::string id, double first, double second) { startSequence(twoWaits(id, first, second)); }
        void beginNextFrame(std::string id) { startSequence(afterNextFrame(id)); }
    };
    std::vector<std::string> order;
    std::vector<Marker*> markers;
    auto engine = launchScene([&](Scene& scene) {
        // The sequences start on m3, m0, m2 and m1, so resuming by creation order would give b, d,
        // c, a.
        for (const char* name : {"m0", "m1", "m2", "m3"}) markers.push_back(&scene.create(name).addScript<Marker>());
    });
    for (Marker* marker : markers) marker->order = &order;
    // All four come due in frame 30: started before frame 1, in frame 10 and in frame 29.
    markers[3]->begin("a", 0.25, 0.25);
    // Here b waits 12 frames and then 18, while a waits 15 twice. As b enters its second wait
    // first, ordering by the latest wait would put b before a.
    markers[0]->begin("b", 0.2, 0.3);  // last waited in frame 12
    engine->run(10);
    markers[2]->begin("c", 0, 19.0 / 60);  // next frame, then 19 frames
    engine->run(19);
    markers[1]->beginNextFrame("d");
    EXPECT_TRUE(order.empty());
    engine->step();
    EXPECT_EQ(engine->frame(), 30);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Sequence, HundredsDueInTheSameFrameAfterDifferentFirstWaitsResumeInStartOrder) {
    struct Marker : Script<Marker> {
        std::vector<int>* order = nullptr;
        Sequence twoWaits(int id, double first, double second) {
            co_await wait(first);
            co_await wait(second);
            order->push_back(id);
        }
        // Splits 30 frames into two waits: 18 gives 18 / 60.0 s and then 12 / 60.0 s. Keep
        // firstFrames between 1 and 29, because a zero wait still takes a frame and would shift
        // the end to frame 31.
        void begin(int id, int firstFrames) {
            startSequence(twoWaits(id, firstFrames / 60.0, (30 - firstFrames) / 60.0));
        }
    };
    constexpr int Count = 300;
    std::vector<int> order;
    std::vector<Marker*> markers;
    auto engine = launchScene([&](Scene& scene) {
        for (const char* name : {"m0", "m1", "m2"}) markers.push_back(&scene.create(name).addScript<Marker>());
    });
    for (Marker* marker : markers) marker->order = &order;
    // Each resumes first in frame 1 to 20, in an order of its own, and then in frame 30.
    for (int id = 0; id < Count; ++id) markers[static_cast<std::size_t>(id % 3)]->begin(id, 1 + id * 37 % 20);
    // By now every sequence is in its second wait, and none may have finished before frame 30.
    engine->run(29);
    EXPECT_TRUE(order.empty());
    engine->step();
    std::vector<int> started(Count);
    for (int id = 0; id < Count; ++id) started[static_cast<std::size_t>(id)] = id;
    EXPECT_EQ(order, started);
}

TEST(Sequence, OneStoppedByAnEarlierInTheSameFrameStaysStoppedAndOneStartedThenWaitsForTheNextFrame) {
    struct Actor : Script<Actor> {
        std::vector<std::string>* order = nullptr;
        ObjectRef victim;
        Actor* starter = nullptr;
        Sequence hideVictim() {
            co_await wait(0.1);
            order->push_back("hider");
            victim.hide();
            // Takes the state the stopped victim left: the victim's turn must not resume it.
            starter->beginTwoSteps();
        }
        Sequence twoSteps() {
            // Even a wait of 0 ends no earlier than the next frame, so a sequence started in frame
            // 6 writes its first entry in frame 7.
            co_await wait(0);
            order->push_back("started");
            co_await nextFrame();
            order->push_back("started, next frame");
        }
        void beginTwoSteps() { startSequence(twoSteps()); }
        Sequence mark(std::string id, double seconds) {
            co_await wait(seconds);
            order->push_back(id);
        }
        void beginHiding() { startSequence(hideVictim()); }
        void beginMark(std::string id, double seconds) { startSequence(mark(id, seconds)); }
    };
    std::vector<std::string> order;
    Actor* hider = nullptr;
    Actor* victim = nullptr;
    Actor* starter = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        hider = &scene.create("hider").addScript<Actor>();
        victim = &scene.create("victim").addScript<Actor>();
        starter = &scene.create("starter").addScript<Actor>();
    });
    hider->order = victim->order = starter->order = &order;
    hider->victim = victim->gameObject();
    hider->starter = starter;
    // The hider must start before the victim. Both are due in frame 6, and start order lets the
    // hider run first and stop the victim just before its turn.
    hider->beginHiding();
    victim->beginMark("victim", 0.1);
    engine->run(6);
    EXPECT_EQ(order, (std::vector<std::string>{"hider"}));
    engine->step();
    EXPECT_EQ(order, (std::vector<std::string>{"hider", "started"}));
    engine->step();
    EXPECT_EQ(order, (std::vector<std::string>{"hider", "started", "started, next frame"}));
    victim->gameObject().show();
    engine->run(30);
    EXPECT_EQ(order.size(), 3u) << "the victim never resumes";
}

TEST(Sequence, HidingAnOwnerOfThousandsOfSequencesStopsEachOnceAndLeavesTheOthersRunning) {
    constexpr int Many = 5000;
    Counts counts;
    Holder* crowd = nullptr;
    Waiter* bystander = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        crowd = &scene.create("crowd").addScript<Holder>();
        bystander = &scene.create("bystander").addScript<Waiter>();
    });
    crowd->counts = &counts;
    bystander->clock = engine.get();
    bystander->seconds = 0.5;
    for (int i = 0; i < Many; ++i) crowd->begin();
    bystander->begin();
    engine->run(3);
    // Three frames are fewer than the six of the first wait, so all 5000 sequences are still
    // waiting, each holding its parameter copy and its local.
    EXPECT_EQ(counts.alive(), 2 * Many);

    crowd->gameObject().hide();
    // Checked before another step: hiding destroys the frames itself and does not leave them for
    // the next frame.
    EXPECT_EQ(counts.alive(), 0) << "every frame destroyed at once";
    crowd->gameObject().show();
    engine->run(60);
    EXPECT_EQ(crowd->resumed, 0);
    EXPECT_EQ(counts.destroyed, counts.made) << "and none twice";
    EXPECT_EQ(bystander->steps, 2) << "another owner's sequence runs on";

    crowd->begin();
    // Exactly the two waits of 6 frames each, so both resumptions must have happened.
    engine->run(12);
    EXPECT_EQ(crowd->resumed, 2) << "shown again, the owner starts sequences anew";
}

}  // namespace
}  // namespace velquora
