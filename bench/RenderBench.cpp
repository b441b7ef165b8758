// The 3D view of one frame, off screen on Mesa's software renderer when no GPU is present:
// level 2 in play from the active camera, its render list taken, drawn and finished, at a landscape and a portrait
// size; and the render list alone. The game frame itself is stepped outside the timing (see WindowFrameBench for the
// whole frame).

#include "app/run/RunEngine.h"
#include "app/render/Gl.h"
#include "app/render/OffscreenContext.h"
#include "app/render/SceneRenderer.h"
#include "content/models/Models.h"
#include "levelplay/ProgressKeys.h"
#include "platform/RenderList.h"

#include <benchmark/benchmark.h>

namespace velquora {
namespace {

// Level 2 a few seconds in.
std::unique_ptr<Engine> levelTwo() {
    RunOptions options;
    options.scene = SceneNames::Level;
    options.prefs = {{"Quest", 1}};
    std::unique_ptr<Engine> engine = createRunEngine(options);
    engine->launch(options.scene);
    for (int i = 0; i < 400; ++i) engine->step();
    return engine;
}

void SceneViewLevelTwo(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const std::unique_ptr<Engine> engine = levelTwo();
    OffscreenContext context(width, height);
    SceneRenderer renderer(modelLibrary());
    // The render list is taken each time into the one kept, as a displayed frame does.
    RenderList list;
    for (auto _ : state) {
        extractRenderList(*engine, modelLibrary().wallLayers(), list);
        renderer.draw(list, width, height);
        glFinish();
    }
    // What one more frame asks of the GPU; the pixels filled are the fragments that passed the
    // depth test (each pixel once per surface drawn over it), besides the clear.
    unsigned query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    renderer.draw(list, width, height);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    const SceneRenderer::Stats& stats = renderer.stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["pixels"] = static_cast<double>(samples);
    state.counters["target_pixels"] = static_cast<double>(stats.width) * stats.height;
}
BENCHMARK(SceneViewLevelTwo)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond)->UseRealTime();

// The render list alone, taken into the one kept.
void RenderListLevelTwo(benchmark::State& state) {
    const std::unique_ptr<Engine> engine = levelTwo();
    RenderList list;
    for (auto _ : state) {
        extractRenderList(*engine, modelLibrary().wallLayers(), list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["hud_entries"] = static_cast<double>(list.hudEntries.size());
    long objects = 0;
    engine->forEachObject([&](SceneObject&) { ++objects; });
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(RenderListLevelTwo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velquora
