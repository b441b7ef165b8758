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
// Frames are judged in windows (2 s at 60 Hz). A window with this many late frames tries the
// next lower scale, kept if its window has at least a quarter fewer late frames. An on-time
// window at a lowered scale, once no scale was tried for a while, tries full resolution again
// (what made frames late may have passed), kept unless its window is late.
constexpr int WindowFrames = 120, LateFramesToLower = 12;
// Windows after a try before the next (a minute at 60 Hz), but for a lower scale tried at once
// after one that helped; doubled, up to half an hour, each time full resolution was late again.
constexpr int HoldWindows = 30, LongestHoldWindows = 900, MostDoublings = 5;

}  // namespace

void RenderScale::setPixelRatio(double pixelRatio) {
    pixelRatio = std::max(pixelRatio, 1.0);
    if (fixed_ || pixelRatio == pixelRatio_) return;
    pixelRatio_ = pixelRatio;
    scale_ = 1;
    frames_ = late_ = 0;
    trying_ = false;
    holdWindows_ = 0;
    fullLateAgain_ = 0;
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
    const bool late = late_ >= LateFramesToLower;
    if (trying_) {
        trying_ = false;
        holdWindows_ = HoldWindows;
        const bool lowered = scale_ < keptScale_;
        if (lowered ? late_ * 4 > keptLate_ * 3 : late) {  // the trial did not help: back
            scale_ = keptScale_;
            if (!lowered) {
                fullLateAgain_ = std::min(fullLateAgain_ + 1, MostDoublings);
                holdWindows_ = std::min(HoldWindows << fullLateAgain_, LongestHoldWindows);
            }
        } else if (lowered && late) {  // it helped, but not enough
            tryScale(lowerStep());
        }
        return;
    }
    if (holdWindows_ > 0) {
        --holdWindows_;
        return;
    }
    if (late) tryScale(lowerStep());
    else if (scale_ < 1) tryScale(1);
}

void RenderScale::tryScale(float scale) {
    if (scale == scale_) return;  // at the floor
    trying_ = true;
    keptScale_ = scale_;
    keptLate_ = late_;
    scale_ = scale;
}

float RenderScale::lowerStep() const {
    const float density = static_cast<float>(std::min(1.0, ViewDensity / pixelRatio_));
    if (scale_ > density) return density;
    const float least = std::max(LeastScale, static_cast<float>(std::min(1.0, LeastViewDensity / pixelRatio_)));
    return std::max(least, scale_ * LowerStep);
}

}  // namespace velquora
