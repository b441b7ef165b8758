// The game's own costs: a frame of each level in play, the whole game played by the autoplay
// bot, building the level scene, and the terrain changer's key P on a large splat map beside one
// memcpy of that map.

#include "ProcessorTime.h"
#include "app/run/RunEngine.h"
#include "app/bots/Autoplay.h"
#include "content/LevelScene.h"
#include "levelplay/LevelTable.h"
#include "movement/TerrainTextureChanger.h"
#include "support/LevelPlay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

namespace velquora {
namespace {

// A level after its instruction card, one second into play; then its frames.
void levelFrame(benchmark::State& state) {
    auto run = testing::playLevel(static_cast<int>(state.range(0)));
    testing::confirmCard(run);
    run.engine->run(60);
    for (auto _ : state) run.engine->step();
}
BENCHMARK(levelFrame)->DenseRange(0, 9)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The whole game as `velquora-sim --autoplay` plays it, from a fresh store: the front end, then
// the ten levels won in order. game_x_real is the time the run would take a player (its frames
// at 60 per second) per second of processor time it takes here; wall_game_x_real the same by
// the wall clock.
void wholeGameAutoplay(benchmark::State& state) {
    double played = 0, taken = 0, wall = 0;
    for (auto _ : state) {
        const RunOptions options;
        auto engine = createRunEngine(options);
        std::ostringstream progress;
        const auto wallBegin = std::chrono::steady_clock::now();
        const double begin = processorSeconds();
        engine->launch(options.scene);
        const AutoplayResult result = Autoplay(*engine, {}, progress).play();
        const double seconds = processorSeconds() - begin;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
        state.SetIterationTime(seconds);
        if (result.failure || result.won.size() != static_cast<std::size_t>(LevelCount)) {
            state.SkipWithError("the autoplay did not win every level");
            return;
        }
        played += engine->realTime();
        taken += seconds;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_x_real"] = played / taken;
    state.counters["wall_game_x_real"] = played / wall;
}
BENCHMARK(wholeGameAutoplay)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Program start to the end of the level scene's first frame.
void levelSceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto run = testing::launchLevel(3);
        run.engine->step();
        state.PauseTiming();
        run.engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(levelSceneBuild)->Unit(benchmark::kMillisecond);

constexpr int LargeSide = 4096;

// Key P held for one frame on a LargeSide² map of four layers; best_ms is the fastest frame, as
// the memcpy peer reports its fastest copy.
void terrainKeyP(benchmark::State& state) {
    Engine engine;
    engine.catalog().add("LargeTerrain", [](Scene& scene) {
        SceneObject& object = scene.create("TerrainTextureChanger");
        auto& changer = object.addScript<TerrainTextureChanger>();
        SceneObject& terrain = scene.create("terrain");
        terrain.add(Terrain{SplatMap::filled(LargeSide, LargeSide, 4, 0.25f)});
        changer.terrain = TerrainRef(ObjectRef(terrain));
    });
    engine.launch("LargeTerrain");
    engine.step();
    engine.setKeyHeld(Key::P, true);
    double best = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        engine.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    state.counters["best_ms"] = best * 1e3;
}
BENCHMARK(terrainKeyP)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// One memcpy of a map of that size, for comparison.
void memcpyLargeMap(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(LargeSide) * LargeSide * 4;
    std::vector<float> from(count, 0.25f), to(count, 0.5f);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), count * sizeof(float));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(count * sizeof(float)));
}
BENCHMARK(memcpyLargeMap)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace velquora
