#pragma once
// Draws a HudFrame over whatever the framebuffer holds: rounded rectangles, outlines, triangles
// and text from the font's distance-field atlas, all in one batch with one shader. Needs a
// current OpenGL 3.3 core (or ES 3.0) context for its whole life.

#include "app/render/HudDrawList.h"
#include "app/render/HudFont.h"
#include "app/render/ShaderProgram.h"

#include <vector>

namespace velquora {

class HudRenderer {
public:
    // Uploads `font`'s atlas; the font must outlive the renderer.
    explicit HudRenderer(const HudFont& font, ShaderDialect dialect = nativeShaderDialect());
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    // Draws `frame` into the current framebuffer, frame.width × frame.height pixels.
    void draw(const HudFrame& frame);

    // The number of draw calls and vertices the last draw issued (for tests and the bench).
    int drawCalls() const { return drawCalls_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

private:
    struct Vertex {
        float x, y;            // pixels from the top left
        float u, v;            // atlas coordinates of a glyph
        float r, g, b, a;      // colour
        float localX, localY;  // position from the shape's centre, pixels
        float halfWidth, halfHeight, radius, line;
        float mode;  // 0 a shape, 1 a glyph, 2 a flat triangle
    };
    void addShape(const HudCommand& command);
    void addText(const HudCommand& command);
    void addQuad(const Vertex& topLeft, const Vertex& bottomRight);

    const HudFont& font_;
    ShaderProgram program_;
    int screenLocation_ = -1, atlasLocation_ = -1;
    unsigned vertexArray_ = 0, buffer_ = 0, atlas_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace velquora
