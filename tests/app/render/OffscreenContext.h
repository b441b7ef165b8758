#pragma once
// An OpenGL 3.3 core context with no window (EGL on Mesa, surfaceless), current on the calling
// thread, drawing into a framebuffer of its own of the given size. For the renderer's tests.

#include <cstdint>
#include <vector>

namespace velquora {

class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer's pixels as RGBA bytes, rows from the top.
    std::vector<std::uint8_t> pixels() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_, height_;
};

}  // namespace velquora
