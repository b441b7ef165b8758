#pragma once
// The game's sounds through SDL audio: the device's callback pulls every voice, mixed, from
// the game's sounds.

#include "app/player/GameSounds.h"

#include <cstdint>
#include <iosfwd>

namespace velquora {

class SoundPlayer final : public SoundService {
public:
    // Opens the default output device; without one the player stays silent and says so in one
    // line on `warnings`. Paced by the game, the device is fed game frame by game frame (an
    // off-screen run, whose audio lines up with its frames).
    explicit SoundPlayer(std::ostream& warnings, bool pacedByGame = false);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return device_ != 0; }
    void setMuted(bool muted) { sounds_.setMuted(muted); }
    bool muted() const { return sounds_.muted(); }
    GameSounds& sounds() { return sounds_; }

    void playOneShot(const std::string& clip, float loudness) override { sounds_.playOneShot(clip, loudness); }

    // A paced run has ended: waits until the device has played every frame the game ran (at
    // most as long as they last, and a second).
    void finish();

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);

    GameSounds sounds_;
    std::uint32_t device_ = 0;
};

}  // namespace velquora
