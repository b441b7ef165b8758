#pragma once
// One frame of the HUD as data, independent of any graphics library: the shapes and texts to
// draw in order, the places that take clicks, and the joysticks. HudLayout makes it; the
// renderer draws it; the input router presses what it finds at a pointer.

#include "app/player/ScreenTargets.h"
#include "platform/Feedback.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

#include <optional>
#include <string>
#include <vector>

namespace velquora {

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
    ScreenBox box{};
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

struct HudFrame {
    int width = 0, height = 0;
    std::vector<HudCommand> commands;
    // Where the player can act: the buttons and the service controls in drawing order (a card
    // takes the presses that miss its buttons, as a target with no button), and the joysticks.
    ScreenTargets targets;
    // The game's feedback (platform/Feedback.h) whose flash began with this frame.
    std::vector<Feedback> feedback;

    // The topmost target at `point`, or null.
    const ClickTarget* targetAt(Vec2 point) const;
    // Where the widget of the object named `name`, or whose path ends in "/name", was placed.
    std::optional<ScreenBox> boxOf(const std::string& name) const;
    // Where the service control `control` was placed.
    std::optional<ScreenBox> boxOf(OverlayControl control) const;
    // Every text drawn, in order.
    std::vector<std::string> texts() const;
};

}  // namespace velquora
