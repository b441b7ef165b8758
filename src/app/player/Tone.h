#pragma once
// The sound of a one-shot. Clips are authored names without audio files, so each name gets a
// short tone of its own, at the loudness the game gives it.

#include <cstdint>
#include <string>
#include <vector>

namespace velquora {

inline constexpr int ToneSampleRate = 44100;

// The tone for `clip` at `loudness` (0..1), as signed 16-bit mono samples at ToneSampleRate.
std::vector<std::int16_t> synthesizeTone(const std::string& clip, float loudness);

}  // namespace velquora
