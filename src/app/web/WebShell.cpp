/*
 * Runs the game inside a browser page: browser callbacks become engine events, and the
 * animation-frame loop steps the game and publishes its HUD to the page. After construction the
 * order is setUpGraphics, openRun, start, since fitting the canvas uses the view and each frame
 * uses the engine and the player. The callbacks hold the shell's plain address, so it must neither
 * move nor die while they are registered. Once the player has ended, closing_ holds back input and
 * game frames until restart builds a new run on the same store, view and sound. Positions arrive
 * in CSS pixels and are multiplied by ratio_.
 */
#include "app/web/WebShell.h"

#include "app/run/RunEngine.h"
#include "app/web/AccessibleHud.h"
#include "content/models/Models.h"
#include "levelplay/ProgressKeys.h"
#include "platform/BrowserPreferenceStore.h"
#include "platform/WatchedPreferenceStore.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

// WebShell.js
extern "C" {
void velquora_page_start();
void velquora_page_message(const char* text);
void velquora_page_notice(const char* text);
void velquora_page_closing(int shown);
void velquora_page_hud(const char* json);
int velquora_page_hud_focused();
}

namespace velquora {

namespace {

constexpr const char* CanvasSelector = "#canvas";
// The pointer that presses what the page's accessible layer pressed (a key, a screen reader).
constexpr std::int64_t AccessiblePressId = -2;
// A fingertip: the smallest side of a button, in CSS pixels.
constexpr double MinimumTargetCss = 48;

// The game's key for a browser key: Escape is the back key, letters and space the game's own,
// the arrows steer. Others (F5, Tab, …) stay the browser's.
std::optional<KeyEvent::Code> playerKey(const EmscriptenKeyboardEvent& event) {
    const std::string key = event.key;
    if (key == "Escape") return Key::Back;
    if (key == " ") return Key::Space;
    if (key == "ArrowUp") return ArrowKey::Up;
    if (key == "ArrowDown") return ArrowKey::Down;
    if (key == "ArrowLeft") return ArrowKey::Left;
    if (key == "ArrowRight") return ArrowKey::Right;
    // Relies on the letters standing in alphabetical order in Key: "C" and "c" both give Key::A +
    // 2. The length test turns away named keys such as "Tab", and the modifier tests leave
    // shortcuts like Ctrl+C to the browser.
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])) && !event.ctrlKey && !event.metaKey &&
        !event.altKey)
        return static_cast<Key>(static_cast<int>(Key::A) + std::tolower(static_cast<unsigned char>(key[0])) - 'a');
    return std::nullopt;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& shell = *static_cast<WebShell*>(data);
    using Phase = PointerEvent::Phase;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not change. Without this test, lifting one finger
        // would send Up for the others still on the canvas.
        if (!touch.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            // A cancelled touch lets go of what it held and presses nothing: it ends off the canvas.
            shell.pointer(Phase::Up, touch.identifier, -1e6, -1e6);
            continue;
        }
        const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? Phase::Down
                            : type == EMSCRIPTEN_EVENT_TOUCHEND ? Phase::Up
                                                                : Phase::Move;
        shell.pointer(phase, touch.identifier, static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& shell = *static_cast<WebShell*>(data);
    using Phase = PointerEvent::Phase;
    // The button is checked only for presses and releases, so that right and middle clicks stay
    // with the browser; a move passes whatever the field holds.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    const Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_MOUSEUP ? Phase::Up
                                                           : Phase::Move;
    shell.pointer(phase, PointerEvent::MouseId, static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    const std::optional<KeyEvent::Code> key = playerKey(*event);
    if (!key) return EM_FALSE;
    // Space presses the accessible layer's button that has the focus.
    if (*key == KeyEvent::Code{Key::Space} && velquora_page_hud_focused()) return EM_FALSE;
    // Auto-repeat is dropped, so a held key gives one down and one up, but it still counts as
    // handled below and cannot scroll the page.
    if (!event->repeat) static_cast<WebShell*>(data)->key({*key, type == EMSCRIPTEN_EVENT_KEYDOWN});
    return EM_TRUE;  // arrows and space do not scroll the page
}

// Only tells the player: no graphics object is rebuilt here, so playing on takes a reload.
EM_BOOL onContextLost(int, const void*, void*) {
    velquora_page_message("The graphics of this page were lost. Please reload the page to play on.");
    return EM_TRUE;
}

EM_BOOL onAnimationFrame(double now, void* data) {
    static_cast<WebShell*>(data)->frame(now);
    // A true result asks for the next frame; returning false would end the loop.
    return EM_TRUE;
}

}  // namespace

WebShell::WebShell(const std::string& firstScene) : firstScene_(firstScene.empty() ? SceneNames::MainMenu : firstScene) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills every field with its default, so it has to come before the settings below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: the page behind does not shine through where the game writes a low alpha.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    // The renderer uses WebGL 2's core only; turning on every extension the browser offers costs
    // a long pause at start on a slow phone.
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(CanvasSelector, &attributes);
    // Failure is reported as zero or a negative number. Throwing from the constructor means the
    // destructor does not run, and there is no context to destroy.
    if (context_ <= 0)
        throw WebShellError("This game needs WebGL 2, which this browser does not offer on this page.\n"
                            "Please open it in a current browser with hardware acceleration turned on.");
    // OpenGL calls go to the current context, so this precedes the making of the view.
    emscripten_webgl_make_context_current(context_);
}

void WebShell::setUpGraphics() {
    try {
        std::ostringstream warnings;
        view_ = std::make_unique<FrameView>(warnings, modelLibrary());
        // Warnings do not stop the game; they go to the browser's console.
        if (!warnings.str().empty()) std::printf("%s", warnings.str().c_str());
        // The 3D view starts at the canvas's full density and is lowered while frames come late,
        // where that makes them come on time (RenderScale.h).
        view_->renderScale().setLowerWhenLate(true);
    } catch (const std::exception& error) {
        throw WebShellError(std::string("The game's graphics could not be set up: ") + error.what());
    }
}

void WebShell::openRun() {
    try {
        store_ = std::make_unique<BrowserPreferenceStore>(BrowserPreferenceStore::Options{
            .onRecovered = [](const std::string& line) { std::printf("velquora: %s\n", line.c_str()); }});
    } catch (const PreferenceStoreError& error) {
        // Without browser storage the game still runs, with progress that lasts only as long as
        // the page. The reason is kept until a run exists and is reported at the end.
        store_ = std::make_unique<MemoryPreferenceStore>();
        storeProblem_ = error.what();
    }
    // Sets width_ and height_, which startRun hands to the engine and the player.
    fitCanvas();
    startRun();
    // The catalog belongs to the engine, so the name can be checked only after a first run is
    // made; an unknown name costs a second startRun.
    if (!engine_->catalog().find(firstScene_)) {
        notice("No scene is named \"" + firstScene_ + "\" (scenes: " + sceneList(engine_->catalog()) +
               "); the game starts at the main menu.");
        firstScene_ = SceneNames::MainMenu;
        startRun();
    }
    if (!storeProblem_.empty()) storageRefused(storeProblem_);
}

WebShell::~WebShell() {
    // Users go before what they use: the player was built on the engine and the view, and the
    // view's graphics objects need the context, which is destroyed last.
    player_.reset();
    engine_.reset();
    view_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Serves both the first run and each restart. The old player and engine go first, because they
// hold pointers or references to the overlay replaced next.
void WebShell::startRun() {
    player_.reset();
    engine_.reset();
    overlay_ = std::make_unique<ServiceOverlay>();
    RunOptions options;
    options.scene = firstScene_;
    options.screenWidth = width_;
    // The page's store for this run: its failures also reach the page's notice.
    auto store = std::make_unique<WatchedPreferenceStore>(
        *store_, WatchedPreferenceStore::Actions{.onFailure = [this](const PreferenceStoreError& error) {
            // The callback captures the shell, which must therefore outlive the engine's store;
            // the destructor's order keeps this.
            storageRefused(error.what());
        }});
    engine_ = createRunEngine(options, std::move(store),
                              {.ads = overlay_.get(), .phone = overlay_.get(), .sound = &sound_});
    engine_->launch(options.scene);
    player_ = std::make_unique<GamePlayer>(*engine_, *overlay_, *view_, nullptr, width_, height_);
    player_->setSounds(&sound_.sounds());
    // Reopens input and frames only once the new player is complete.
    closing_ = false;
    velquora_page_closing(0);
}

void WebShell::start() {
    velquora_page_start();
    emscripten_set_touchstart_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(CanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(CanvasSelector, this, EM_TRUE, onMouse);
    // Heard on the window rather than the canvas, so a drag released outside the canvas still ends
    // its press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_webglcontextlost_callback(CanvasSelector, this, EM_TRUE, onContextLost);
    velquora_page_message("");
    // Returns at once; the browser calls onAnimationFrame later, by which time the engine and
    // player must exist.
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

void WebShell::fitCanvas() {
    // The canvas's CSS size follows the page (rotation, resizing); its pixels follow the
    // device's ratio, so that the picture is sharp on a phone.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
    // A ratio below 1, as on a page zoomed out, counts as 1, so the canvas never has fewer pixels
    // than its CSS size.
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // A hidden canvas can measure 0; the floor of 1 keeps the division below valid.
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    // Taken from the rounded width, so that CSS positions match the real pixels: 411.4 CSS pixels
    // at 2.625 make 1079.925, hence 1080 pixels and a ratio of about 2.6252.
    ratio_ = width / cssWidth_;
    view_->renderScale().setPixelRatio(ratio_);
    view_->setMinimumTarget(static_cast<float>(MinimumTargetCss * ratio_));
    // The ratio settings above are refreshed on every call, but the canvas is resized only on a
    // change, because setting its size clears it.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(CanvasSelector, width_, height_);
    // There is no player yet on the first call from openRun; it gets the size when it is built.
    if (player_) player_->handle(ResizeEvent{width_, height_});
}

void WebShell::frame(double now) {
    const double started = emscripten_get_now();
    fitCanvas();
    if (closing_) {
        // Keeps the clock going while closed, so the first step after a restart is one frame long
        // and not the whole wait.
        lastFrame_ = now;
        return;
    }
    // A negative lastFrame_ means no frame has come yet, so the engine's own frame length is used.
    // Later, times of 1000 and 1016 ms give a step of 0.016 s.
    const double seconds = lastFrame_ < 0 ? engine_->frameDuration() : (now - lastFrame_) / 1000;
    lastFrame_ = now;
    player_->frame(seconds);
    if (player_->ended()) {
        closing_ = true;
        velquora_page_closing(1);
    }
    // Comes after the check for the end, so the last frame already takes the game's buttons off
    // the page.
    publishHud();
    const double finished = emscripten_get_now();
    if (firstFrameMs_ < 0) firstFrameMs_ = finished;
    // A ring: once the array is full, each new time overwrites the oldest. Frames skipped while
    // closed are not counted.
    frameMs_[frames_++ % frameMs_.size()] = static_cast<float>(finished - started);
}

void WebShell::restart() {
    // Does nothing during a running game, so a stray call cannot throw away the run.
    if (closing_) startRun();
}

void WebShell::back() {
    if (player_ && !closing_) player_->handle(BackEvent{});
}

void WebShell::pointer(PointerEvent::Phase phase, std::int64_t id, double cssX, double cssY) {
    if (closing_ || !player_) return;
    player_->handle(PointerEvent{.phase = phase,
                                 .id = id,
                                 .at = {static_cast<float>(cssX * ratio_), static_cast<float>(cssY * ratio_)}});
}

void WebShell::publishHud() {
    std::string json = closing_ ? "[]" : accessibleJson(accessibleItems(view_->hud()), ratio_);
    // The JSON is rebuilt each frame but sent only when it differs, so the page's elements are
    // left alone while the HUD stands still.
    if (json == publishedHud_) return;
    publishedHud_ = std::move(json);
    velquora_page_hud(publishedHud_.c_str());
}

void WebShell::press(double cssX, double cssY) {
    if (closing_ || !player_) return;
    const Vec2 at{static_cast<float>(cssX * ratio_), static_cast<float>(cssY * ratio_)};
    // Down and Up follow each other within one call, under an id of their own, so a finger or
    // mouse button held at that moment keeps its own press.
    player_->handle(PointerEvent{.phase = PointerEvent::Phase::Down, .id = AccessiblePressId, .at = at});
    player_->handle(PointerEvent{.phase = PointerEvent::Phase::Up, .id = AccessiblePressId, .at = at});
}

void WebShell::key(KeyEvent event) {
    if (!closing_ && player_) player_->handle(event);
}

void WebShell::notice(const std::string& text) { velquora_page_notice(text.c_str()); }

// Reached both from openRun and from any failing store access. The flag is not cleared by a
// restart, so the player sees the notice once per shell.
void WebShell::storageRefused(const std::string& why) {
    // The player reads one plain line; what the browser said first goes to the console.
    if (storageRefused_) return;
    storageRefused_ = true;
    std::printf("velquora: progress is not saved: %s\n", why.c_str());
    notice(StorageRefusedNotice);
}

}  // namespace velquora
