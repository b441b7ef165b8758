/*
 * Runs single cabin tasks in a bare scene that holds just an avatar and the task's own volume.
 * Each parameter pairs a script type with an optional operation; the one test body adds the
 * script, lets the avatar touch the volume, presses the operation and waits. Surviving the run is
 * the main check, and whether the volume still exists at the end is the second.
 */
#include "cabin/BeltAnnouncement.h"
#include "cabin/CallReady.h"
#include "cabin/GoWashroom.h"
#include "cabin/PassParachute.h"
#include "cabin/PickParaChute.h"
#include "cabin/StopPassenger.h"
#include "levelplay/Tags.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace velquora {
namespace {

using testing::launchScene;

// A task volume authored without its level controller or the objects it reaches: entered by
// the avatar and its operation pressed, it acts on nothing and runs its sequences to their
// end, where those remove the task.
struct BareTask {
    const char* name;
    // Whether the volume is expected to be destroyed by the end of the run.
    bool removesItself;
    std::function<void(SceneObject&)> add;
    std::function<void(SceneObject&)> press;
};
void PrintTo(const BareTask& task, std::ostream* out) { *out << task.name; }

class BareTasks : public ::testing::TestWithParam<BareTask> {};

TEST_P(BareTasks, RunWithoutCrashing) {
    const BareTask task = GetParam();
    SceneObject* volume = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        SceneObject& avatar = scene.create("avatar0");
        avatar.setTag(Tags::Player);
        avatar.add(Collider{.shape = Shape::sphere(0.4f), .enabled = true});
        volume = &scene.create(task.name);
        volume->add(TriggerVolume{.shape = Shape::box({2, 2, 2}), .enabled = true});
        task.add(*volume);
    });
    // Taken while the volume still exists: the reference turns false once the object is destroyed,
    // whereas the raw pointer would dangle and could not be tested.
    const ObjectRef object(*volume);
    engine->run(3);
    task.press(*volume);
    engine->run(15 * 60);
    EXPECT_EQ(!object, task.removesItself);
}

// T is deduced from the member pointer. A plain nullptr gives nothing to deduce from, so tasks
// without an operation name their script type explicitly.
template <class T>
BareTask bare(const char* name, bool removesItself, void (T::*operation)()) {
    return {name, removesItself, [](SceneObject& object) { object.addScript<T>(); },
            [operation](SceneObject& object) {
                // With a null operation the press does nothing, and the task has only the avatar's
                // entry to react to.
                if (operation) (object.findScript<T>()->*operation)();
            }};
}

INSTANTIATE_TEST_SUITE_P(CabinTasks, BareTasks,
                         ::testing::Values(bare("GoWashroom", true, &GoWashroom::GoToWashroom),
                                           bare("PickParaChute", false,
                                                &PickParaChute::Pick),  // no controller to run the pick-up
                                           bare("CallReady", false, &CallReady::planeCall),
                                           bare("BeltAnnouncement", true, &BeltAnnouncement::Announce),
                                           bare<PassParachute>("PassParachute", true, nullptr),
                                           bare<StopPassenger>("StopPassenger", false, nullptr)),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquora
