#pragma once
// One displayed frame drawn with OpenGL and Dear ImGui, for any shell that has a current
// OpenGL 3.3 core context: the 3D view, the HUD and the service overlay for a framebuffer of a
// given size, and the picture read back. One at a time (Dear ImGui keeps global state).

#include "app/player/GamePlayer.h"
#include "app/window/HudView.h"
#include "app/window/SceneView.h"
#include "app/window/ServiceOverlayView.h"

#include <memory>
#include <string>
#include <vector>

namespace velquora {

class FrameView final : public GameView {
public:
    // For a framebuffer of about `width` × `height` (the interface's scale). Throws
    // std::runtime_error when the graphics cannot be set up.
    FrameView(int width, int height);
    ~FrameView() override;
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;

    ScreenTargets draw(Engine& engine, const ServiceOverlay& overlay, ViewPointer pointer, int width, int height,
                       double seconds) override;

    // The task objects' names over the scene.
    void setLabelsShown(bool shown) { labels_ = shown; }
    bool labelsShown() const { return labels_; }
    // An error shown over every frame (a store that cannot be opened, …).
    void showError(std::string message) { error_ = std::move(message); }

    const SceneView& sceneView() const { return *sceneView_; }
    const HudView& hud() const { return hud_; }
    const ServiceOverlayView& overlay() const { return overlay_; }

    // Reading the last draw: the colour of a pixel counted from the top left (0..1 a channel),
    // the whole picture as RGBA bytes row by row from the top, and a PNG of it (false when the
    // file cannot be written).
    Color pixel(int x, int y) const;
    std::vector<unsigned char> pixels() const;
    bool savePng(const std::string& path) const;

private:
    std::unique_ptr<SceneView> sceneView_;
    HudView hud_;
    ServiceOverlayView overlay_;
    int width_ = 1, height_ = 1;
    bool labels_ = false;
    std::string error_;
};

}  // namespace velquora
