// The game in the browser: web/index.html loads this program, which makes the shell and starts
// its animation loop. The page's address may name the first scene (`?scene=Loading`, as the
// window's --scene does) and ask for the autoplay bot (`?autoplay`): it plays the whole game on
// the page's store first, reports on the console, then the page plays on. `?renderScale=0.5`
// holds the 3D view at that share of the canvas's side (for measuring; by default it follows
// the screen's density and the frames' pace).
#include "app/web/WebShell.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<velquora::WebShell> shell;    // once started
std::unique_ptr<velquora::WebShell> starting;  // meanwhile

bool autoplayAsked() {
    return emscripten_run_script_int("new URLSearchParams(location.search).has('autoplay') ? 1 : 0") != 0;
}

double renderScaleAsked() {
    return emscripten_run_script_int("Math.round(1000 * (Number(new URLSearchParams(location.search).get('renderScale')) || 0))") /
           1000.0;
}

std::string sceneAsked() {
    return emscripten_run_script_string("new URLSearchParams(location.search).get('scene') || ''");
}

}  // namespace

// WebShell.js
extern "C" void velquora_page_message(const char* text);

namespace {

enum class StartUpStep : std::intptr_t { Graphics, Run, Loop };

// One step of the shell's start-up, then the next in a task of its own: the page paints and
// answers between them rather than waiting for the whole start-up at once.
void startUp(void* step) {
    try {
        switch (static_cast<StartUpStep>(reinterpret_cast<std::intptr_t>(step))) {
            case StartUpStep::Graphics:
                starting->setUpGraphics();
                break;
            case StartUpStep::Run:
                starting->openRun();
                break;
            case StartUpStep::Loop:
                shell = std::move(starting);
                if (const double scale = renderScaleAsked(); scale > 0) shell->fixRenderScale(static_cast<float>(scale));
                if (autoplayAsked()) shell->autoplay();
                shell->start();
                return;
        }
    } catch (const velquora::WebShellError& error) {
        starting.reset();
        velquora_page_message(error.what());
        return;
    }
    emscripten_async_call(startUp, reinterpret_cast<void*>(reinterpret_cast<std::intptr_t>(step) + 1), 0);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void velquora_web_back() {
    if (shell) shell->back();
}

// The page's accessible layer presses the button whose middle is at CSS pixels (x, y).
EMSCRIPTEN_KEEPALIVE void velquora_web_press(double x, double y) {
    if (shell) shell->press(x, y);
}

EMSCRIPTEN_KEEPALIVE void velquora_web_restart() {
    if (shell) shell->restart();
}

// What the shell shows now, as JSON (WebShell::inspect); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* velquora_web_inspect(const char* names) {
    static std::string json;
    json = shell ? shell->inspect(names) : "null";
    return json.c_str();
}

}  // extern "C"

int main() {
    try {
        starting = std::make_unique<velquora::WebShell>(sceneAsked());
    } catch (const velquora::WebShellError& error) {
        velquora_page_message(error.what());
        return 0;
    }
    emscripten_async_call(startUp, reinterpret_cast<void*>(static_cast<std::intptr_t>(StartUpStep::Graphics)), 0);
    return 0;
}
