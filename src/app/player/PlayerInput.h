#pragma once
// Turns a platform's input events into the game's input: a pointer pressed in a joystick's zone
// drags that stick, one pressed and released on a click target clicks it, keys are held as the
// game's keys and W A S D or the arrows steer the move joystick. Each pointer acts on its own,
// so one finger can steer while another presses a button. Targets are those of the last drawn
// frame; keys and sticks reach the engine before each game frame, clicks after each drawn one.

#include "app/player/InputEvents.h"
#include "app/player/ScreenTargets.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velquora {

class Engine;
class SessionRecorder;

class PlayerInput {
public:
    using Target = std::variant<ObjectRef, OverlayControl>;

    // Pointer, key and back events; a resize is the frame's business.
    void handle(const InputEvent& event);
    // The places of the frame just drawn, where the next events act.
    void setTargets(ScreenTargets targets) { targets_ = std::move(targets); }
    const ScreenTargets& targets() const { return targets_; }

    // Holds the keys and sticks as the events since the last call want them (a key tapped in
    // between is held for this frame); each change is recorded when `recorder` is set.
    void applyTo(Engine& engine, SessionRecorder* recorder);
    // The targets clicked since the last call, in order.
    std::vector<Target> takeClicks() { return std::exchange(clicks_, {}); }

    // The pointer that moved last and whether any pointer is pressed, for a view's highlights.
    std::optional<Vec2> lastPointer() const { return lastPointer_; }
    bool pressed() const { return !presses_.empty(); }

private:
    struct Press {
        std::optional<Target> target;      // pressed on a click target
        std::optional<std::string> stick;  // pressed in a joystick's zone
    };
    void pointer(const PointerEvent& event);
    void key(Key key, bool down);
    void drag(const std::string& stick, Vec2 at);
    const ClickTarget* targetAt(Vec2 at) const;
    std::optional<Vec2> keyboardAxes() const;

    ScreenTargets targets_;
    std::map<std::int64_t, Press> presses_;  // by pointer id
    std::map<std::string, Vec2> dragAxes_;   // by joystick name, while dragged
    std::optional<Vec2> lastPointer_;
    std::vector<Target> clicks_;

    std::set<Key> heldKeys_;           // as the game should see them
    std::set<Key> pressedSinceApply_;  // a tap shorter than a frame is still held for one
    std::set<ArrowKey> heldArrows_;
    std::set<Key> appliedKeys_;
    std::map<std::string, Vec2> appliedSticks_;  // as last held, by name
};

}  // namespace velquora
