#include "app/render/RenderScale.h"

#include <algorithm>

namespace velquora {

namespace {

// The 3D view's pixels per CSS pixel at first, and the least it is lowered to (a phone's
// screen of ratio 3 starts at half its pixels a side).
constexpr double ViewDensity = 1.5, LeastViewDensity = 0.75;
// Never below this share of the screen's side, whatever the density.
constexpr float LeastScale = 0.3f;
// A frame is late when shown this long after the last (a 60 Hz display's frame and a margin);
// an interval this long is a stall (a hidden page, a breakpoint), not a slow frame.
constexpr double LateFrame = 0.0205, Stall = 0.25;
// Late frames (less those on time) before the scale is lowered, and by how much each time.
constexpr int LateFramesToLower = 24;
constexpr float LowerStep = 0.85f;

}  // namespace

void RenderScale::setPixelRatio(double pixelRatio) {
    pixelRatio = std::max(pixelRatio, 1.0);
    if (fixed_ || pixelRatio == pixelRatio_) return;
    pixelRatio_ = pixelRatio;
    scale_ = static_cast<float>(std::min(1.0, ViewDensity / pixelRatio_));
    lateness_ = 0;
}

void RenderScale::setFixed(float scale) {
    scale_ = std::clamp(scale, LeastScale, 1.0f);
    fixed_ = true;
}

void RenderScale::frameShown(double seconds) {
    if (!lowerWhenLate_ || fixed_ || seconds >= Stall) return;
    lateness_ = std::max(0, lateness_ + (seconds > LateFrame ? 1 : -1));
    if (lateness_ < LateFramesToLower) return;
    lateness_ = 0;
    const float least = std::max(LeastScale, static_cast<float>(std::min(1.0, LeastViewDensity / pixelRatio_)));
    scale_ = std::max(least, scale_ * LowerStep);
}

}  // namespace velquora
