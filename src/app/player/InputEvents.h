#pragma once
// Input as any platform gives it, before it means anything to the game: pointers (a mouse or
// each finger of a touch screen, told apart by id), keys, the back button and the screen's size.
// Positions are pixels from the top left of the framebuffer.

#include "platform/Input.h"
#include "platform/Math.h"

#include <cstdint>
#include <variant>

namespace velquora {

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Move;
    // The mouse is MouseId; each touch has its own id while it lasts.
    std::int64_t id = MouseId;
    Vec2 at{};
    static constexpr std::int64_t MouseId = -1;
};

// The arrow keys, which steer like W A S D.
enum class ArrowKey { Up, Down, Left, Right };

struct KeyEvent {
    using Code = std::variant<Key, ArrowKey>;
    Code key;
    bool down = true;
};

// The platform's back button (a phone's, a browser's): the game's back key pressed once.
struct BackEvent {};

struct ResizeEvent {
    int width = 0, height = 0;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, BackEvent, ResizeEvent>;

}  // namespace velquora
