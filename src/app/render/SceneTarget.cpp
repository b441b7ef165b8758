/*
 * Lets a scene be drawn into an offscreen colour texture with a depth buffer, then stretched over
 * the framebuffer that was bound before. bind remembers that framebuffer and redirects drawing;
 * present returns to it and draws the texture there. Each bind needs its present before the next
 * one, or the offscreen framebuffer would be remembered as the screen.
 */
#include "app/render/SceneTarget.h"

#include "app/render/Gl.h"

namespace velquora {

namespace {

// One triangle over the whole screen, its corners from the vertex number (no vertex buffer).
constexpr const char* VertexShader = R"(
out vec2 at;
void main() {
    at = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(at * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentShader = R"(
uniform sampler2D picture;
in vec2 at;
out vec4 fragment;
void main() { fragment = texture(picture, at); }
)";

}  // namespace

SceneTarget::SceneTarget(ShaderDialect dialect)
    : program_("scene target", VertexShader, FragmentShader, dialect), pictureLocation_(program_.uniform("picture")) {
    // Holds no attributes, but a core profile context refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &vertexArray_);
}

SceneTarget::~SceneTarget() {
    release();
    glDeleteVertexArrays(1, &vertexArray_);
}

// Deleting name 0 does nothing, so this also works before the first bind. The zeroed size makes
// the next bind build anew.
void SceneTarget::release() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &picture_);
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = picture_ = depth_ = 0;
    width_ = height_ = 0;
}

bool SceneTarget::bind(int width, int height) {
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    screen_ = static_cast<unsigned>(screen);
    if (width != width_ || height != height_) {
        release();
        glGenTextures(1, &picture_);
        glBindTexture(GL_TEXTURE_2D, picture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter reads mipmaps, which this texture lacks; it would then
        // count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Deleting the bound framebuffer reverts the binding to 0, so the caller's is bound
            // again. The size stays 0, so a later bind tries again.
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, screen_);
            return false;
        }
        width_ = width;
        height_ = height;
    }
    // The viewport is left to the caller.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void SceneTarget::present(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glUniform1i(pictureLocation_, 0);
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the whole clip square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace velquora
