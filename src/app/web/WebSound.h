#pragma once
// The game's sounds in the browser: the page's WebAudio output pulls every voice, mixed, from
// the game's sounds compiled into this program, once the player's first touch, click or key
// has let the page make sound. The page suspends the output while it is hidden.

#include "app/player/GameSounds.h"

namespace velquora {

class WebSound final : public SoundService {
public:
    // The page's output pulls from the latest WebSound made.
    WebSound();
    ~WebSound() override;
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;

    GameSounds& sounds() { return sounds_; }
    void playOneShot(const std::string& clip, float loudness) override { sounds_.playOneShot(clip, loudness); }

private:
    GameSounds sounds_;
};

}  // namespace velquora
