#pragma once
// Keyboard and screen input as the scripts read it; the driver (runner, window, test) sets
// which keys are held, and the engine latches that at the start of each frame.

#include <bitset>
#include <optional>
#include <string_view>

namespace velquora {

enum class Key {
    Back, Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count
};

// "back", "space" or a lower-case letter; nothing for any other name.
std::optional<Key> keyFromName(std::string_view name);

class Input {
public:
    bool held(Key key) const { return held_[index(key)]; }
    // Held in this frame and not in the one before.
    bool wentDown(Key key) const { return held_[index(key)] && !previous_[index(key)]; }
    // Held in the frame before and not in this one.
    bool wentUp(Key key) const { return !held_[index(key)] && previous_[index(key)]; }
    // Pixels.
    int screenWidth() const { return screenWidth_; }

private:
    friend class Engine;
    static constexpr std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    void latch() {
        previous_ = held_;
        held_ = requested_;
    }

    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
    std::bitset<KeyCount> held_, previous_, requested_;
    int screenWidth_ = 1280;
};

}  // namespace velquora
