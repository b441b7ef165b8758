#pragma once
// The game as a platform shell plays it, whatever the platform: the input events it is given,
// the game frames at the game's own rate whatever the display's, and a view drawn after them.
// A shell with a blocking loop and a browser's animation callback both call frame() once per
// displayed frame.

#include "app/player/PlayerInput.h"
#include "app/player/ScreenTargets.h"
#include "app/player/ServiceOverlay.h"

namespace velquora {

class Engine;
class GameSounds;
class SessionRecorder;

// The pointer as a view shows it (the widgets' highlights): where it last was, and whether any
// pointer is pressed.
struct ViewPointer {
    std::optional<Vec2> at;
    bool pressed = false;
};

// Draws one displayed frame: the engine's scenes, its HUD and the service overlay.
class GameView {
public:
    virtual ~GameView() = default;
    // Draws into the current framebuffer of `width` × `height` pixels, `seconds` of real time
    // after the last draw, and says where the player can act on what it drew.
    virtual ScreenTargets draw(Engine& engine, const ServiceOverlay& overlay, ViewPointer pointer, int width,
                               int height, double seconds) = 0;
};

class GamePlayer {
public:
    // The longest stretch of real time one displayed frame catches up.
    static constexpr double MaxCatchUp = 0.25;

    // `overlay` is the engine's advertising and phone service; `recorder` may be null.
    GamePlayer(Engine& engine, ServiceOverlay& overlay, GameView& view, SessionRecorder* recorder, int width,
               int height);

    void handle(const InputEvent& event);
    // Where the game's sounds follow each game frame; none when null. Not owned.
    void setSounds(GameSounds* sounds) { sounds_ = sounds; }

    // One displayed frame, `seconds` of real time after the last (at most MaxCatchUp counts):
    // the game frames due by then, then the view. While the interstitial or the rewarded card
    // covers the game, no game frame is due: the game is paused under it.
    void frame(double seconds);
    // Exactly one game frame and its view, with the real-time clocks advanced by the game's
    // frame time, so that the same frames give the same picture (off screen, tests); it steps
    // the game under a card too, as the headless runner does.
    void singleFrame();

    int width() const { return width_; }
    int height() const { return height_; }
    // The game has quit.
    bool ended() const;

private:
    // One game frame with the input given since the last one.
    void stepGame();
    // Draws the view `seconds` after the last draw, then carries out the clicks made on it
    // (between game frames, as a tap on a phone's screen lands between two frames).
    void draw(double seconds);
    void carryOutClicks();

    Engine& engine_;
    ServiceOverlay& overlay_;
    GameView& view_;
    SessionRecorder* recorder_;
    GameSounds* sounds_ = nullptr;
    PlayerInput input_;
    int width_, height_;
    double due_ = 0;  // real seconds not yet stepped
};

}  // namespace velquora
