// How the frame loop and subtree copies scale with the size of a scene.

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

namespace velquora {
namespace {

struct Spinner : Script<Spinner> {
    void eachFrame() override { gameObject().rotate({0, 30 * deltaTime(), 0}); }
    // Never returns, so a started object keeps one wait pending for as long as it lives.
    Sequence pulse() {
        for (;;) {
            co_await wait(0.1);
            gameObject().translate({0, 0, 0.01f});
        }
    }
    void start() override { startSequence(pulse()); }
};

// `count` objects with a script and a sequence each; a tenth carry trigger volumes and one
// collider walks among them.
std::unique_ptr<Engine> busyScene(int count) {
    auto engine = std::make_unique<Engine>();
    // Takes `count` by value because the builder is held by the engine's catalog, and that engine
    // outlives this call.
    engine->catalog().add("Bench", [count](Scene& scene) {
        SceneObject& root = scene.create("root");
        for (int i = 0; i < count; ++i) {
            SceneObject& object = root.addChild("object" + std::to_string(i));
            // Rows of 32 along x: object 70 stands at x 6, z 2.
            object.setPosition({static_cast<float>(i % 32), 0, static_cast<float>(i / 32)});
            object.addScript<Spinner>();
            if (i % 10 == 0) object.add(TriggerVolume{Shape::box({1, 1, 1})});
        }
        SceneObject& avatar = scene.create("avatar");
        avatar.add(Collider{Shape::sphere(0.5f)});
        // A diagonal over 32 rows. 1000 objects fill them (999 / 32 = 31), 100 objects reach only
        // z 3, and 5000 extend past its end to z 156.
        avatar.add(PathMover{.waypoints = {{0, 0, 0}, {31, 0, 31}}, .speed = 2});
    });
    engine->launch("Bench");
    return engine;
}

void frameStep(benchmark::State& state) {
    auto engine = busyScene(static_cast<int>(state.range(0)));
    for (auto _ : state) engine->step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(frameStep)->Arg(100)->Arg(1000)->Arg(5000);

void copySubtree(benchmark::State& state) {
    auto engine = busyScene(static_cast<int>(state.range(0)));
    // Relies on "root" being created before "avatar": the front root must be the one with the
    // `count` children.
    const ObjectRef root = engine->scenes().front()->roots().front();
    for (auto _ : state) {
        const ObjectRef copy = engine->copy(root, {}, Quat::identity());
        copy.destroy();
        // Timed with the copy, so an iteration also pays for a frame of the original scene.
        engine->step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(copySubtree)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace velquora
