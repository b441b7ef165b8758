#pragma once
// Offline renders through the mixer, as the player hears them, and measures over them.

#include "app/audio/Mixer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace velquora::audio::testing {

// `count` samples of a new mixer once `start` has set it going.
template <class Start>
std::vector<std::int16_t> renderFrom(int count, Start start) {
    Mixer mixer;
    start(mixer);
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    mixer.render(out.data(), count);
    return out;
}

// `clip` alone at loudness 1.
inline std::vector<std::int16_t> renderAlone(std::string_view clip, int count) {
    return renderFrom(count, [&](Mixer& mixer) { mixer.play(clip, 1); });
}

// The music `clip` at volume 1, from its fade-in.
inline std::vector<std::int16_t> renderMusic(std::string_view clip, int count) {
    return renderFrom(count, [&](Mixer& mixer) { mixer.setMusic(clip, 1); });
}

inline int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, s < 0 ? -static_cast<int>(s) : static_cast<int>(s));
    return peak;
}

// −1 dBFS as a 16-bit sample.
inline constexpr int MinusOneDbfs = 29204;

}  // namespace velquora::audio::testing
