#pragma once
// Offline renders through the mixer, as the player hears them, and measures over them.

#include "app/audio/Mixer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace velquora::audio::testing {

// `clip` alone at loudness 1 for `count` samples.
inline std::vector<std::int16_t> renderAlone(std::string_view clip, int count) {
    Mixer mixer;
    mixer.play(clip, 1);
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    mixer.render(out.data(), count);
    return out;
}

// The music `clip` at volume 1 for `count` samples, once its fade-in is over.
inline std::vector<std::int16_t> renderMusic(std::string_view clip, int count) {
    Mixer mixer;
    mixer.setMusic(clip, 1);
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    mixer.render(out.data(), count);
    return out;
}

inline int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, s < 0 ? -static_cast<int>(s) : static_cast<int>(s));
    return peak;
}

// −1 dBFS as a 16-bit sample.
inline constexpr int MinusOneDbfs = 29204;

}  // namespace velquora::audio::testing
