#pragma once
// The browser shell: a WebGL 2 canvas that fills the page at the device pixel ratio, driven by
// the browser's animation callback through the player's per-frame function; touches (several at
// once), the mouse and keys turned into the player's input events; one-shots heard through
// WebAudio; the progress kept in the browser's storage. When the game quits, a closing screen
// waits for a tap that starts a new program run. One shell per page.

#include "app/player/GamePlayer.h"
#include "app/render/FrameView.h"
#include "app/web/WebSound.h"
#include "platform/Engine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace velquora {

// The canvas cannot draw (no WebGL 2); the message says so to the player.
class WebShellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the page says when the browser keeps no progress.
inline constexpr const char* StorageRefusedNotice = "Progress can't be saved in this browser; you can still play";

class WebShell {
public:
    // Makes the canvas's WebGL 2 context; each run starts at `firstScene`. The start-up goes on
    // in steps the page runs as separate tasks, so that none holds the page for long: the
    // graphics (setUpGraphics), then the store and the first run (openRun), then start().
    // Throws WebShellError.
    explicit WebShell(const std::string& firstScene);
    // Compiles the shaders and builds the models and the HUD's faces. Throws WebShellError.
    void setUpGraphics();
    // Opens the browser's store (a store that cannot be used is reported on the page, and the
    // game plays without saving) and starts the first run (a first scene no scene is named is
    // reported on the page, and the main menu opens). After setUpGraphics.
    void openRun();
    ~WebShell();
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // Lets the autoplay bot play the whole game in this run, the page waiting meanwhile; writes
    // what it won to the console, then starts a new run for the player.
    void autoplay();
    // Starts the animation loop.
    void start();
    // One animation callback, `now` in milliseconds of the page's clock.
    void frame(double now);
    // The closing screen's tap: a new program run from the first scene.
    void restart();
    // The browser's back button: the game's back key.
    void back();
    // Holds the 3D view at `scale` of the canvas's side (RenderScale::setFixed).
    void fixRenderScale(float scale) { view_->renderScale().setFixed(scale); }
    // A pointer (the mouse, or a finger by its id) at CSS pixels from the canvas's top left.
    void pointer(PointerEvent::Phase phase, std::int64_t id, double cssX, double cssY);
    void key(KeyEvent event);
    // The accessible layer's press of the button whose middle is at CSS pixels (x, y).
    void press(double cssX, double cssY);

    // For the page's tests, as JSON: the loaded scenes, the game's frame and the frames drawn on
    // the page, whether the run ended, the canvas in CSS
    // pixels and its device pixel ratio, the click targets and joysticks of the last frame drawn
    // (CSS pixels from the top left, each target named by its object's path and image, a service
    // control by "overlay/close-interstitial", "overlay/claim-reward" or "overlay/close-rewarded"), the
    // world pose of the first shown object each of `names` (split at commas) matches, the run's
    // latest trace lines, and the times of the first frame and of the recent frames.
    std::string inspect(const std::string& names) const;

private:
    void startRun();
    void fitCanvas();
    // Hands the page's accessible layer the HUD's buttons and texts when they changed.
    void publishHud();
    void notice(const std::string& text);
    // Storage the browser refused (`why`, for the console): the player is told once in a line.
    void storageRefused(const std::string& why);

    std::string firstScene_;
    int context_ = 0;
    int width_ = 1, height_ = 1;       // the framebuffer
    double cssWidth_ = 1, cssHeight_ = 1;
    double ratio_ = 1;                 // framebuffer pixels per CSS pixel
    std::unique_ptr<PreferenceStore> store_;  // the page's, shared by its runs
    std::string storeProblem_;
    bool storageRefused_ = false;  // said on the page
    WebSound sound_;
    std::unique_ptr<FrameView> view_;  // the shared renderer's frames
    // One program run: the services outlive its engine.
    std::unique_ptr<ServiceOverlay> overlay_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GamePlayer> player_;
    bool closing_ = false;
    std::string publishedHud_;  // what the accessible layer shows

    double lastFrame_ = -1;          // milliseconds of the last callback
    double firstFrameMs_ = -1;       // the page's clock when the first frame was drawn
    std::array<float, 240> frameMs_{};  // the work of the recent callbacks, a ring
    std::size_t frames_ = 0;  // drawn on the page
};

}  // namespace velquora
