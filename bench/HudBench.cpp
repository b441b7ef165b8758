// The HUD's part of a frame: laying level 2 out while the avatar walks, and drawing that layout
// off screen at 1280×720 and 720×1280 (EGL on Mesa's software renderer when no GPU is present),
// the drawing finished.

#include "app/run/RunEngine.h"
#include "app/render/Gl.h"
#include "cabin/JoystickEvent.h"
#include "app/render/HudLayout.h"
#include "app/render/HudRenderer.h"
#include "app/render/OffscreenContext.h"
#include "levelplay/ProgressKeys.h"
#include "levelplay/GameManager.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace velquora {
namespace {

// Level 2 in play, its card closed, the avatar walking.
std::unique_ptr<Engine> levelTwoInPlay() {
    RunOptions options;
    options.scene = SceneNames::Level;
    options.prefs = {{"Quest", 1}};
    std::unique_ptr<Engine> engine = createRunEngine(options);
    engine->launch(options.scene);
    engine->run(320);
    engine->click(engine->findFirstScript<GameManager>()->okButton);
    engine->run(360);
    engine->holdJoystick(SteeringJoystick, {0, 1});
    return engine;
}

const HudFont& benchFont() {
    static std::ostringstream warnings;
    static const HudFont font = loadShippedHudFont(warnings);
    return font;
}

void HudLayoutLevelTwo(benchmark::State& state) {
    const std::unique_ptr<Engine> engine = levelTwoInPlay();
    HudLayout hud(benchFont());
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        engine->step();
        benchmark::DoNotOptimize(hud.layout(*engine, width, height));
    }
}
BENCHMARK(HudLayoutLevelTwo)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMicrosecond);

void HudDrawLevelTwo(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    OffscreenContext context(width, height);
    const std::unique_ptr<Engine> engine = levelTwoInPlay();
    HudLayout hud(benchFont());
    HudRenderer renderer(benchFont());
    engine->step();
    const HudFrame frame = hud.layout(*engine, width, height);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.draw(frame);
        glFinish();
    }
    state.counters["vertices"] = renderer.vertexCount();
}
BENCHMARK(HudDrawLevelTwo)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velquora
