/*
 * Computes a clip's tone sample by sample as a decaying sine wave, keeping nothing between calls.
 */
#include "app/player/Tone.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace velquora {

std::vector<std::int16_t> synthesizeTone(const std::string& clip, float loudness) {
    // A pitch from 330 to 1320 Hz chosen by the name, so that different clips sound different.
    const std::uint32_t hash = static_cast<std::uint32_t>(std::hash<std::string>{}(clip));
    // The 25 steps are semitones over two octaves: a remainder of 0 gives 330 Hz, 12 gives 660 and
    // 24 gives 1320.
    const double frequency = 330.0 * std::pow(2.0, (hash % 25) / 12.0);
    constexpr double Seconds = 0.07;
    const int count = static_cast<int>(ToneSampleRate * Seconds);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    const double amplitude = 12000.0 * std::clamp(loudness, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / ToneSampleRate;
        // Near t = 0.07 this is about exp(-2.8), or 0.06, so the cut-off at the end is quiet.
        const double envelope = std::exp(-t * 40);
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(amplitude * envelope * std::sin(2 * std::numbers::pi * frequency * t));
    }
    return samples;
}

}  // namespace velquora
