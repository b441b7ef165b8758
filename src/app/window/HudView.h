#pragma once
// The heads-up display drawn from the canvases with Dear ImGui: every shown text, image and
// button under an enabled canvas, and the virtual joysticks. A widget with an authored place
// (ScreenRect) is drawn there; the others are laid out automatically: the buttons and texts that
// stand alone on a canvas in corner strips, every panel that holds buttons in one centred card,
// an image that fades as a group over the whole screen.

#include "platform/Engine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velquora {

// A rectangle in pixels from the top left of the window.
struct ScreenBox {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// A shown joystick as the window draws it: its zone in pixels from the top left.
struct JoystickPlace {
    std::string name;
    Vec2 center{};
    float zoneRadius = 0;
    float touchSize = 0;
    float deadZone = 0;
    Vec2 axes{};
    bool held = false;
};

inline constexpr Color ButtonColor{0.10f, 0.50f, 0.62f, 1};

class HudView {
public:
    // Adds this frame's widgets to the current ImGui frame of a `width` × `height` window.
    void build(Engine& engine, int width, int height);

    // The buttons pressed in this frame's widgets, in order; the list is emptied.
    std::vector<ObjectRef> takeClicks();
    // Where the widget of the object named `name` (or whose path ends in "/name") was drawn in
    // the last frame.
    std::optional<ScreenBox> boxOf(const std::string& name) const;
    const std::vector<JoystickPlace>& joysticks() const { return joysticks_; }

private:
    void buildWidgets(SceneObject& object, float alpha, bool recurse);
    void buildWidget(SceneObject& object, float alpha);
    void noteBox(const SceneObject& object);
    ScreenBox placeOf(const ScreenRect& rect) const;

    std::vector<ObjectRef> clicks_;
    std::map<std::string, ScreenBox> boxes_;  // by path
    std::vector<JoystickPlace> joysticks_;
    bool wrapTexts_ = false;
    float width_ = 0, height_ = 0;
};

}  // namespace velquora
