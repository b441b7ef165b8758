#pragma once
// The one-shots the scripts play, heard through SDL audio. Clips are authored names without
// audio files, so each name gets a short tone of its own, at the loudness the game gives it:
// the one-shot's volume scale times its source's volume.

#include "platform/Engine.h"

#include <cstdint>
#include <map>
#include <vector>

namespace velquora {

class SoundPlayer {
public:
    // Opens the default output device; without one the player stays silent.
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return device_ != 0; }
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    // Plays the one-shots that the engine's audio sources recorded since the last call.
    void playNewOneShots(const Engine& engine);

    // The tone for `clip` at `loudness` (0..1), as signed 16-bit mono samples.
    static std::vector<std::int16_t> tone(const AudioClip& clip, float loudness);
    static constexpr int SampleRate = 44100;

private:
    std::uint32_t device_ = 0;
    bool muted_ = false;
    std::map<std::uint64_t, int> playedCounts_;  // by object serial
};

}  // namespace velquora
