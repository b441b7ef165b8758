#pragma once
// One displayed frame drawn with OpenGL, for any shell that has a current OpenGL 3.3 core (or
// ES 3.0) context: the 3D view of the frame's render list, then the HUD with the service
// placeholders over it, for a framebuffer of a given size, and the picture read back.

#include "app/player/GamePlayer.h"
#include "app/render/HudFont.h"
#include "app/render/HudLayout.h"
#include "app/render/HudRenderer.h"
#include "app/render/RenderScale.h"
#include "app/render/SceneRenderer.h"
#include "app/render/SceneTarget.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace velquora {

class FrameView final : public GameView {
public:
    // Loads the HUD's faces (a face that cannot be used is replaced, with one line on
    // `warnings`); `models` says what the 3D view's models look like and must outlive the view.
    // Throws std::runtime_error when the graphics cannot be set up.
    FrameView(std::ostream& warnings, const ModelLibrary& models);
    ~FrameView() override;
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;

    ScreenTargets draw(Engine& engine, const ServiceOverlay& overlay, ViewPointer pointer, int width, int height,
                       double seconds) override;

    // An error shown over every frame (a store that cannot be opened, …).
    void showError(std::string message) { hud_.showError(std::move(message)); }
    // The smallest button side in pixels (HudLayout::setMinimumTarget).
    void setMinimumTarget(float pixels) { hud_.setMinimumTarget(pixels); }

    // The 3D view's render scale: full resolution, unless the shell lets late frames try a lower
    // one (RenderScale.h).
    RenderScale& renderScale() { return renderScale_; }
    const RenderScale& renderScale() const { return renderScale_; }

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
    // The 3D view at the render scale, over the whole screen.
    void drawScene(const RenderList& list);

    HudFont font_;
    std::unique_ptr<SceneRenderer> scene_;
    RenderScale renderScale_;
    std::unique_ptr<SceneTarget> sceneTarget_;
    HudLayout hud_;
    std::unique_ptr<HudRenderer> hudRenderer_;
    HudFrame frame_;
    LayerMask wallLayers_;
    // The frame's render list, filled again each frame into the storage it kept.
    RenderList list_;
    int width_ = 1, height_ = 1;
};

}  // namespace velquora
