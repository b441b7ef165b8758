#pragma once
// The game in a window: an SDL2 window with an OpenGL 3.3 core context, the 3D view, the HUD
// drawn with Dear ImGui, the platform services' placeholders, sound, and the player's input
// (mouse, touch, keyboard) turned into clicks, keys and joystick axes between frames. One
// window at a time (SDL and ImGui keep global state).

#include "app/window/HudView.h"
#include "app/window/SceneView.h"
#include "app/window/ServiceOverlay.h"
#include "app/window/SessionRecorder.h"
#include "app/window/SoundPlayer.h"
#include "platform/Engine.h"

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace velquora {

// The window or its graphics could not be started; the message says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowConfig {
    int width = 1280, height = 720;
    // Off screen: never shown, each render draws one game frame's picture, and the interface's
    // clock advances by the game's frame time, so that the same frames give the same picture.
    bool offscreen = false;
    bool sound = true;
    bool muted = false;
    SessionRecorder* recorder = nullptr;  // not owned
};

class GameWindow {
public:
    // Takes the engine with its first scene launched. Throws WindowError.
    GameWindow(Engine& engine, WindowConfig config);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles one SDL event: keys, mouse, touch, resizing, closing.
    void handleEvent(const SDL_Event& event);
    // The pointer (mouse or finger) at `position` in pixels from the top left, pressed or not.
    void setPointer(Vec2 position, bool pressed);
    // A key of the window's keyboard by SDL keycode, as handleEvent gives it.
    void setKeyboardKey(int keycode, bool down);

    // Runs one game frame with the input given since the last one.
    void stepGame();
    // Draws the scene and the interface; presses the buttons clicked in it (between frames).
    // `seconds` is the real time since the last render.
    void render(double seconds);
    // Shows the last render on screen; off screen, waits until it is drawn.
    void present();

    // Whether the game quit or the window was closed.
    bool closed() const { return closed_ || engine_.quitRequested(); }

    // Reading the last render: the colour of a pixel counted from the top left (0..1 a
    // channel), the whole picture as RGBA bytes row by row from the top, and a PNG of it
    // (why it could not be written, if it could not).
    Color pixel(int x, int y) const;
    std::vector<unsigned char> pixels() const;
    std::optional<std::string> savePng(const std::string& path) const;

    const SceneView& sceneView() const { return *sceneView_; }
    const HudView& hud() const { return hud_; }
    const ServiceOverlay& services() const { return services_; }
    // An error shown in the window until it closes (a store that cannot be opened, …).
    void showError(std::string message) { error_ = std::move(message); }

private:
    void shutDown();
    void applyInput();
    void updateJoystickDrag(bool pressed, bool pressedNow);
    std::optional<Vec2> keyboardAxes() const;

    Engine& engine_;
    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool imguiReady_ = false;
    int width_, height_;
    std::unique_ptr<SceneView> sceneView_;
    HudView hud_;
    ServiceOverlay services_;
    std::unique_ptr<SoundPlayer> sound_;
    double realClock_ = 0;  // seconds of the window's own clock (the reward delay)

    Vec2 pointer_{-1, -1};
    bool pointerPressed_ = false, pointerWasPressed_ = false, pressSinceRender_ = false;
    std::optional<std::string> dragging_;  // the joystick being dragged
    Vec2 dragAxes_{};
    std::set<int> steeringKeys_;   // held W A S D and arrow keys
    std::set<Key> requestedKeys_;  // letters, space and back as the game should see them
    std::set<Key> pressedSinceStep_;
    std::set<Key> appliedKeys_;
    std::optional<Vec2> appliedStick_;  // the move joystick as last held
    bool labels_ = false;
    bool closed_ = false;
    std::string error_;
};

}  // namespace velquora
