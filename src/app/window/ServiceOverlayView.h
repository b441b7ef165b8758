#pragma once
// The service overlay drawn with Dear ImGui: the banners as placeholder strips, the notice, and
// the interstitial and rewarded-video cards with their controls.

#include "app/player/ScreenTargets.h"
#include "app/player/ServiceOverlay.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velquora {

class ServiceOverlayView {
public:
    // Adds the overlay to the current ImGui frame of a `width` × `height` screen; its controls
    // go to `clicks`.
    void build(const ServiceOverlay& overlay, int width, int height, std::vector<ClickTarget>& clicks);
    // Where the control labelled `label` was drawn in the last frame.
    std::optional<ScreenBox> boxOf(const std::string& label) const;

private:
    std::map<std::string, ScreenBox> boxes_;  // by label
};

}  // namespace velquora
