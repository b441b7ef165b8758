// Timed sequences and idle scripted objects: what a frame costs when most of the scene waits.

#include "ProcessorTime.h"
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace velquora {
namespace {

constexpr int Waits = 10;

// The shared sequence workload: wait j of sequence s lasts
// 0.1 + ((s * 7919 + j * 104729) mod 2000) / 1000 seconds, j and s counted from 1.
struct Waiter : Script<Waiter> {
    static inline long ended = 0;
    long index = 0;

    void start() override { startSequence(run(index)); }
    Sequence run(long s) {
        for (long j = 1; j <= Waits; ++j)
            co_await wait(0.1 + static_cast<double>((s * 7919 + j * 104729) % 2000) / 1000);
        ++ended;
    }
};

// One object per script, each under the scene root.
template <class Build>
std::unique_ptr<Engine> sceneOf(long count, Build build) {
    auto engine = std::make_unique<Engine>();
    engine->catalog().add("Bench", [count, build](Scene& scene) {
        SceneObject& root = scene.create("root");
        for (long i = 0; i < count; ++i) build(root.addChild("object" + std::to_string(i)), i);
    });
    engine->launch("Bench");
    return engine;
}

// N sequences started in the first frame, frames of 1/60 s until all have ended; the processor
// time of those frames per resume from the queue (N × 10 of them), as the scripting peer counts
// it. wall_ns_per_resume is the same by the wall clock.
void sequenceWorkload(benchmark::State& state) {
    const long count = state.range(0);
    double total = 0, wall = 0;
    for (auto _ : state) {
        auto engine = sceneOf(count, [](SceneObject& object, long i) { object.addScript<Waiter>().index = i + 1; });
        Waiter::ended = 0;
        const auto wallBegin = std::chrono::steady_clock::now();
        const double begin = processorSeconds();
        while (Waiter::ended < count) engine->step();
        const double elapsed = processorSeconds() - begin;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    const auto resumes = static_cast<double>(count * Waits * state.iterations());
    state.counters["ns_per_resume"] = total * 1e9 / resumes;
    state.counters["wall_ns_per_resume"] = wall * 1e9 / resumes;
}
BENCHMARK(sequenceWorkload)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
// The same workload run once, as the scripting peer runs it: the first run of a process that
// ran nothing before it (bench/compare runs it alone), so nothing it allocates is warm yet.
BENCHMARK(sequenceWorkload)
    ->Name("sequenceWorkloadCold")
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Scripts with one long wait and nothing else to do.
struct Idler : Script<Idler> {
    void start() override { startSequence(idle()); }
    Sequence idle() { co_await wait(1e6); }
};

void idleFrame(benchmark::State& state) {
    auto engine = sceneOf(state.range(0), [](SceneObject& object, long) { object.addScript<Idler>(); });
    engine->run(2);  // every script started, every sequence waiting
    for (auto _ : state) engine->step();
}
BENCHMARK(idleFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velquora
