/*
 * Gathers input events between game frames and turns them into two outputs: key and joystick
 * changes, which applyTo() sends to the engine, and clicks, which wait in a list until they are
 * taken. Pointer events are resolved against the targets of the last drawn frame, while keys and
 * arrows only update sets of what is held. applyTo() works out what should be held now, compares
 * it with what it last applied, and passes on just the differences, to the recorder as well when
 * there is one.
 */
#include "app/player/PlayerInput.h"

#include "app/player/SessionRecorder.h"
#include "app/run/RunEngine.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace velquora {

void PlayerInput::handle(const InputEvent& event) {
    if (const auto* pointerEvent = std::get_if<PointerEvent>(&event)) {
        pointer(*pointerEvent);
    } else if (const auto* keyEvent = std::get_if<KeyEvent>(&event)) {
        if (const Key* gameKey = std::get_if<Key>(&keyEvent->key))
            key(*gameKey, keyEvent->down);
        else if (keyEvent->down)
            heldArrows_.insert(std::get<ArrowKey>(keyEvent->key));
        else
            heldArrows_.erase(std::get<ArrowKey>(keyEvent->key));
    } else if (std::holds_alternative<BackEvent>(event)) {
        // Back has no release event, so it goes only into the set that applyTo() clears: held for
        // one call, let go at the next.
        pressedSinceApply_.insert(Key::Back);
    }
}

// Searches from the back, so where boxes overlap the one drawn last wins. The result points into
// targets_ and is valid only until setTargets() replaces them.
const ClickTarget* PlayerInput::targetAt(Vec2 at) const {
    const auto& clicks = targets_.clicks;
    const auto found =
        std::find_if(clicks.rbegin(), clicks.rend(), [&](const ClickTarget& t) { return t.box.contains(at); });
    return found == clicks.rend() ? nullptr : &*found;
}

void PlayerInput::pointer(const PointerEvent& event) {
    lastPointer_ = event.at;
    switch (event.phase) {
        case PointerEvent::Phase::Down: {
            Press press;
            // A click target takes the press even inside a joystick's zone. The target is copied
            // into the press, because targets_ may be replaced before the pointer is released.
            if (const ClickTarget* target = targetAt(event.at)) {
                press.target = target->target;
            } else {
                for (const JoystickPlace& stick : targets_.joysticks)
                    if (std::hypot(event.at.x - stick.center.x, event.at.y - stick.center.y) <= stick.zoneRadius)
                        press.stick = stick.name;
            }
            presses_[event.id] = press;
            if (press.stick) drag(*press.stick, event.at);
            break;
        }
        case PointerEvent::Phase::Move: {
            const auto found = presses_.find(event.id);
            if (found != presses_.end() && found->second.stick) drag(*found->second.stick, event.at);
            break;
        }
        case PointerEvent::Phase::Up: {
            const auto found = presses_.find(event.id);
            if (found == presses_.end()) break;
            const Press press = found->second;
            presses_.erase(found);
            if (press.stick) dragAxes_.erase(*press.stick);
            // The release must land on a target equal to the pressed one, looked up afresh in the
            // current frame; sliding off, or a card now lying on top, cancels the click.
            const ClickTarget* target = press.target ? targetAt(event.at) : nullptr;
            if (target && target->target == *press.target) clicks_.push_back(*press.target);
            break;
        }
    }
}

void PlayerInput::drag(const std::string& name, Vec2 at) {
    for (const JoystickPlace& stick : targets_.joysticks) {
        if (stick.name != name) continue;
        // Pixel y grows downwards but stick y grows upwards, hence the swapped subtraction.
        const Vec2 offset{at.x - stick.center.x, stick.center.y - at.y};
        const float length = std::hypot(offset.x, offset.y);
        if (length < stick.deadZone || stick.zoneRadius <= 0) {
            // The zero entry stays in dragAxes_, so the stick still counts as dragged and the
            // keyboard doesn't take it over.
            dragAxes_[name] = {};
        } else {
            // Keeps the axes within length 1: with a zone radius of 100, a pointer 50 to the right
            // gives 0.5, and one 200 to the right gives 1.
            const float reach = std::max(length, stick.zoneRadius);
            dragAxes_[name] = {offset.x / reach, offset.y / reach};
        }
        return;
    }
    dragAxes_.try_emplace(name);  // its place is not drawn now: it stays as it was
}

void PlayerInput::key(Key key, bool down) {
    if (down) {
        heldKeys_.insert(key);
        pressedSinceApply_.insert(key);
    } else {
        // pressedSinceApply_ is left alone, so a tap that ends before the next applyTo() still
        // reaches the game.
        heldKeys_.erase(key);
    }
}

std::optional<Vec2> PlayerInput::keyboardAxes() const {
    const auto held = [&](Key letter, ArrowKey arrow) {
        return heldKeys_.contains(letter) || heldArrows_.contains(arrow);
    };
    // Opposite keys cancel out: D with A gives 0. W with D gives (1, 1), which is not scaled to
    // length 1.
    const Vec2 axes{static_cast<float>(held(Key::D, ArrowKey::Right) - held(Key::A, ArrowKey::Left)),
                    static_cast<float>(held(Key::W, ArrowKey::Up) - held(Key::S, ArrowKey::Down))};
    if (axes.x == 0 && axes.y == 0) return std::nullopt;
    return axes;
}

void PlayerInput::applyTo(Engine& engine, SessionRecorder* recorder) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const bool wanted = heldKeys_.contains(key) || pressedSinceApply_.contains(key);
        if (wanted == appliedKeys_.contains(key)) continue;
        engine.setKeyHeld(key, wanted);
        if (recorder) recorder->key(key, wanted);
        if (wanted)
            appliedKeys_.insert(key);
        else
            appliedKeys_.erase(key);
    }
    pressedSinceApply_.clear();

    // A dragged stick follows its pointer; the move stick, undragged, follows the keyboard. A
    // stick in its dead zone is let go, as the runner's "stick 0 0" does.
    std::map<std::string, Vec2> wanted;
    for (const auto& [name, axes] : dragAxes_)
        if (axes.x != 0 || axes.y != 0) wanted[name] = axes;
    const std::string move(steeringJoystick());
    if (!dragAxes_.contains(move))
        if (const std::optional<Vec2> axes = keyboardAxes()) wanted[move] = *axes;
    const auto record = [&](const std::string& name, Vec2 axes) {
        if (recorder && name == move) recorder->stick(axes);
    };
    // Sticks no longer wanted are released before any are held; erase() hands back the next
    // iterator, so the loop survives the removal.
    for (auto applied = appliedSticks_.begin(); applied != appliedSticks_.end();) {
        if (wanted.contains(applied->first)) {
            ++applied;
            continue;
        }
        engine.releaseJoystick(applied->first);
        record(applied->first, {0, 0});
        applied = appliedSticks_.erase(applied);
    }
    for (const auto& [name, axes] : wanted) {
        const auto applied = appliedSticks_.find(name);
        if (applied != appliedSticks_.end() && applied->second == axes) continue;
        // A refused hold is neither recorded nor remembered, so the next call tries it again.
        if (!engine.holdJoystick(name, axes)) continue;
        record(name, axes);
        appliedSticks_[name] = axes;
    }
}

}  // namespace velquora
