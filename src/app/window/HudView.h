#pragma once
// The heads-up display drawn from the canvases with Dear ImGui: every shown text, image and
// button under an enabled canvas, and the virtual joysticks, with where the buttons take clicks.
// A widget with an authored place (ScreenRect) is drawn there; the others are laid out
// automatically: the buttons and texts that stand alone on a canvas in corner strips, every
// panel that holds buttons in one centred card, an image that fades as a group over the whole
// screen.

#include "app/player/ScreenTargets.h"
#include "platform/Engine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velquora {

inline constexpr Color ButtonColor{0.10f, 0.50f, 0.62f, 1};

class HudView {
public:
    // Adds this frame's widgets to the current ImGui frame of a `width` × `height` window.
    void build(Engine& engine, int width, int height);

    // The usable buttons of this frame's widgets, where they were drawn.
    const std::vector<ClickTarget>& clickTargets() const { return clickTargets_; }
    // Where the widget of the object named `name` (or whose path ends in "/name") was drawn in
    // the last frame.
    std::optional<ScreenBox> boxOf(const std::string& name) const;
    const std::vector<JoystickPlace>& joysticks() const { return joysticks_; }

private:
    void buildWidgets(SceneObject& object, float alpha, bool recurse);
    void buildWidget(SceneObject& object, float alpha);
    void noteBox(const SceneObject& object);
    ScreenBox placeOf(const ScreenRect& rect) const;

    std::vector<ClickTarget> clickTargets_;
    std::map<std::string, ScreenBox> boxes_;  // by path
    std::vector<JoystickPlace> joysticks_;
    bool wrapTexts_ = false;
    float width_ = 0, height_ = 0;
};

}  // namespace velquora
