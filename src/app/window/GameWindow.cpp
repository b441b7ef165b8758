/*
 * Opens the SDL window and its OpenGL context, and turns SDL's events into the player's input
 * events. The constructor builds in a strict order: video system, window, context, view, player;
 * shutDown takes them apart in reverse, for the destructor and for a constructor that fails late.
 * handleEvent sorts the events, passing the mouse to setPointer and keys to setKeyboardKey, while
 * resizes and fingers go straight to the player. Closing the window only sets a flag that closed()
 * reports, so the caller decides when to leave its loop.
 */
#include "app/window/GameWindow.h"

#include "app/render/Gl.h"

#include "app/window/SoundPlayer.h"
#include "content/models/Models.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

#include <optional>

namespace velquora {

namespace {

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// An environment variable's value, quoted, for a message.
std::string environmentValue(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to nothing shows as a pair of quotes, which keeps it apart from one that is
    // unset.
    return value ? "\"" + std::string(value) + "\"" : "unset";
}

// The player's key for an SDL keycode: Escape is the back key; letters and space are the
// game's own; the arrows steer.
std::optional<KeyEvent::Code> playerKey(int keycode) {
    switch (keycode) {
        case SDLK_ESCAPE:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_UP:
            return ArrowKey::Up;
        case SDLK_DOWN:
            return ArrowKey::Down;
        case SDLK_LEFT:
            return ArrowKey::Left;
        case SDLK_RIGHT:
            return ArrowKey::Right;
        default:
            break;
    }
    // Relies on Key's letters being consecutive from A, as SDL's are from SDLK_a: SDLK_c is 2 past
    // SDLK_a and gives the key 2 past Key::A.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + keycode - SDLK_a);
    return std::nullopt;
}

}  // namespace

// The destructor doesn't run when a constructor throws, so each failure below first undoes what
// has been started.
GameWindow::GameWindow(Engine& engine, ServiceOverlay& overlay, WindowConfig config) : config_(config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(sdlError("cannot start the video system"));
    // A display that cannot be reached makes SDL fall back to a driver that shows nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!config_.offscreen && !config_.invisibleDriverAllowed && (driver == "offscreen" || driver == "dummy")) {
        // Undone here directly, since shutDown quits the video system only when there is a window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a display (DISPLAY " + environmentValue("DISPLAY") + ", WAYLAND_DISPLAY " +
                          environmentValue("WAYLAND_DISPLAY") + "); SDL found only its " + driver +
                          " driver, which shows nothing (set SDL_VIDEODRIVER=" + driver + " to run on it)");
    }
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | (config_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow("Velquora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                               config_.height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(sdlError("cannot open the window"));
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        // The message is taken before shutDown, whose SDL calls could replace SDL's error text.
        const std::string message = sdlError("cannot create an OpenGL 3.3 core context");
        shutDown();
        throw WindowError(message);
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    // The swap interval belongs to the current context, so it is set after SDL_GL_MakeCurrent; off
    // screen nothing is swapped.
    if (!config_.offscreen) SDL_GL_SetSwapInterval(1);
    int width = config_.width, height = config_.height;
    // The player works in drawable pixels, which may differ from the size asked for in the config.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    try {
        view_ = std::make_unique<FrameView>(std::cerr, modelLibrary());
    } catch (const std::exception& error) {
        // Whatever the view throws reaches the caller as a WindowError, after the context and
        // window are released.
        shutDown();
        throw WindowError(error.what());
    }
    player_ = std::make_unique<GamePlayer>(engine, overlay, *view_, config_.recorder, width, height);
    if (config_.sound) player_->setSounds(&config_.sound->sounds());
}

GameWindow::~GameWindow() { shutDown(); }

// The player goes first because it was given the view, and the view goes while the context still
// exists. Clearing the pointers makes a second call do nothing, so the video system is quit once
// for its one start.
void GameWindow::shutDown() {
    player_.reset();
    view_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
}

void GameWindow::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            // SDL sends this for every change of size, whether the user or the program made it.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ResizeEvent resize;
                SDL_GL_GetDrawableSize(window_, &resize.width, &resize.height);
                player_->handle(resize);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats key-down events while a key is held; dropping them keeps one press as
            // one event, and stops a held F2 from flipping the mute again and again.
            if (!event.key.repeat) setKeyboardKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id; they are skipped because the
            // finger events below already carry them.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                setPointer({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, mouseDown_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                setPointer({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                           event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            using Phase = PointerEvent::Phase;
            const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down
                                : event.type == SDL_FINGERUP ? Phase::Up
                                                             : Phase::Move;
            // SDL gives finger positions as shares of the window from 0 to 1, so an x of 0.5 in a
            // width of 1280 becomes 640.
            player_->handle(PointerEvent{.phase = phase,
                                         .id = static_cast<std::int64_t>(event.tfinger.fingerId),
                                         .at = {event.tfinger.x * static_cast<float>(player_->width()),
                                                event.tfinger.y * static_cast<float>(player_->height())}});
            break;
        }
        default:
            break;
    }
}

void GameWindow::setPointer(Vec2 position, bool pressed) {
    using Phase = PointerEvent::Phase;
    // The phase comes from comparing with the last button state, so it must be worked out before
    // mouseDown_ changes. An unchanged state is a move, even when it comes from a button event.
    const Phase phase = pressed == mouseDown_ ? Phase::Move : pressed ? Phase::Down : Phase::Up;
    mouseDown_ = pressed;
    player_->handle(PointerEvent{.phase = phase, .id = PointerEvent::MouseId, .at = position});
}

void GameWindow::setKeyboardKey(int keycode, bool down) {
    if (down && keycode == SDLK_F2 && config_.sound) config_.sound->setMuted(!config_.sound->muted());
    // This key has no entry in playerKey, so it sends one BackEvent on the press and nothing on
    // release, while Escape sends a KeyEvent for both.
    if (down && keycode == SDLK_AC_BACK) player_->handle(BackEvent{});
    if (const std::optional<KeyEvent::Code> key = playerKey(keycode)) player_->handle(KeyEvent{*key, down});
}

// On screen, the swap interval of 1 can make the swap wait for the display's refresh, which then
// paces the caller's loop.
void GameWindow::present() {
    // Off screen nothing is shown, but each frame is finished: a software renderer otherwise
    // queues unfinished frames without bound.
    if (config_.offscreen)
        glFinish();
    else
        SDL_GL_SwapWindow(window_);
}

}  // namespace velquora
