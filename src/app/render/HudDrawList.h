#pragma once
// One frame of the HUD as data, independent of any graphics library: the shapes and texts to
// draw in order, the places that take clicks, and the joysticks. HudLayout makes it; the
// renderer draws it; the input router presses what it finds at a pointer.

#include "platform/Math.h"
#include "platform/ObjectRef.h"

#include <optional>
#include <string>
#include <vector>

namespace velquora {

// A rectangle in pixels from the top left of the framebuffer.
struct HudBox {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    HudBox inset(float by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
    bool operator==(const HudBox&) const = default;
};

enum class HudAlign { Left, Center, Right };

// Where a drawn text came from: a caption authored in content, the content of a widget's text
// (written by the scripts), or the shell's own words (services, notices).
enum class HudTextSource { Caption, WidgetText, Shell };

struct HudCommand {
    enum class Kind {
        Rect,      // a rounded rectangle: box, colour, radius; an outline when `line` > 0
        Triangle,  // points[0..2], colour
        Text,      // one line of `text` at `size` pixels in `box`, aligned; an icon's glyphs too
    };
    Kind kind = Kind::Rect;
    HudBox box{};
    Color color{1, 1, 1, 1};
    float radius = 0;
    float line = 0;
    Vec2 points[3]{};
    std::string text{};
    float size = 0;
    bool icon = false;  // drawn with the icon face
    HudAlign align = HudAlign::Center;
    HudTextSource source = HudTextSource::Shell;
    ObjectRef widget{};  // the object whose widget this draws, if any
};

// A place that takes a press: a button of the scene, or a control of the shell's service
// placeholders (then `service` names it and `button` is null).
struct HudTarget {
    HudBox box{};
    ObjectRef button{};
    std::string path{};
    std::string service{};
};

// A shown joystick: its zone in pixels from the top left.
struct HudStick {
    std::string name;
    Vec2 center{};
    float zoneRadius = 0;
    float touchSize = 0;
    float deadZone = 0;
};

// Feedback the HUD gives with a sound of the shell's and a flash: a task point done (a
// checkpoint passed, an order taken, a dish served), or an alarm (a wrong dish).
enum class HudCue { TaskDone, Alarm };

struct HudFrame {
    int width = 0, height = 0;
    std::vector<HudCommand> commands;
    // In drawing order: the last one containing a point is the one on top.
    std::vector<HudTarget> targets;
    std::vector<HudStick> joysticks;
    // The cues that began with this frame, for the shell to sound.
    std::vector<HudCue> cues;

    // The topmost target at `point`, or null.
    const HudTarget* targetAt(Vec2 point) const;
    // Where the widget of the object named `name`, or whose path ends in "/name", was placed.
    std::optional<HudBox> boxOf(const std::string& name) const;
    // Every text drawn, in order.
    std::vector<std::string> texts() const;
};

// What the shell's service placeholders show this frame.
struct HudServices {
    bool topBanner = false;
    bool nativeBanner = false;
    bool interstitial = false;
    bool rewarded = false;
    double rewardSecondsLeft = 0;  // until "Reward earned" can be pressed
    std::string notice{};          // a link opened or a share request, while it shows
};

// The service controls' names in HudTarget::service.
namespace HudServiceControl {
inline constexpr const char* CloseAdvert = "close-advert";
inline constexpr const char* RewardEarned = "reward-earned";
inline constexpr const char* CloseReward = "close-reward";
}  // namespace HudServiceControl

}  // namespace velquora
