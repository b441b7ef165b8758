#pragma once
// An off-screen framebuffer the 3D view is drawn into at a render scale, then copied over the
// screen scaled up smoothly, before the HUD is drawn at the screen's own resolution. Needs a
// current OpenGL 3.3 core (or ES 3.0) context for its whole life.

namespace velquora {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a framebuffer of `width` × `height` pixels with a depth buffer for drawing, in
    // place of the screen's (the one bound before); its storage is made again only when the
    // size changes. False, with the screen's bound, when the context cannot make one.
    bool bind(int width, int height);
    // Copies what was drawn over the whole of the screen's framebuffer, `screenWidth` ×
    // `screenHeight` pixels, and binds the screen's again.
    void present(int screenWidth, int screenHeight);

private:
    void release();

    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0, screen_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace velquora
