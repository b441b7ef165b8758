#pragma once
// Where a drawn frame lets the player act: the joysticks' zones and the rectangles that take a
// click. The view reports them as it draws; the input reads the last ones.

#include "platform/Math.h"
#include "platform/ObjectRef.h"

#include <string>
#include <variant>
#include <vector>

namespace velquora {

// A rectangle in pixels from the top left of the framebuffer.
struct ScreenBox {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// A shown joystick as drawn: its zone in pixels from the top left.
struct JoystickPlace {
    std::string name;
    Vec2 center{};
    float zoneRadius = 0;
    float touchSize = 0;
    float deadZone = 0;
    Vec2 axes{};
    bool held = false;
};

// The controls of the service overlay's cards.
enum class OverlayControl { CloseInterstitial, ClaimReward, CloseRewarded };

// A rectangle that takes a click: a scene's button, or a control of the overlay.
struct ClickTarget {
    ScreenBox box;
    std::variant<ObjectRef, OverlayControl> target;
};

struct ScreenTargets {
    std::vector<JoystickPlace> joysticks;
    // Later targets lie over earlier ones.
    std::vector<ClickTarget> clicks;
};

}  // namespace velquora
