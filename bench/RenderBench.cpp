// The 3D view of one frame, off screen on Mesa's software renderer when no GPU is present:
// level 2 in play from the active camera, its render list taken, drawn and finished, at a landscape and a portrait size.
// The game frame itself is stepped outside the timing (see WindowFrameBench for the whole frame).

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

void SceneViewLevelTwo(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    RunOptions options;
    options.scene = SceneNames::Level;
    options.prefs = {{"Quest", 1}};
    std::unique_ptr<Engine> engine = createRunEngine(options);
    engine->launch(options.scene);
    for (int i = 0; i < 400; ++i) engine->step();
    OffscreenContext context(width, height);
    SceneRenderer renderer(modelLibrary());
    // The render list is taken each time, as a displayed frame does.
    for (auto _ : state) {
        renderer.draw(extractRenderList(*engine, modelLibrary().wallLayers()), width, height);
        glFinish();
    }
}
BENCHMARK(SceneViewLevelTwo)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velquora
