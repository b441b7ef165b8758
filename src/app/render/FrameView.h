#pragma once
// One displayed frame drawn with OpenGL, for any shell that has a current OpenGL 3.3 core (or
// ES 3.0) context: the 3D view, then the HUD with the service placeholders over it, for a
// framebuffer of a given size, and the picture read back.

#include "app/player/GamePlayer.h"
#include "app/render/HudFont.h"
#include "app/render/HudLayout.h"
#include "app/render/HudRenderer.h"
#include "app/render/SceneRenderer.h"
#include "platform/Services.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace velquora {

class FrameView final : public GameView {
public:
    // Loads the HUD's faces (a face that cannot be used is replaced, with one line on
    // `warnings`). Throws std::runtime_error when the graphics cannot be set up.
    explicit FrameView(std::ostream& warnings);
    ~FrameView() override;
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;

    ScreenTargets draw(Engine& engine, const ServiceOverlay& overlay, ViewPointer pointer, int width, int height,
                       double seconds) override;

    // An error shown over every frame (a store that cannot be opened, …).
    void showError(std::string message) { hud_.showError(std::move(message)); }
    // The smallest button side in pixels (HudLayout::setMinimumTarget).
    void setMinimumTarget(float pixels) { hud_.setMinimumTarget(pixels); }
    // Where the HUD's cues (a task done, a wrong dish) are heard; none when null. Not owned.
    void setCueSound(SoundService* sound) { cueSound_ = sound; }

    const SceneRenderer& scene() const { return *scene_; }
    // The HUD of the last draw.
    const HudFrame& hud() const { return frame_; }

    // Reading the last draw: the colour of a pixel counted from the top left (0..1 a channel),
    // the whole picture as RGBA bytes row by row from the top, and a PNG of it (false when the
    // file cannot be written).
    Color pixel(int x, int y) const;
    std::vector<unsigned char> pixels() const;
    bool savePng(const std::string& path) const;

private:
    HudFont font_;
    std::unique_ptr<SceneRenderer> scene_;
    HudLayout hud_;
    std::unique_ptr<HudRenderer> hudRenderer_;
    HudFrame frame_;
    SoundService* cueSound_ = nullptr;
    bool pointerWasPressed_ = false;
    int width_ = 1, height_ = 1;
};

}  // namespace velquora
