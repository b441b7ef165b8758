#pragma once
// The game's HUD laid out as a draw list: every shown widget of the loaded scenes (under an
// enabled canvas, or under no canvas at all) at its authored place for the screen's orientation,
// with the caption or icon content authored for it, else in the automatic layout; sliding panels
// follow their animator flags; the minimap tracks its target among the task points; the service
// placeholders and the shell's notices lie on top. No object's name is ever drawn.

#include "app/render/HudDrawList.h"
#include "app/player/ServiceOverlay.h"
#include "app/render/HudFont.h"
#include "platform/Engine.h"
#include "platform/RenderList.h"

#include <map>
#include <set>
#include <vector>
#include <string>

namespace velquora {

// The HUD's colours.
namespace HudColors {
inline constexpr Color Button{0.10f, 0.50f, 0.62f, 1};
inline constexpr Color ButtonDisabled{0.42f, 0.46f, 0.50f, 1};
inline constexpr Color Accent{0.98f, 0.62f, 0.18f, 1};
inline constexpr Color Card{0.07f, 0.12f, 0.24f, 1};
inline constexpr Color Ink{1, 1, 1, 1};
inline constexpr Color DarkInk{0.10f, 0.12f, 0.18f, 1};
inline constexpr Color Bubble{1, 1, 1, 0.96f};
inline constexpr Color Backdrop{0.09f, 0.27f, 0.45f, 1};
inline constexpr Color Star{1, 0.82f, 0.15f, 1};
inline constexpr Color Good{0.25f, 0.80f, 0.35f, 1};
inline constexpr Color Bad{0.92f, 0.22f, 0.20f, 1};
}  // namespace HudColors

// Seconds a sliding panel takes to open or close, a shell notice ("Locked") shows, and a cue's
// flash fades.
inline constexpr double HudSlideSeconds = 0.3;
inline constexpr double HudNoticeSeconds = 1.5;
inline constexpr double HudFlashSeconds = 0.45;

class HudLayout {
public:
    // `font` measures the texts; it must outlive the layout.
    explicit HudLayout(const HudFont& font) : font_(font) {}

    // This frame's HUD for a `width` × `height` framebuffer. Animations advance by the game
    // frames run since the last call, each the engine's real frame duration.
    // The service placeholders come from `services` when given; the widget subtrees to lay out
    // and the minimap's task points from `scene`, the frame's render list, when given (else the
    // layout takes one itself). Only those subtrees are visited.
    HudFrame layout(Engine& engine, int width, int height, const ServiceOverlay* services = nullptr,
                    const RenderList* scene = nullptr);
    // An error shown over every frame (a store that cannot be opened, …).
    void showError(std::string message) { error_ = std::move(message); }

    // Buttons drawn smaller than `pixels` a side grow where there is room (HudTargetSize.h);
    // a shell sets a fingertip's size at its pixel ratio. None by default.
    void setMinimumTarget(float pixels) { minimumTarget_ = pixels; }

private:
    struct Walk;
    void placeholders(Walk& walk, const ServiceOverlay& services);
    // Shows the feedback the game published since the last layout (a flash, or the notice of a
    // locked level), and reports it in `frame`.
    void followFeedback(Engine& engine, HudFrame& frame);
    // Rings the score and the map in the feedback's colour, `fade` (1 … 0) of the way in.
    void flashFeedback(Walk& walk, float fade);

    const HudFont& font_;
    float minimumTarget_ = 0;
    long lastFrame_ = -1;
    double clock_ = 0;                       // real seconds of game frames seen
    std::map<std::uint64_t, float> slides_;  // by object serial: 0 closed … 1 open
    std::string notice_;
    double noticeUntil_ = 0;
    std::string error_;
    Color flashColor_{};
    double flashSince_ = -1;
    // The engine whose feedback was read, and how much of it.
    const Engine* feedbackSource_ = nullptr;
    std::uint64_t feedbackSeen_ = 0;
};

// Where a text of `size` pixels breaks into lines no wider than `width`: at spaces, and inside
// a word only when the word alone is wider; authored line breaks are kept.
std::vector<std::string> wrapText(const HudFont& font, const std::string& text, float size, float width);

}  // namespace velquora
