/*
 * Turns trace lines into overlay state and draws that state with ImGui. follow() reads the new
 * lines and sets the banner, advert and notice fields; build() draws from them and clears the
 * advert flags when their buttons are pressed. Both measure time by the `now` they are given, so
 * the two need the same clock.
 */
#include "app/window/ServiceOverlay.h"

#include <imgui.h>

namespace velquora {

namespace {

constexpr double NoticeSeconds = 4;

// `pivotY` says which part of the strip sits at `y`: 0 its top, 1 its bottom, 0.5 its middle. The
// strip takes no input, so clicks pass through it.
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

void ServiceOverlay::follow(const Trace& trace, double now) {
    const auto& lines = trace.lines();
    // `seen_` outlives the call, so each line is handled once; this relies on the trace only
    // growing. A show and a hide met in the same call leave the banner hidden.
    for (; seen_ < lines.size(); ++seen_) {
        const TraceLine& line = lines[seen_];
        const std::string first = line.args.empty() ? std::string() : line.args[0];
        if (line.kind == TraceKind::Ads) {
            if (first == "top-banner-show") topBanner_ = true;
            if (first == "top-banner-hide") topBanner_ = false;
            if (first == "native-show") nativeBanner_ = true;
            if (first == "native-hide") nativeBanner_ = false;
            if (first == "interstitial") interstitial_ = true;
            if (first == "rewarded-video") {
                rewarded_ = true;
                // The wait starts when the line is read here, not at a time stored in the trace.
                rewardedSince_ = now;
            }
        } else if (line.kind == TraceKind::Link) {
            notice_ = "Link opened: " + first;
            noticeUntil_ = now + NoticeSeconds;
        } else if (line.kind == TraceKind::Share) {
            notice_ = "Share request: " + line.joinedArgs();
            noticeUntil_ = now + NoticeSeconds;
        }
    }
}

bool ServiceOverlay::build(int width, int height, double now) {
    boxes_.clear();
    const auto button = [this](const char* label) {
        const bool pressed = ImGui::Button(label);
        // ImGui reports the rectangle of the last item, so this must directly follow the button.
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        boxes_[label] = {min.x, min.y, max.x - min.x, max.y - min.y};
        return pressed;
    };
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    if (topBanner_) placeholderStrip("##topBanner", 0, 0, w, "Advertisement (top banner)");
    if (nativeBanner_) placeholderStrip("##nativeBanner", h, 1, w, "Advertisement (native banner)");
    if (now < noticeUntil_) placeholderStrip("##notice", h * 0.8f, 0.5f, w, notice_.c_str());

    bool rewardEarned = false;
    if (!modal()) return rewardEarned;
    // The background list lies behind ImGui's windows, so the shade darkens the game but not the
    // card.
    ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {w, h}, IM_COL32(0, 0, 0, 160));
    ImGui::SetNextWindowPos({w / 2, h / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::Begin("##advert", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    // With both adverts pending the interstitial is shown first, while the rewarded video's wait
    // goes on running behind it.
    if (interstitial_) {
        ImGui::TextUnformatted("Advertisement (interstitial)");
        if (button("Close advertisement")) interstitial_ = false;
    } else {
        ImGui::TextUnformatted("Rewarded video");
        const double left = RewardDelay - (now - rewardedSince_);
        if (left > 0) {
            // Adding a half makes the display round up: 1.8 s left becomes 2.3 and shows 2, and
            // 1.2 s also shows 2.
            ImGui::Text("The reward can be claimed in %.0f s", left + 0.5);
        } else if (button("Reward earned")) {
            // Clearing the flag closes the card, so one video reports its reward once.
            rewarded_ = false;
            rewardEarned = true;
        }
        if (button("Close without reward")) rewarded_ = false;
    }
    ImGui::End();
    return rewardEarned;
}

}  // namespace velquora

namespace velquora {

// boxes_ is emptied by each build(), so a button not drawn in the last one yields nothing.
std::optional<ScreenBox> ServiceOverlay::boxOf(const std::string& label) const {
    const auto found = boxes_.find(label);
    if (found == boxes_.end()) return std::nullopt;
    return found->second;
}

}  // namespace velquora
