#pragma once
// The phone's services made visible: the banners as placeholder strips, the interstitial and
// the rewarded video as modal placeholders, links and share requests as a notice. It follows
// the calls the game makes through the trace, so the headless services stay the only ones.

#include "app/window/HudView.h"
#include "platform/Engine.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace velquora {

class ServiceOverlay {
public:
    // Seconds of real time a rewarded video plays before its reward can be claimed.
    static constexpr double RewardDelay = 3;

    // Follows the trace lines written since the last call; `now` is real seconds.
    void follow(const Trace& trace, double now);
    // Adds the placeholders to the current ImGui frame. True when the player claimed a
    // rewarded video's reward in it.
    bool build(int width, int height, double now);
    // A modal placeholder covers the game: it takes the clicks and the joystick.
    bool modal() const { return interstitial_ || rewarded_; }
    // Where the control labelled `label` was drawn in the last frame.
    std::optional<ScreenBox> boxOf(const std::string& label) const;

private:
    std::size_t seen_ = 0;
    bool topBanner_ = false, nativeBanner_ = false, interstitial_ = false, rewarded_ = false;
    double rewardedSince_ = 0;
    std::map<std::string, ScreenBox> boxes_;  // by label
    std::string notice_;
    double noticeUntil_ = 0;
};

}  // namespace velquora
