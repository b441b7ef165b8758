#pragma once
// The desktop shell: an SDL2 window with an OpenGL 3.3 core context, its events (mouse, touch,
// keyboard, resizing, closing) turned into the player's input events, and the player's frames
// drawn by a FrameView in it. One window at a time (SDL keeps global state).

#include "app/player/GamePlayer.h"
#include "app/render/FrameView.h"
#include "platform/Engine.h"

#include <memory>
#include <stdexcept>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace velquora {

class SessionRecorder;
class SoundPlayer;

// The window or its graphics could not be started; the message says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowConfig {
    int width = 1280, height = 720;
    // Off screen: never shown.
    bool offscreen = false;
    // A window shown on no display (SDL's offscreen or dummy driver) is refused unless the user
    // picked that driver.
    bool invisibleDriverAllowed = false;
    SoundPlayer* sound = nullptr;         // the engine's sound service, muted by F2; not owned
    SessionRecorder* recorder = nullptr;  // not owned
};

class GameWindow {
public:
    // Takes the engine with its first scene launched and `overlay` as its advertising and
    // phone service. Throws WindowError.
    GameWindow(Engine& engine, ServiceOverlay& overlay, WindowConfig config);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles one SDL event: keys, mouse, touch, resizing, closing.
    void handleEvent(const SDL_Event& event);
    // The mouse at `position` in pixels from the top left, its left button pressed or not.
    void setPointer(Vec2 position, bool pressed);
    // A key of the keyboard by SDL keycode, as handleEvent gives it.
    void setKeyboardKey(int keycode, bool down);

    GamePlayer& player() { return *player_; }
    FrameView& view() { return *view_; }
    const FrameView& view() const { return *view_; }
    // Shows the last frame drawn on screen; off screen, waits until it is drawn.
    void present();

    // Whether the game quit or the window was closed.
    bool closed() const { return closed_ || player_->ended(); }

private:
    void shutDown();

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<FrameView> view_;
    std::unique_ptr<GamePlayer> player_;
    bool mouseDown_ = false;
    bool closed_ = false;
};

}  // namespace velquora
