/*
 * Draws a frame into the current OpenGL framebuffer and reads it back. draw() extracts the render
 * list once, lays out the HUD from it, draws the 3D scene and then the HUD over it, and returns
 * the layout's click targets. The scene goes through a smaller off-screen target while the render
 * scale is below 1. The reading methods use the size of the last draw and the back buffer, so they
 * belong after draw() and before the buffers are swapped.
 */
#include "app/render/FrameView.h"

#include "app/render/Gl.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace velquora {

// Members are built in the order the class declares them, so font_ has to stay declared ahead of
// the layout and renderer that are built from it.
FrameView::FrameView(std::ostream& warnings, const ModelLibrary& models)
    : font_(loadShippedHudFont(warnings)),
      scene_(std::make_unique<SceneRenderer>(models)),
      hud_(font_),
      hudRenderer_(std::make_unique<HudRenderer>(font_)),
      wallLayers_(models.wallLayers()) {}

FrameView::~FrameView() = default;

ScreenTargets FrameView::draw(Engine& engine, const ServiceOverlay& overlay, ViewPointer /*pointer*/, int width,
                              int height, double seconds) {
    // A window of no size counts as one pixel, which keeps the aspect ratio in drawScene() from
    // dividing by zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    renderScale_.frameShown(seconds);
    // One pass over the objects feeds the 3D view and the HUD.
    extractRenderList(engine, wallLayers_, list_);
    frame_ = hud_.layout(engine, width_, height_, &overlay, &list_);
    drawScene(list_);
    hudRenderer_->draw(frame_);
    return frame_.targets;
}

void FrameView::drawScene(const RenderList& list) {
    const float scale = renderScale_.scale();
    // Rounded to the nearest pixel: a width of 1366 at scale 0.75 gives 1024.5 and so 1025.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    // The target is made the first time a reduced size is needed and then kept. If it cannot be
    // bound, the scene is drawn at full size below.
    if (width < width_ || height < height_) {
        if (!sceneTarget_) sceneTarget_ = std::make_unique<SceneTarget>();
        if (sceneTarget_->bind(width, height)) {
            // The field of view is the screen's, whatever the target's rounding did to its shape.
            scene_->draw(list, SceneRenderer::cameraFor(list, static_cast<float>(width_) / static_cast<float>(height_)),
                         width, height);
            sceneTarget_->present(width_, height_);
            return;
        }
    }
    scene_->draw(list, width_, height_);
}

std::vector<unsigned char> FrameView::pixels() const {
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // OpenGL's first row is the bottom one, so the rows are copied in reverse: with a height of 3,
    // row 0 comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>((height_ - 1 - y) * row), row,
                    topDown.begin() + static_cast<long>(y * row));
    // The picture is opaque whatever the interface's blending left in the alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

Color FrameView::pixel(int x, int y) const {
    // A point outside the picture gives alpha 0, while one inside has alpha 1, so a caller can
    // tell them apart.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    unsigned char rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1};
}

bool FrameView::savePng(const std::string& path) const {
    const std::vector<unsigned char> picture = pixels();
    // stb_image_write keeps this flag globally. pixels() has already put the top row first, so a
    // flip left on elsewhere would turn the file upside down.
    stbi_flip_vertically_on_write(0);
    return stbi_write_png(path.c_str(), width_, height_, 4, picture.data(), width_ * 4) != 0;
}

}  // namespace velquora
