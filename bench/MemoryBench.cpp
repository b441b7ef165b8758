// Memory that must stay bounded however long the game runs: a level restarted thousands of times
// (the sequences' wake queue), and millions of frames of a scene that traces a line a frame (the
// trace, kept by no reader, as in the window). Reported as resident-memory counters (MB), not
// timed; a separate executable, so that the sanitizer build's run of every benchmark skips it.

#include "app/run/RunEngine.h"
#include "support/LevelPlay.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace velquora {
namespace {

// The process's resident memory now, in MB.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Level 2 restarted again and again, each time played for two seconds past its instruction
// card: rss_growth_MB is what the restarts after the first hundred added.
void levelRestarts(benchmark::State& state) {
    const long restarts = state.range(0);
    for (auto _ : state) {
        auto run = testing::playLevel(1);
        run.engine->trace().keepLines(false);  // as the window keeps none
        double warm = 0;
        for (long i = 0; i < restarts; ++i) {
            if (i == 100) warm = residentMegabytes();
            testing::confirmCard(run);
            run.engine->run(120);
            run.gm()->restart();
            if (!testing::runUntilLevelStarted(run)) {
                state.SkipWithError("the restarted level did not start");
                return;
            }
        }
        state.counters["rss_MB"] = residentMegabytes();
        state.counters["rss_growth_MB"] = residentMegabytes() - warm;
        state.counters["KB_per_restart"] = (residentMegabytes() - warm) * 1024 / static_cast<double>(restarts - 100);
    }
}
BENCHMARK(levelRestarts)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

// The terrain scene, which logs a line every frame, for N frames with its trace written out and
// kept by no reader: rss_growth_MB is what the frames after the first hundred thousand added.
void traceLineAFrame(benchmark::State& state) {
    const long frames = state.range(0);
    for (auto _ : state) {
        RunOptions options;
        options.scene = "Terrain";
        auto engine = createRunEngine(options);
        std::ostringstream discarded;
        engine->trace().setOutput(&discarded);
        engine->trace().keepLines(false);
        engine->launch(options.scene);
        double warm = 0;
        for (long frame = 0; frame < frames; ++frame) {
            if (frame == 100000) warm = residentMegabytes();
            engine->step();
            if (frame % 4096 == 0) discarded.str({});  // the output goes on; its copy here does not
        }
        state.counters["rss_MB"] = residentMegabytes();
        state.counters["rss_growth_MB"] = residentMegabytes() - warm;
    }
}
BENCHMARK(traceLineAFrame)->Arg(3000000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velquora
