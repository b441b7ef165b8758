#include "content/Catalog.h"
#include "platform/BrowserPreferenceStore.h"
#include "platform/Engine.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <memory>

using namespace velquora;

namespace {
std::unique_ptr<Engine> engine;

EM_BOOL frame(double, void*) {
    engine->step();
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return EM_TRUE;
}
}

int main() {
    EngineConfig config;
    try {
        config.store = std::make_unique<BrowserPreferenceStore>();
    } catch (const PreferenceStoreError& e) {
        std::printf("store: %s\n", e.what());
    }
    engine = std::make_unique<Engine>(std::move(config));
    registerScenes(engine->catalog());
    engine->launch("MainMenu");
    std::printf("engine up\n");
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    const auto context = emscripten_webgl_create_context("#canvas", &attributes);
    emscripten_webgl_make_context_current(context);
    emscripten_request_animation_frame_loop(frame, nullptr);
}
