// A frame of the window at 1280×720 off screen (SDL's offscreen driver; Mesa's software
// renderer when no GPU is present): one game frame, the 3D view and the HUD drawn, and the
// drawing finished. Level 2 in play, the avatar walking.

#include "app/run/RunEngine.h"
#include "app/player/ServiceOverlay.h"
#include "app/window/GameWindow.h"
#include "app/render/Gl.h"
#include "content/LevelScene.h"
#include "levelplay/GameManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace velquora {
namespace {

void WindowFrameLevelTwo(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RunOptions options;
    options.scene = SceneNames::Level;
    options.prefs = {{"Quest", 1}};
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    options.screenWidth = width;
    ServiceOverlay overlay;
    std::unique_ptr<Engine> engine = createRunEngine(options, nullptr, {.ads = &overlay, .phone = &overlay});
    engine->launch(options.scene);
    GameWindow window(*engine, overlay, {.width = width, .height = height, .offscreen = true});
    const auto frame = [&] {
        window.player().singleFrame();
        glFinish();
    };
    // Into play: the card typed, OK pressed, the joystick back; then walking.
    for (int i = 0; i < 320; ++i) frame();
    engine->click(engine->findFirstScript<GameManager>()->okButton);
    for (int i = 0; i < 3; ++i) frame();
    if (const std::optional<ScreenBox> close = window.view().hud().boxOf(OverlayControl::CloseInterstitial)) {
        window.setPointer(close->center(), true);
        frame();
        window.setPointer(close->center(), false);
        frame();
        window.setPointer({-1, -1}, false);
    }
    for (int i = 0; i < 360; ++i) frame();
    window.setKeyboardKey(SDLK_w, true);
    for (auto _ : state) frame();
}
BENCHMARK(WindowFrameLevelTwo)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velquora
