/*
 * Turns a frame's command list into one array of coloured triangles and sends it to the GPU in a
 * single draw call. draw walks the commands in list order and has addShape or addText append
 * corners to vertices_; with no depth test, a later command paints over an earlier one. The mode
 * stored in each vertex tells the shared fragment shader whether to compute a rounded box, sample
 * a glyph or fill flat, so shapes and text can mix without a state change. The texture, vertex
 * array and buffer are created once and reused by each draw.
 */
#include "app/render/HudRenderer.h"

#include "app/render/Gl.h"

#include <algorithm>
#include <cstddef>

namespace velquora {

namespace {

// Maps pixels with y down to clip space with y up: on an 800 pixel wide screen, x = 200 becomes
// 200 / 800 * 2 - 1 = -0.5. The mode arrives as a float, so adding 0.5 before the cast rounds it
// to the nearest integer.
constexpr const char* VertexSource = R"(
uniform vec2 screen;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 atlasCoord;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 local;
layout(location = 4) in vec4 shape;
layout(location = 5) in float mode;
out vec2 vAtlas;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
flat out int vMode;
void main() {
    vAtlas = atlasCoord;
    vColor = color;
    vLocal = local;
    vShape = shape;
    vMode = int(mode + 0.5);
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

// A shape's coverage comes from its rounded box's signed distance; a glyph's from the atlas's
// distance field, smoothed over one screen pixel.
constexpr const char* FragmentSource = R"(
uniform sampler2D atlas;
in vec2 vAtlas;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
flat in int vMode;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    if (vMode == 0) {
        vec2 halfSize = vShape.xy;
        float radius = min(vShape.z, min(halfSize.x, halfSize.y));
        vec2 q = abs(vLocal) - halfSize + vec2(radius);
        float distance = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
        coverage = clamp(0.5 - distance, 0.0, 1.0);
        if (vShape.w > 0.0) coverage *= clamp(0.5 + distance + vShape.w, 0.0, 1.0);
    } else if (vMode == 1) {
        float field = texture(atlas, vAtlas).r;
        float width = max(fwidth(field), 1e-4) * 0.75;
        coverage = smoothstep(0.5 - width, 0.5 + width, field);
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

HudRenderer::HudRenderer(const HudFont& font, ShaderDialect dialect)
    : font_(font), program_("hud", VertexSource, FragmentSource, dialect) {
    screenLocation_ = program_.uniform("screen");
    atlasLocation_ = program_.uniform("atlas");

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are one byte per texel with no padding. Under GL's default alignment of 4, a
    // width that is not a multiple of 4 would be read with a skewed stride.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The height is kept at 1 or more so that an empty atlas still gives a valid texture; the null
    // pointer then allocates it without contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), std::max(1, font.atlasHeight()), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.atlas().empty() ? nullptr : font.atlas().data());
    // Only level 0 is uploaded, so the default mipmapped minification filter would leave the
    // texture incomplete. Linear filtering also interpolates the distance field between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // Must be bound before the attributes are set: glVertexAttribPointer records the buffer bound
    // at that moment into the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto attribute = [](unsigned index, int size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    // The indices match the shader's locations, and each attribute reads consecutive floats of
    // Vertex: attribute 4 takes halfWidth, halfHeight, radius and line as one vec4. Reordering
    // those fields changes what the shader receives.
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 2, offsetof(Vertex, localX));
    attribute(4, 4, offsetof(Vertex, halfWidth));
    attribute(5, 1, offsetof(Vertex, mode));
    glBindVertexArray(0);
}

HudRenderer::~HudRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &atlas_);
}

// Appends two triangles as six vertices, without an index buffer. The two missing corners copy
// topLeft and take one side from bottomRight, so colour, shape and mode must be equal in both
// arguments; callers ensure this by building bottomRight as a copy.
void HudRenderer::addQuad(const Vertex& topLeft, const Vertex& bottomRight) {
    Vertex topRight = topLeft, bottomLeft = topLeft;
    topRight.x = bottomRight.x;
    topRight.u = bottomRight.u;
    topRight.localX = bottomRight.localX;
    bottomLeft.y = bottomRight.y;
    bottomLeft.v = bottomRight.v;
    bottomLeft.localY = bottomRight.localY;
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

void HudRenderer::addShape(const HudCommand& command) {
    const Color& c = command.color;
    if (command.kind == HudCommand::Kind::Triangle) {
        // Mode 2 leaves coverage at 1, so the atlas, local and shape values are unused and stay
        // zero.
        for (const Vec2 point : command.points)
            vertices_.push_back({point.x, point.y, 0, 0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0, 2});
        return;
    }
    // One pixel of margin around the box, so that its edge is smoothed inside the quad.
    const ScreenBox& box = command.box;
    const float halfWidth = box.width / 2, halfHeight = box.height / 2;
    // Local coordinates grow by the same margin as the position, which keeps them in true pixels
    // from the centre. A box at x = 10 and 100 wide gives a quad from 9 to 111 with local x from
    // -51 to 51. A line above 0 keeps only a band that deep inside the edge; 0 fills the box.
    const Vertex topLeft{
        box.x - 1,      box.y - 1,    0, 0, c.r, c.g, c.b, c.a, -halfWidth - 1, -halfHeight - 1, halfWidth, halfHeight,
        command.radius, command.line, 0};
    Vertex bottomRight = topLeft;
    bottomRight.x = box.x + box.width + 1;
    bottomRight.y = box.y + box.height + 1;
    bottomRight.localX = halfWidth + 1;
    bottomRight.localY = halfHeight + 1;
    addQuad(topLeft, bottomRight);
}

void HudRenderer::addText(const HudCommand& command) {
    const HudFace face = command.icon ? HudFace::Icon : HudFace::Text;
    const float scale = command.size / HudFont::BakeSize;
    const float width = font_.width(face, command.text, command.size);
    const ScreenBox& box = command.box;
    // Text wider than its box is not clipped: centred text 140 wide in a box of 100 starts 20
    // pixels left of it and overhangs both sides equally.
    float pen = command.align == HudAlign::Left    ? box.x
                : command.align == HudAlign::Right ? box.x + box.width - width
                                                   : box.x + (box.width - width) / 2;
    // Centres a line of command.size pixels in the box, then goes down by the ascent, since glyph
    // offsets are measured from the baseline.
    const float baseline = box.y + (box.height - command.size) / 2 + font_.ascent(command.size);
    const float atlasWidth = static_cast<float>(font_.atlasWidth()),
                atlasHeight = static_cast<float>(std::max(1, font_.atlasHeight()));
    const Color& c = command.color;
    // nextCodepoint moves `at` past the character it reads, which is what ends this loop.
    for (std::size_t at = 0; at < command.text.size();) {
        const HudGlyph* glyph = font_.glyph(face, nextCodepoint(command.text, at));
        if (!glyph) continue;
        // A glyph without an image, such as a space, adds no quad but still moves the pen below.
        if (glyph->width > 0) {
            const float x = pen + glyph->xOffset * scale, y = baseline + glyph->yOffset * scale;
            const float w = static_cast<float>(glyph->width) * glyph->texelSize * scale;
            const float h = static_cast<float>(glyph->height) * glyph->texelSize * scale;
            const Vertex topLeft{x,
                                 y,
                                 static_cast<float>(glyph->atlasX) / atlasWidth,
                                 static_cast<float>(glyph->atlasY) / atlasHeight,
                                 c.r,
                                 c.g,
                                 c.b,
                                 c.a,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 1};
            Vertex bottomRight = topLeft;
            bottomRight.x = x + w;
            bottomRight.y = y + h;
            bottomRight.u = static_cast<float>(glyph->atlasX + glyph->width) / atlasWidth;
            bottomRight.v = static_cast<float>(glyph->atlasY + glyph->height) / atlasHeight;
            addQuad(topLeft, bottomRight);
        }
        pen += glyph->advance * scale;
    }
}

void HudRenderer::draw(const HudFrame& frame) {
    vertices_.clear();
    for (const HudCommand& command : frame.commands) {
        if (command.color.a <= 0) continue;
        if (command.kind == HudCommand::Kind::Text)
            addText(command);
        else
            addShape(command);
    }
    // Reset before the early return, so that a frame with nothing visible reports zero draw calls.
    drawCalls_ = 0;
    if (vertices_.empty()) return;

    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    // Triangle commands may list their points in either winding, so no face is culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that the framebuffer's own alpha stays right: 0.5 over
    // an opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screenLocation_, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The value is the texture unit, not the texture's name, and it is set on the program made
    // current above.
    glUniform1i(atlasLocation_, 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the buffer's whole store, so its size follows the frame and the last frame's
    // vertices need not be kept.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    glBindVertexArray(0);
    // Blending and the vertex array binding are put back; the depth test and culling stay disabled
    // after the draw.
    glDisable(GL_BLEND);
}

}  // namespace velquora
