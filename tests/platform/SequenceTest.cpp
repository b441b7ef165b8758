#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchScene;

// Counts the steps of one timed sequence: a wait of `seconds`, then a mark.
struct Waiter : Script<Waiter> {
    double seconds = 1;
    int steps = 0;
    long resumedFrame = -1;

    Sequence waitThenMark() {
        ++steps;
        co_await wait(seconds);
        ++steps;
        resumedFrame = engine()->frame();
    }
    void begin() { startSequence(waitThenMark()); }
};

struct Scenario {
    Waiter* waiter = nullptr;
    std::unique_ptr<Engine> engine;
};

Scenario waiterScene() {
    Scenario scenario;
    scenario.engine = launchScene([&](Scene& scene) { scenario.waiter = &scene.create("owner").addScript<Waiter>(); });
    return scenario;
}

TEST(Sequence, FirstStepRunsInsideTheOperationThatStartsIt) {
    auto [waiter, engine] = waiterScene();
    waiter->begin();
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
    const long began = engine->frame();
    waiter->seconds = c.seconds;
    waiter->begin();
    engine->run(static_cast<int>(c.frames) - 1);
    EXPECT_EQ(waiter->steps, 1) << "resumed too early";
    engine->step();
    EXPECT_EQ(waiter->steps, 2);
    EXPECT_EQ(waiter->resumedFrame - began, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Sequence, WaitDuration,
                         ::testing::Values(WaitCase{2.0, 1, 120}, WaitCase{0.2, 1, 12}, WaitCase{0.02, 1, 2},
                                           WaitCase{2.0, 0.5f, 240}, WaitCase{1.0, 0.5f, 120},
                                           WaitCase{0.0, 1, 1}));

TEST(Sequence, WaitIsFrozenAtTimeScaleZero) {
    auto [waiter, engine] = waiterScene();
    waiter->seconds = 0.5;
    waiter->begin();
    engine->setTimeScale(0);
    engine->run(600);
    EXPECT_EQ(waiter->steps, 1);
    engine->setTimeScale(1);
    engine->run(30);
    EXPECT_EQ(waiter->steps, 2);
}

TEST(Sequence, NextFrameResumesInTheFollowingFrame) {
    struct Stepper : Script<Stepper> {
        std::vector<long> frames;
        Sequence run() {
            frames.push_back(engine()->frame());
            co_await nextFrame();
            frames.push_back(engine()->frame());
            co_await nextFrame();
            frames.push_back(engine()->frame());
        }
        void begin() { startSequence(run()); }
    };
    Stepper* stepper = nullptr;
    auto engine = launchScene([&](Scene& scene) { stepper = &scene.create("owner").addScript<Stepper>(); });
    engine->setTimeScale(0);  // frames still pass when time is frozen
    engine->step();
    stepper->begin();
    engine->run(3);
    EXPECT_EQ(stepper->frames, (std::vector<long>{1, 2, 3}));
}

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

TEST(Sequence, DestroyedOwnerSequenceNeverTouchesFreedMemory) {
    // Under the sanitizers this fails loudly if a stopped frame is resumed after its owner died.
    Waiter* waiter = nullptr;
    auto engine = launchScene([&](Scene& scene) { waiter = &scene.create("owner").addScript<Waiter>(); });
    waiter->begin();
    waiter->gameObject().destroy();
    engine->run(200);
    SUCCEED();
}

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
    hider->gameObject().show();
    engine->run(60);
    EXPECT_EQ(hider->steps, 1);
}

TEST(Sequence, DisablingTheScriptDoesNotStopItsSequences) {
    auto [waiter, engine] = waiterScene();
    waiter->seconds = 0.1;
    waiter->begin();
    waiter->setEnabled(false);
    engine->run(10);
    EXPECT_EQ(waiter->steps, 2);
}

TEST(Sequence, StartingOnAHiddenObjectDoesNothing) {
    auto [waiter, engine] = waiterScene();
    waiter->gameObject().hide();
    waiter->begin();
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
    second->begin(1, 0.1);
    first->begin(2, 0.1);
    second->begin(3, 0.1);
    engine->run(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace velquora
