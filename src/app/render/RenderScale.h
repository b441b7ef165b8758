#pragma once
// The share of the screen's width and height the 3D view is drawn at. It starts at 1: the view
// drawn straight into the screen, with no pass to copy it over. A smaller view needs that pass,
// which can cost more than the pixels it saves (it does in a software renderer, where the view's
// pixels are cheap and the copy touches every pixel of the screen); so while frames come late a
// lower scale is tried, and kept only if it makes fewer frames late than the scale before it,
// and a lowered view tries full resolution again now and then.
// The HUD is always drawn at the screen's full resolution.

namespace velquora {

class RenderScale {
public:
    // `pixelRatio`: the screen's physical pixels per CSS pixel (1 on a desktop screen); it sets
    // the steps a late view is lowered by. A new ratio starts afresh at 1; the same ratio again
    // changes nothing.
    void setPixelRatio(double pixelRatio);
    // Whether late frames may lower the scale (off by default, so that a run stepped at a fixed
    // rate always draws the same pixels).
    void setLowerWhenLate(bool lower) { lowerWhenLate_ = lower; }
    // Holds the scale at `scale` (clamped to 0.3..1), whatever the density or the frames'
    // lateness: for measuring the view at a given scale.
    void setFixed(float scale);
    // Notes a displayed frame shown `seconds` of real time after the last.
    void frameShown(double seconds);
    // 1: full resolution.
    float scale() const { return scale_; }

private:
    void windowEnded();
    void tryScale(float scale);
    float lowerStep() const;

    double pixelRatio_ = 1;
    float scale_ = 1;
    bool lowerWhenLate_ = false;
    bool fixed_ = false;
    int frames_ = 0, late_ = 0;  // in the current window of frames at `scale_`
    // While another scale is on trial: the scale before it and its late frames in a window.
    bool trying_ = false;
    float keptScale_ = 1;
    int keptLate_ = 0;
    int holdWindows_ = 0;    // windows left before another scale is tried
    int fullLateAgain_ = 0;  // times full resolution was tried again and was late
};

}  // namespace velquora
