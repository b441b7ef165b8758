#include "app/render/RenderScale.h"

#include <algorithm>

namespace velquora {

namespace {

// The first lower step is the view at this many pixels per CSS pixel (half a side on a phone
// of ratio 3), and each further step a share of the last, down to the least density.
constexpr double ViewDensity = 1.5, LeastViewDensity = 0.75;
constexpr float LowerStep = 0.85f;
// Never below this share of the screen's side, whatever the density.
constexpr float LeastScale = 0.3f;
// A frame is late when shown this long after the last (a 60 Hz display's frame and a margin);
// an interval this long is a stall (a hidden page, a breakpoint), not a slow frame.
constexpr double LateFrame = 0.0205, Stall = 0.25;
// Frames are judged in windows (2 s at 60 Hz); a window with this many late frames tries the
// next lower scale, which is kept only if its window has at least a quarter fewer late frames.
constexpr int WindowFrames = 120, LateFramesToLower = 12;
// After a lower scale did not help, this many windows (a minute at 60 Hz) before another try.
constexpr int HoldWindows = 30;

}  // namespace

void RenderScale::setPixelRatio(double pixelRatio) {
    pixelRatio = std::max(pixelRatio, 1.0);
    if (fixed_ || pixelRatio == pixelRatio_) return;
    pixelRatio_ = pixelRatio;
    scale_ = 1;
    frames_ = late_ = 0;
    trying_ = false;
    holdWindows_ = 0;
}

void RenderScale::setFixed(float scale) {
    scale_ = std::clamp(scale, LeastScale, 1.0f);
    fixed_ = true;
}

void RenderScale::frameShown(double seconds) {
    if (!lowerWhenLate_ || fixed_ || seconds >= Stall) return;
    ++frames_;
    if (seconds > LateFrame) ++late_;
    if (frames_ < WindowFrames) return;
    windowEnded();
    frames_ = late_ = 0;
}

void RenderScale::windowEnded() {
    if (trying_) {
        trying_ = false;
        if (late_ * 4 > keptLate_ * 3) {
            scale_ = keptScale_;
            holdWindows_ = HoldWindows;
            return;
        }
    }
    if (holdWindows_ > 0) {
        --holdWindows_;
        return;
    }
    const float lower = lowerStep();
    if (late_ < LateFramesToLower || lower >= scale_) return;
    trying_ = true;
    keptScale_ = scale_;
    keptLate_ = late_;
    scale_ = lower;
}

float RenderScale::lowerStep() const {
    const float density = static_cast<float>(std::min(1.0, ViewDensity / pixelRatio_));
    if (scale_ > density) return density;
    const float least = std::max(LeastScale, static_cast<float>(std::min(1.0, LeastViewDensity / pixelRatio_)));
    return std::max(least, scale_ * LowerStep);
}

}  // namespace velquora
