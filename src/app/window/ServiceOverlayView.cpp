/*
 * Draws a ServiceOverlay without changing it: state is read through its accessors, and each button
 * becomes a ClickTarget, a screen box paired with an OverlayControl, for the caller to act on. The
 * boxes are also kept by label until the next build(), which is what boxOf() looks up.
 */
#include "app/window/ServiceOverlayView.h"

#include <imgui.h>

namespace velquora {

namespace {

// Centred across the width and anchored by `pivotY`: with `y` at the screen's height and a pivot
// of 1 the strip ends at the bottom edge.
void placeholderStrip(const char* id, float y, float pivotY, float width, const char* label) {
    ImGui::SetNextWindowPos({width / 2, y}, ImGuiCond_Always, {0.5f, pivotY});
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::TextUnformatted(label);
    ImGui::End();
}

}  // namespace

void ServiceOverlayView::build(const ServiceOverlay& overlay, int width, int height, std::vector<ClickTarget>& clicks) {
    boxes_.clear();
    const auto button = [&](const char* label, OverlayControl control) {
        // ImGui's own pressed result is left unused; the box pushed to `clicks` stands for the
        // control instead.
        ImGui::Button(label);
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        const ScreenBox box{min.x, min.y, max.x - min.x, max.y - min.y};
        boxes_[label] = box;
        clicks.push_back({box, control});
    };
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    if (overlay.topBanner()) placeholderStrip("##topBanner", 0, 0, w, "Advertisement (top banner)");
    if (overlay.nativeBanner()) placeholderStrip("##nativeBanner", h, 1, w, "Advertisement (native banner)");
    // An empty notice means there is none to show; no clock is consulted here.
    if (!overlay.notice().empty()) placeholderStrip("##notice", h * 0.8f, 0.5f, w, overlay.notice().c_str());

    // Without a modal card no control is added, and `clicks` keeps what the caller had put in it.
    if (!overlay.modal()) return;
    ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {w, h}, IM_COL32(0, 0, 0, 160));
    ImGui::SetNextWindowPos({w / 2, h / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::Begin("##advert", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    if (overlay.interstitial()) {
        ImGui::TextUnformatted("Advertisement (interstitial)");
        button("Close advertisement", OverlayControl::CloseInterstitial);
    } else {
        ImGui::TextUnformatted("Rewarded video");
        if (const double left = overlay.rewardWait(); left > 0)
            ImGui::Text("The reward can be claimed in %.0f s", left + 0.5);
        else
            button("Reward earned", OverlayControl::ClaimReward);
        // Offered during the wait as well, so the card can be left before the reward is due.
        button("Close without reward", OverlayControl::CloseRewarded);
    }
    ImGui::End();
}

std::optional<ScreenBox> ServiceOverlayView::boxOf(const std::string& label) const {
    const auto found = boxes_.find(label);
    if (found == boxes_.end()) return std::nullopt;
    return found->second;
}

}  // namespace velquora
