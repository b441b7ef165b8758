#pragma once
// An off-screen picture the 3D view is drawn into at a render scale, then drawn over the screen
// scaled up smoothly, before the HUD is drawn at the screen's own resolution. (A textured
// triangle rather than a framebuffer blit: browsers' software renderers blit a scaled picture
// far slower than they draw one.) Needs a current OpenGL 3.3 core (or ES 3.0) context for its
// whole life.

#include "app/render/ShaderProgram.h"

namespace velquora {

class SceneTarget {
public:
    explicit SceneTarget(ShaderDialect dialect = nativeShaderDialect());
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a framebuffer of `width` × `height` pixels with a depth buffer for drawing, in
    // place of the screen's (the one bound before); its storage is made again only when the
    // size changes. False, with the screen's bound, when the context cannot make one.
    bool bind(int width, int height);
    // Draws what was drawn over the whole of the screen's framebuffer, `screenWidth` ×
    // `screenHeight` pixels, with the screen's bound again.
    void present(int screenWidth, int screenHeight);

private:
    void release();

    ShaderProgram program_;
    int pictureLocation_;
    unsigned vertexArray_ = 0;
    unsigned framebuffer_ = 0, picture_ = 0, depth_ = 0, screen_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace velquora
