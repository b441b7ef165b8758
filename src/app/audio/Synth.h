#pragma once
// The synthesizer's voice model: a sound is a few layers (an oscillator or filtered noise, a
// pitch sweep, an envelope, a tremolo) laid on a timeline. Rendering uses only IEEE basic
// arithmetic (no libm, no standard hash, a fixed PRNG), so a recipe gives the same samples on
// every platform, WebAssembly included.

#include <cstdint>
#include <vector>

namespace velquora::audio {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One sounding layer. Times in seconds from the start of its sound. For an oscillator the
// pitch sweeps linearly from `fromHz` to `toHz`; for noise those are the cutoff of its
// low-pass filter, and `highpassHz` (when not 0) removes the rumble below.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;
    float length = 0.1f;
    float fromHz = 440;
    float toHz = 440;
    float gain = 0.5f;
    float attack = 0.002f;
    float release = 0.01f;
    // The body after the attack falls as (1 − u)^decayPower over the layer (u from 0 to 1): 0
    // holds, 1 falls linearly, 3 rings out like a struck bell.
    int decayPower = 1;
    float tremoloHz = 0;
    float tremoloDepth = 0;  // 0..1
    float highpassHz = 0;
    std::uint32_t seed = 1;  // the noise's PRNG seed
};

// Adds `layer` rendered at `rate` samples per second into `out` from sample
// round(layer.start × rate); samples past the end of `out` are dropped.
void addLayer(std::vector<float>& out, const Layer& layer, int rate);

// A sample count for `seconds` at `rate`.
int samplesFor(float seconds, int rate);

// The sine of one turn's fraction `phase` (0..1), from a table made with a polynomial.
float sineOfTurn(float phase);

}  // namespace velquora::audio
