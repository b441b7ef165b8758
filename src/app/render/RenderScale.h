#pragma once
// The share of the screen's width and height the 3D view is drawn at: chosen for the screen's
// density (on a phone, a view of fewer pixels than the screen has still looks sharp, and a
// software renderer pays for every pixel) and lowered step by step while frames come late.
// The HUD is always drawn at the screen's full resolution.

namespace velquora {

class RenderScale {
public:
    // `pixelRatio`: the screen's physical pixels per CSS pixel (1 on a desktop screen). A new
    // ratio sets the scale afresh for its density; the same ratio again changes nothing.
    void setPixelRatio(double pixelRatio);
    // Whether late frames lower the scale (off by default, so that a run stepped at a fixed
    // rate always draws the same pixels).
    void setLowerWhenLate(bool lower) { lowerWhenLate_ = lower; }
    // Holds the scale at `scale` (0..1), whatever the density or the frames' lateness: for
    // measuring the view at a given scale.
    void setFixed(float scale);
    // Notes a displayed frame shown `seconds` of real time after the last.
    void frameShown(double seconds);
    // 1: full resolution; never below the floor for the density.
    float scale() const { return scale_; }

private:
    double pixelRatio_ = 1;
    float scale_ = 1;
    bool lowerWhenLate_ = false;
    bool fixed_ = false;
    int lateness_ = 0;  // late frames, less frames on time, since the scale last changed
};

}  // namespace velquora
