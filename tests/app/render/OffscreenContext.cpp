/*
 * Builds a GL context on an EGL display with no window system behind it, and reads back what is
 * drawn there. The constructor makes the context current and leaves its own framebuffer bound, so
 * drawing code that follows lands in it without further set-up; pixels() binds that framebuffer
 * again and returns a copy of its colour. GL calls act on the calling thread's current context, so
 * reading and destroying belong on the thread that built the object, while this context is still
 * current there.
 */
#include "app/render/OffscreenContext.h"

#include "app/render/Gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <stdexcept>

namespace velquora {

OffscreenContext::OffscreenContext(int width, int height) : width_(width), height_(height) {
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Without the entry point the display stays EGL_NO_DISPLAY, so a missing extension and a
    // missing display end in the same exception below.
    EGLDisplay display = getPlatformDisplay
                             ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                             : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        throw std::runtime_error("no surfaceless EGL display");
    display_ = display;
    eglBindAPI(EGL_OPENGL_API);
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context_ = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    // The context is current with no surface and so has no default framebuffer; the renderbuffers
    // below take its place. A constructor that throws runs no destructor, so the display is
    // terminated here.
    if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        eglTerminate(display);
        throw std::runtime_error("no OpenGL 3.3 core context on the surfaceless EGL display");
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A context first made current without a surface starts with an empty viewport, so nothing
    // would be drawn without this.
    glViewport(0, 0, width, height);
}

OffscreenContext::~OffscreenContext() {
    // Deleting GL objects needs the context current, so they go before it is released and
    // destroyed.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

std::vector<std::uint8_t> OffscreenContext::pixels() const {
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // glReadPixels gives the bottom row first. With a height of 240, y = 0 copies row 239 and y =
    // 239 copies row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(topDown.data() + y * row, bottomUp.data() + (height_ - 1 - y) * row, row);
    return topDown;
}

}  // namespace velquora
